#include "game/props/CoinPickup.h"

#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/mission/GameManager.h"
#include "game/state/SavedData.h"

namespace game {

void CoinPickup::OnTriggerEnter(engine::Collider* other) {
    // Two colliders of the player entering in one step pay the coin once.
    if (picked_ || !other || other->gameObject()->tag() != "Player") return;
    picked_ = true;
    SavedData::AddInt(SavedData::kCoins, kCoins);
    if (GameManager* gm = GameManager::instance.get()) gm->CoinPicked();
    world().Destroy(gameObject());
}

}  // namespace game
