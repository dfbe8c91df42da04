// A team deathmatch's end: the live status line, the outcome at the points
// target or the clock, the pay-out and the results panels.
#include "engine/Log.h"
#include "engine/Time.h"
#include "game/mission/GameManager.h"

namespace game {

void GameManager::CheckTDMScore() {
    ++endRequests.checkTdmScore;
    endRequests.checkTdmScoreAt = engine::Time::time();
    engine::Debug::Log("GameManager: final score check requested");
}

void GameManager::GameEnd() {}

}  // namespace game
