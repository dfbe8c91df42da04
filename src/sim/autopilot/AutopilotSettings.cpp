/*
 * Turns autopilot.json into a Settings value and translates the option words for skill, offers and
 * exit choice to and from their enums. LoadSettings walks the JSON tree, handing each skill block
 * to ReadSkill and each button list to Words, and both check values as they read them. The parsers
 * return nullopt for a word they don't know, leaving the caller to decide what that means.
 */
#include "sim/autopilot/AutopilotSettings.h"

#include <algorithm>
#include <cctype>

#include "engine/DataFile.h"

namespace fps::app::autopilot {

namespace {
const char* kFile = "autopilot.json";

// Both bounds are inclusive. The test is written as a negated "inside" check so that NaN, which
// fails every comparison, is refused too; "v < lo || v > hi" would let it through.
float Ranged(const engine::DataNode& n, float lo, float hi) {
    const float v = n.Float();
    if (!(v >= lo && v <= hi)) n.Fail("expected a number from " + std::to_string(lo) + " to " + std::to_string(hi));
    return v;
}

SkillValues ReadSkill(const engine::DataNode& n) {
    SkillValues s;
    s.reactionTime = Ranged(n["reactionTime"], 0, 10);
    s.aimError = Ranged(n["aimError"], 0, 45);
    // The lower bound is above zero, so a period of 0 is refused, while 0.05 passes.
    s.aimErrorPeriod = Ranged(n["aimErrorPeriod"], 0.05f, 60);
    s.headAim = Ranged(n["headAim"], 0, 1);
    s.lookGain = Ranged(n["lookGain"], 0.01f, 1);
    s.fireCone = Ranged(n["fireCone"], 0, 45);
    s.engageRange = Ranged(n["engageRange"], 0, 1000);
    s.holdRange = Ranged(n["holdRange"], 0, 1000);
    s.medkitHealth = Ranged(n["medkitHealth"], 0, 0.75f);  // above, the game refuses a medkit
    s.coverHealth = Ranged(n["coverHealth"], 0, 1);
    return s;
}

// Gives the list in file order and in lower case, so "Next" is stored as "next"; an empty entry or
// an empty list is reported through Fail.
std::vector<std::string> Words(const engine::DataNode& n) {
    std::vector<std::string> out;
    for (size_t i = 0; i < n.Size(); ++i) {
        std::string w = n[i].String();
        if (w.empty()) n[i].Fail("expected a word, not an empty text");
        // The unsigned char parameter matters: std::tolower is undefined for negative values,
        // which a plain char can hold for non-ASCII bytes.
        std::transform(w.begin(), w.end(), w.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        out.push_back(std::move(w));
    }
    if (out.empty()) n.Fail("expected at least one word");
    return out;
}
}  // namespace

std::optional<Skill> ParseSkill(std::string_view name) {
    if (name == "easy") return Skill::Easy;
    if (name == "normal") return Skill::Normal;
    if (name == "hard") return Skill::Hard;
    return std::nullopt;
}

const char* ToString(Skill s) {
    switch (s) {
        case Skill::Easy: return "easy";
        case Skill::Normal: return "normal";
        case Skill::Hard: return "hard";
    }
    return "normal";
}

// Test the optional itself before its value: "decline" gives a present false, an unknown word
// gives nothing.
std::optional<bool> ParseOffers(std::string_view name) {
    if (name == "accept") return true;
    if (name == "decline") return false;
    return std::nullopt;
}

std::optional<ExitChoice> ParseExitChoice(std::string_view name) {
    if (name == "next") return ExitChoice::Next;
    if (name == "restart") return ExitChoice::Restart;
    if (name == "home") return ExitChoice::Home;
    return std::nullopt;
}

const char* ToString(ExitChoice e) {
    switch (e) {
        case ExitChoice::Next: return "next";
        case ExitChoice::Restart: return "restart";
        case ExitChoice::Home: return "home";
    }
    return "next";
}

Settings LoadSettings() {
    nlohmann::json j;
    try {
        j = engine::DataNode::Load(kFile);
    } catch (const nlohmann::json::exception& e) {
        // The loader names the file for a syntax error only; a number too
        // large for a double ("1e400") comes through as the parser's own.
        throw engine::DataError(std::string(kFile) + ": not readable JSON: " + e.what());
    }
    const engine::DataNode root(j, kFile);
    Settings s;
    const engine::DataNode skills = root["skills"];
    s.easy = ReadSkill(skills["easy"]);
    s.normal = ReadSkill(skills["normal"]);
    s.hard = ReadSkill(skills["hard"]);
    const engine::DataNode look = root["look"];
    s.maxAxis = Ranged(look["maxAxis"], 0.001f, 1000);
    const engine::DataNode exits = root["exitButtons"];
    s.nextWords = Words(exits["next"]);
    s.restartWords = Words(exits["restart"]);
    s.homeWords = Words(exits["home"]);
    // Doubling has a word list but no ExitChoice, so ParseExitChoice does not accept "double".
    s.doubleWords = Words(exits["double"]);
    return s;
}

}  // namespace fps::app::autopilot
