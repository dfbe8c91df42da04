#pragma once
// Runs the frame loop of a loaded map scene with the autopilot at the
// controls, until the mission ends and the autopilot has pressed its way out
// of the end panel, or a limit is reached. For `fps sim` and for tests.
#include <string>

#include "sim/autopilot/Autopilot.h"

namespace engine {
class World;
}

namespace fps::app::autopilot {

struct PlayLimits {
    double maxSeconds = 900;  // game time; a mission still running then is left through Home
    // Frames, whatever the time scale, so a game whose time stands still ends
    // too; 0: 60 × maxSeconds × 2.
    long maxFrames = 0;
    // After the outcome (or the leave at maxSeconds), frames whatever the time
    // scale to wait for an end panel and the autopilot's press on it: the
    // reward sequence, an ad, a double reward's video watched to its end.
    long panelFrames = 60 * 90;
};

enum class Outcome { Won, Lost, Left };
const char* ToString(Outcome o);

struct PlayResult {
    Outcome outcome = Outcome::Left;
    double gameSeconds = 0;  // from the start of the play to the outcome
    long frames = 0;         // frames stepped
    bool capped = false;     // the frame cap ended it: time stood still
    bool exitPressed = false;
    std::string exitButton;  // the path of the end panel's button pressed
    std::string scene;       // the scene the exit loaded or started loading
    // A deathmatch's points at its end: the highest the HUD showed, since the
    // results clear them when they are shown.
    int playerPoints = 0, enemyPoints = 0;
};

// Steps `world` with `pilot` deciding before each frame. The outcome is read
// from what the mission shows: its win or loss panel, or, where those are not
// built, the mission controller's request of its reward or loss sequence; a
// deathmatch is over when its clock or a side's points end it. It returns
// right after the exit's press: the scene that press loads comes in the
// frames after; the same autopilot plays that one (it starts afresh by itself).
PlayResult PlayMission(engine::World& world, Autopilot& pilot, const PlayLimits& limits = {});

}  // namespace fps::app::autopilot
