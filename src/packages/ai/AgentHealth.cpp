#include "packages/ai/AgentHealth.h"

#include "engine/GameObject.h"
#include "engine/World.h"

namespace ai {

void AgentHealth::Start() {
    // The glue has set the body's strength from its record by now (its Awake
    // wired the slot; its own start-up ran before this or copied it at spawn).
    maxHealth = hooks.maxHealth();
    health = maxHealth;
}

void AgentHealth::ApplyDamage(const Damage& damage) {
    // Nothing heals through a hit, and a hit that is not a number does not kill.
    if (dead_ || !(damage.amount > 0)) return;
    // The attacker is known before the damage lands, so a death this hit
    // causes is credited to it.
    if (damage.owner) hooks.killedBy(damage.owner);
    lastDamageFrame = world().eventFrame();
    health -= damage.amount;
    killedByPlayer = damage.fromPlayer;
    headShot = damage.head;
    hooks.reduceBotHealth(maxHealth, health);
    if (health > 0) return;
    dead_ = true;
    hooks.dead();
    if (removeDelay >= 0) world().Destroy(gameObject(), removeDelay);
}

}  // namespace ai
