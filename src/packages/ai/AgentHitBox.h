#pragma once
// One hit zone of an AI body (head, body, a limb) on its own collider: a hit
// here is multiplied by the zone's factor, reported as a damage number and
// handed to the body's AgentHealth.
#include "engine/Component.h"
#include "engine/Hook.h"
#include "engine/Object.h"
#include "packages/ai/AgentHealth.h"
#include "packages/ai/OwnerRecord.h"

namespace engine {
class Transform;
}

namespace ai {

enum class HitZone { Head, Body, Limb };

struct AgentHitBoxHooks {
    // The damage dealt here as a whole number (the multiplied damage truncated
    // toward zero) and the zone's transform. Unwired: nothing
    engine::Hook<void(float, engine::Transform*)> damagePrint;
};

class AgentHitBox : public engine::Component {
public:
    AgentHitBoxHooks hooks;

    HitZone zone = HitZone::Body;
    float multiplier = 1;
    engine::Ref<AgentHealth> health;  // found on this object or above it when unset

    void Awake() override;
    // A shot or blast of `damage` reaching this zone; the damage applied.
    float Hit(float damage, OwnerRecord owner, bool fromPlayer);
    // A hit whose damage is already final (the player's head shot): the
    // zone's multiplier does not apply on top of it.
    float HitFinal(float dealt, OwnerRecord owner, bool fromPlayer);
};

}  // namespace ai
