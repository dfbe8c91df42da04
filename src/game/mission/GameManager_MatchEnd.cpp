// A mission's end: the win with its reward panel, the loss, the results and
// their pay-out, and the way on to the next level.
#include "engine/Log.h"
#include "engine/Time.h"
#include "game/mission/GameManager.h"

namespace game {

void GameManager::RewardPanel() {
    ++endRequests.rewardPanel;
    endRequests.rewardPanelAt = engine::Time::time();
    engine::Debug::Log("GameManager: reward sequence requested");
}

void GameManager::GameLoose() {
    ++endRequests.gameLoose;
    endRequests.gameLooseAt = engine::Time::time();
    engine::Debug::Log("GameManager: loss sequence requested");
}

void GameManager::ShowRewardedVideoFor2xCoins() {}
void GameManager::DoubleReward() {}
void GameManager::Next_Level() {}

}  // namespace game
