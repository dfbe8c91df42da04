#pragma once
// The hit points of an AI body. Every hit comes through ApplyDamage: the
// attacker's record first, then the damage, then the health check. The body
// dies once, however many hits follow, and is removed `removeDelay` seconds
// after its death.
#include "engine/Component.h"
#include "engine/Hook.h"
#include "packages/ai/OwnerRecord.h"

namespace ai {

// Wired by the soldier's glue in its Awake (src/packages/README.md).
struct AgentHealthHooks {
    engine::Hook<float()> maxHealth{50};                // the body's strength, read when it starts. Unwired: 50
    engine::Hook<void(OwnerRecord)> killedBy;           // the attacker's record, before each damage that has one. Unwired: nothing
    engine::Hook<void(float, float)> reduceBotHealth;   // (maximum, current) after each damage. Unwired: nothing
    engine::Hook<void()> dead;                          // once, when the health check finds the body dead. Unwired: nothing
};

// One hit as it reaches a body.
struct Damage {
    float amount = 0;
    OwnerRecord owner;        // null for a hit nobody claims (a blast without owner)
    bool fromPlayer = false;  // the player's weapon fired it
    bool head = false;        // it landed on the head zone
};

class AgentHealth : public engine::Component {
public:
    AgentHealthHooks hooks;

    float health = 50;
    float maxHealth = 50;
    float removeDelay = 3;       // seconds from the death to the body's removal; below 0 keeps it
    // Of the finishing hit, read by the glue when the body dies.
    bool killedByPlayer = false;
    bool headShot = false;
    // The frame step of the last hit that landed (World::eventFrame; -1: none
    // yet), for a front end's hit marker.
    long lastDamageFrame = -1;

    void Start() override;
    // Ignored once the body is dead, and for an amount that is not above 0.
    void ApplyDamage(const Damage& damage);
    bool isDead() const { return dead_; }

private:
    bool dead_ = false;
};

}  // namespace ai
