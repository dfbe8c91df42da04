#pragma once
// Fires the weapon in hand by itself while its own ray (from its object, along
// its forward axis) rests on an object tagged "Enemy". It asks every frame; the
// weapon decides whether a shot leaves.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Physics.h"

namespace player {
class WeaponInventory;
}

namespace game {

class AutoFire : public engine::Component {
public:
    static constexpr float kRayLength = 1000;

    engine::Ref<player::WeaponInventory> weapons;
    engine::RaycastHit hit;  // the last thing the ray met

    void Update() override;
};

}  // namespace game
