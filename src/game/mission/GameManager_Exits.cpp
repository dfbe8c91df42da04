// Leaving the flow of a mission: the pause panel, restarting the scene,
// returning to the menu, and the load with its progress bar they all use.
#include "game/mission/GameManager.h"

namespace game {

void GameManager::Pause() {}
void GameManager::Resume() {}
void GameManager::Restart() {}
void GameManager::Home() {}

}  // namespace game
