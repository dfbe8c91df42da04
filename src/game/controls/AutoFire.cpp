/*
 * Each Update runs a chain of checks (ray hit, tag, inventory, current weapon), and the first that
 * fails ends the frame without a Fire call.
 */
#include "game/controls/AutoFire.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "packages/player/WeaponInventory.h"

namespace game {

void AutoFire::Update() {
    const engine::Transform& from = *transform();
    if (!engine::Physics::Raycast(from.position(), from.forward(), hit, kRayLength)) return;
    if (!hit.gameObject()->CompareTag("Enemy")) return;
    if (player::WeaponInventory* inv = weapons.get())
        if (player::WeaponUnit* unit = inv->current()) unit->Fire();
}

}  // namespace game
