#include "sim/autopilot/AutopilotPlay.h"

#include <algorithm>

#include "engine/Engine.h"
#include "game/mission/GameManager.h"

namespace fps::app::autopilot {

namespace {

bool PlayShown(const engine::Ref<engine::GameObject>& obj) { return obj && obj->activeInHierarchy(); }

std::optional<Outcome> OutcomeOf(const game::GameManager& gm) {
    if (PlayShown(gm.gameWinPanel) || PlayShown(gm.gameWinPanelTDM)) return Outcome::Won;
    if (PlayShown(gm.gameLoosePanel) || PlayShown(gm.gameLoosePanelTDM)) return Outcome::Lost;
    if (gm.isTdm) {
        const bool over = (gm.isStartTdm && !gm.timerIsRunning) || gm.playerScore >= gm.totalScore ||
                          gm.enemyScore >= gm.totalScore;
        if (!over) return std::nullopt;
        return gm.playerScore > gm.enemyScore ? Outcome::Won : Outcome::Lost;
    }
    // A scene without end panels still ends: its reward or loss sequence,
    // once requested, decides.
    if (!gm.gameWinPanel && gm.endRequests.rewardPanel > 0) return Outcome::Won;
    if (!gm.gameLoosePanel && gm.endRequests.gameLoose > 0) return Outcome::Lost;
    return std::nullopt;
}

}  // namespace

const char* ToString(Outcome o) {
    switch (o) {
        case Outcome::Won: return "won";
        case Outcome::Lost: return "lost";
        case Outcome::Left: return "left";
    }
    return "left";
}

PlayResult PlayMission(engine::World& world, Autopilot& pilot, const PlayLimits& limits) {
    PlayResult r;
    const long maxFrames = limits.maxFrames > 0 ? limits.maxFrames : long(60 * limits.maxSeconds * 2);
    const double start = world.time();
    const std::string scene = world.activeScene();
    long outcomeFrame = -1;
    for (;;) {
        // The cap ends a mission whose time stands still; once it has ended,
        // the wait for the way out has a budget of its own.
        if (outcomeFrame < 0 && r.frames >= maxFrames) {
            r.capped = true;
            break;
        }
        if (outcomeFrame < 0 && world.time() - start >= limits.maxSeconds) {
            // Out of time: left, through the pause panel's Home.
            r.gameSeconds = world.time() - start;
            outcomeFrame = r.frames;
            pilot.Leave();
        }
        pilot.Step();
        world.Step();
        ++r.frames;
        if (world.activeScene() != scene) break;  // an exit loaded another scene
        game::GameManager* gm = game::GameManager::instance.get();
        if (!gm) continue;
        if (gm->isTdm && outcomeFrame < 0) {
            r.playerPoints = std::max(r.playerPoints, gm->playerScore);
            r.enemyPoints = std::max(r.enemyPoints, gm->enemyScore);
        }
        if (outcomeFrame < 0) {
            if (auto o = OutcomeOf(*gm)) {
                r.outcome = *o;
                r.gameSeconds = world.time() - start;
                outcomeFrame = r.frames;
            }
        }
        if (pilot.exitPressed() && !r.exitPressed) {
            r.exitPressed = true;
            r.exitButton = pilot.exitButton();
        }
        // Out of the panel: the load it started replaces the scene later.
        if (r.exitPressed) break;
        if (outcomeFrame >= 0 && r.frames - outcomeFrame >= limits.panelFrames) break;
    }
    if (outcomeFrame < 0) r.gameSeconds = world.time() - start;
    r.scene = world.activeScene();
    return r;
}

}  // namespace fps::app::autopilot
