/*
 * Passes a hit on a part to the crash sequence of the topmost object above it, if that has one.
 */
#include "game/mission/HeliEnemydamageSc.h"

#include "engine/GameObject.h"
#include "game/mission/HeliAnimationSc.h"

namespace game {

void HeliEnemydamageSc::DamageHere() {
    engine::GameObject* root = gameObject();
    while (root->parent()) root = root->parent();
    if (auto* heli = root->GetComponent<HeliAnimationSc>()) heli->DummyHeliFunctoin();
}

}  // namespace game
