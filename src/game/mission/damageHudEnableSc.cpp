#include "game/mission/damageHudEnableSc.h"

#include "game/mission/GameManager.h"

namespace game {

void damageHudEnableSc::OnEnable() {
    if (GameManager* gm = GameManager::instance.get(); gm && gm->damageHud) gm->damageHud->SetActive(false);
}

void damageHudEnableSc::OnDisable() {
    // At a scene change the indicators may already be gone.
    if (GameManager* gm = GameManager::instance.get(); gm && gm->damageHud) gm->damageHud->SetActive(true);
}

}  // namespace game
