#include "game/controls/FireGrenadBtnSwitch.h"

#include "game/mission/GameManager.h"

namespace game {

void FireGrenadBtnSwitch::OnEnable() {
    // A weapon taken in hand while no mission runs (a rig outside a map scene) has no buttons to swap.
    GameManager* gm = GameManager::instance.get();
    if (!gm) return;
    gm->bullteBtn->SetActive(!_isGrenad);
    gm->FireGrenadBtn->SetActive(_isGrenad);
}

}  // namespace game
