#pragma once
// The hit points of a vehicle (a helicopter). Damage wears them down; at zero
// the vehicle is destroyed, once: the `destroyed` hook runs and no later damage
// counts.
#include "engine/Component.h"
#include "engine/Hook.h"

namespace vehicle {

struct VehicleDamageHooks {
    // The vehicle was destroyed: the game clears its helicopter-present flag
    // and reports the crew's death. Unwired: nothing
    engine::Hook<void()> destroyed;
};

class VehicleDamage : public engine::Component {
public:
    VehicleDamageHooks hooks;

    float health = 1000;
    float maxHealth = 1000;

    // Ignored once destroyed.
    void ApplyDamage(float amount);
    bool isDestroyed() const { return destroyed_; }

private:
    bool destroyed_ = false;
};

}  // namespace vehicle
