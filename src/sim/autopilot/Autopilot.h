#pragma once
// The autopilot: plays a mission or a deathmatch as a person on the phone
// would, through the touch controls only. It reads the world to decide
// (where the enemies, the bombs and the walkable ground are, which panel is
// up, where the view points), and acts only by writing the touch controls'
// axes and buttons and by pressing on-screen buttons under the same rule as a
// tap (an active, interactable button with no input blocker up).
//
// Its own draws (the aim's miss) come from a generator of its own, seeded from
// the run's seed, so that what it decides never shifts the game's draws: the
// same seed gives the same soldiers and spawns whatever skill plays them.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sim/autopilot/AutopilotSettings.h"
#include "sim/autopilot/ComponentMemo.h"
#include "engine/Math.h"
#include "engine/NavMesh.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/Random.h"

namespace engine {
class GameObject;
}
namespace game {
class BombDiffuse;
class GameManager;
class SmoothMouseLook;
class tdmAI;
}
namespace player {
class PlayerController;
}
namespace touch {
class TouchInput;
}

namespace fps::app::autopilot {

class Autopilot {
public:
    Autopilot(Options options, Settings settings);

    // One decision, called between frames before each frame step of a map scene.
    void Step();

    // What it did so far in this run.
    struct Counters {
        int objectiveClosed = 0;
        int tutorialSteps = 0;    // steps of the tutorial it answered
        int hintsAnswered = 0;    // the auto-fire hint
        int medkitPresses = 0;
        int offersDeclined = 0;
        int offersAccepted = 0;
        int weaponSwitches = 0;
        int doublePresses = 0;
    };
    const Counters& counters() const { return counters_; }
    // The end-panel button it pressed last, and which choice that was; none yet.
    std::optional<ExitChoice> exitPressed() const { return exit_; }
    const std::string& exitButton() const { return exitButton_; }
    const Options& options() const { return options_; }
    const SkillValues& skill() const { return skill_; }
    // Leaves the mission through the pause panel's Home (the HUD's pause
    // button first), or an end panel's Home when one is up: for a run out of time.
    void Leave() { leaving_ = true; }
    // Lets go of the scene's controls (the stick, the look, fire): for a
    // front end taking them back.
    void ReleaseControls();
    bool leaving() const { return leaving_; }

    // Starts afresh for a new scene (a Restart or Next Level loaded one): the
    // exit pressed and what it saw are forgotten, the counters kept. Step does
    // it by itself when the mission controller it sees is a new one.
    void NewScene();

private:
    struct Sight {
        engine::Ref<engine::GameObject> enemy;
        engine::Ref<engine::Transform> head;  // its head zone, where it has one
        engine::Vector3 aimPoint;
        float distance = 0;
    };

    bool HandlePanels(game::GameManager& gm);
    bool PressEndPanel(game::GameManager& gm);
    bool PressIn(const engine::GameObject* panel, const std::vector<std::string>& words);
    bool PressNamed(const engine::GameObject* panel, const char* name, std::string* pressed = nullptr);
    bool LeaveThroughPause(game::GameManager& gm);
    void Tutorial(game::GameManager& gm, touch::TouchInput& controls);
    void Play(game::GameManager& gm, player::PlayerController& pc, touch::TouchInput& controls);
    void Release(touch::TouchInput& controls);

    void Glance(const player::PlayerController& pc);
    std::optional<engine::Vector3> BombGoal(const game::GameManager& gm, engine::Vector3 from);
    engine::Vector3 WalkToward(engine::Vector3 from, engine::Vector3 goal);
    void Look(touch::TouchInput& controls, const player::PlayerController& pc, engine::Vector3 want);
    void UseMedkit(game::GameManager& gm, const player::PlayerController& pc);

    Options options_;
    Settings settings_;
    SkillValues skill_;
    engine::RandomGenerator random_;
    Counters counters_;

    engine::Ref<game::GameManager> scene_;  // the mission controller of the scene being played
    ComponentMemo<player::PlayerController> controller_;  // the player body's
    ComponentMemo<game::SmoothMouseLook> look_;           // the view's camera look
    std::optional<ExitChoice> exit_;
    std::string exitButton_;
    bool leaving_ = false;
    bool objectiveClosed_ = false;
    int tutorialStep_ = -1;        // the tutorial's step answered last
    long doubleFrame_ = -1;        // the frame the double reward was pressed, -1 before
    long lastPressFrame_ = -1;     // a finger needs a frame between two taps
    long lastMedkitFrame_ = -1000000;
    bool switchHeld_ = false;

    // The enemy in sight: since when, to react; the aim's current miss.
    const engine::GameObject* seen_ = nullptr;
    double seenSince_ = 0;
    double errorUntil_ = -1;
    float yawError_ = 0, pitchError_ = 0;
    bool aimHead_ = true;          // at the head of the enemy in sight, or at its chest
    std::optional<Sight> sight_;
    engine::Ref<engine::GameObject> nearest_;  // the nearest living enemy, seen or not
    std::vector<engine::Ref<game::tdmAI>> roster_;  // the enemies on the field at the last search
    long rosterFrame_ = -1000000;
    long sightFrame_ = -1000000;
    std::vector<engine::Ref<game::BombDiffuse>> bombs_;  // the scene's bomb zones, found once
    bool bombsFound_ = false;

    // The walk: the path to the goal and when it was found.
    engine::NavMeshPath path_;
    size_t corner_ = 0;
    engine::Vector3 pathGoal_;
    double pathTime_ = -1000;
};

}  // namespace fps::app::autopilot
