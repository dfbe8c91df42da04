/*
 * Scales a hit by its zone's multiplier and passes it on to the body's AgentHealth; HitFinal takes
 * damage that is already scaled.
 */
#include "packages/ai/AgentHitBox.h"

#include <cmath>

#include "engine/GameObject.h"

namespace ai {

void AgentHitBox::Awake() {
    if (!health) health = gameObject()->GetComponentInParent<AgentHealth>();
}

float AgentHitBox::Hit(float damage, OwnerRecord owner, bool fromPlayer) {
    return HitFinal(damage * multiplier, std::move(owner), fromPlayer);
}

float AgentHitBox::HitFinal(float dealt, OwnerRecord owner, bool fromPlayer) {
    AgentHealth* body = health.get();
    // Returning 0 tells the caller nothing was dealt; NaN ends here too.
    if (!body || body->isDead() || !(dealt > 0)) return 0;
    hooks.damagePrint(std::trunc(dealt), transform());
    body->ApplyDamage({dealt, std::move(owner), fromPlayer, zone == HitZone::Head});
    return dealt;
}

}  // namespace ai
