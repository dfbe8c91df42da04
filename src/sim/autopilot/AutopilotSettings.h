#pragma once
// How the autopilot plays: the per-skill values of data/autopilot.json and the
// choices of a run (how it leaves the end panel, whether it takes offers).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fps::app::autopilot {

enum class Skill { Easy, Normal, Hard };
std::optional<Skill> ParseSkill(std::string_view name);
const char* ToString(Skill s);

// "accept" or "decline", as --offers takes them: whether offers are taken.
std::optional<bool> ParseOffers(std::string_view name);

enum class ExitChoice { Next, Restart, Home };
std::optional<ExitChoice> ParseExitChoice(std::string_view name);
const char* ToString(ExitChoice e);

// One skill's play.
struct SkillValues {
    float reactionTime = 0.5f;    // from an enemy coming into sight to the first aim at it
    float aimError = 2;           // radius of the aim's miss, drawn anew every period
    float aimErrorPeriod = 0.6f;
    float headAim = 1;            // share of the enemies it aims at the head; at the rest, the chest
    float lookGain = 0.4f;        // share of the aim's error the drag takes back in one frame
    float fireCone = 2;           // how far off the aim may be for a throw
    float engageRange = 40;       // an enemy in sight nearer than this is fought
    float holdRange = 8;          // nearer than this the stick stops walking toward it
    float medkitHealth = 0.5f;    // at or below this share of health a medkit is used
    float coverHealth = 0;        // at or below this share, with no medkit, it backs away (0: never)
};

struct Settings {
    SkillValues easy, normal, hard;
    float maxAxis = 10;           // the largest look drag written in one frame
    // Words in the object names of the end panels' buttons, lower case.
    std::vector<std::string> nextWords, restartWords, homeWords, doubleWords;

    const SkillValues& of(Skill s) const { return s == Skill::Easy ? easy : s == Skill::Hard ? hard : normal; }
};

// Reads data/autopilot.json through the current world's data source; a bad
// field throws engine::DataError naming the file and the field.
Settings LoadSettings();

// The choices of one run.
struct Options {
    Skill skill = Skill::Normal;
    ExitChoice exit = ExitChoice::Next;
    bool acceptOffers = false;    // the grenade pack and the medkit video
    bool pressDouble = false;     // the double reward on the win panel
    uint64_t seed = 1;            // the run's seed; the autopilot draws from a stream of its own
};

}  // namespace fps::app::autopilot
