#include "game/frontend/MainMenuManager.h"

namespace game {

engine::Ref<MainMenuManager> MainMenuManager::instance;

namespace {
[[maybe_unused]] const bool registered = (RegisterProcessReset([] { MainMenuManager::instance = nullptr; }), true);
}  // namespace

void MainMenuManager::Awake() {
    if (!instance) instance = this;
}

}  // namespace game
