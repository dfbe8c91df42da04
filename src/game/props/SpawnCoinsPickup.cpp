/*
 * Creates one coin at its own position but with identity rotation, whatever its own rotation is.
 */
#include "game/props/SpawnCoinsPickup.h"

#include "engine/Scene.h"
#include "engine/Transform.h"

namespace game {

void SpawnCoinsPickup::Start() {
    engine::Instantiate(coinPrefab, transform()->position(), engine::Quaternion::identity());
}

}  // namespace game
