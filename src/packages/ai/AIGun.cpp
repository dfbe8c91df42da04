/*
 * Fires hit-scan shots for a soldier. Fire casts a ray from origin() along a randomly tilted aim,
 * passes over the shooter's own colliders and deals with the first other object. Damage goes to a
 * hit zone on that object, else to an AgentHealth at or above it, else to a Combatant's takeDamage
 * hook. The result is returned and also kept in lastShot.
 */
#include "packages/ai/AIGun.h"

#include <algorithm>
#include <array>

#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "packages/ai/AgentHealth.h"
#include "packages/ai/AgentHitBox.h"
#include "packages/ai/Combatant.h"

namespace ai {

namespace {
// Whether `obj` is `root` or below it.
bool Within(const engine::GameObject* obj, const engine::GameObject* root) {
    for (const engine::Transform* t = obj ? obj->transform() : nullptr; t; t = t->parent())
        if (t->gameObject() == root) return true;
    return false;
}
}  // namespace

engine::Vector3 AIGun::origin() const {
    if (const engine::Transform* m = muzzle.get()) return m->position();
    return transform()->position() + engine::Vector3::up() * 1.4f;
}

ShotResult AIGun::Fire(engine::Vector3 aimPoint, float inaccuracy, float damage) {
    ++shotsFired;
    lastShotFrame = world().eventFrame();
    lastShot = {};
    ShotResult shot;
    engine::Vector3 from = origin();
    engine::Vector3 dir = (aimPoint - from).normalized();
    // An aim point on the muzzle gives no direction: the shot is still counted, but lastShot stays
    // empty.
    if (dir.sqrMagnitude() == 0) return shot;
    // The spread is a random tilt of the aim, the same at every distance.
    dir = (dir + engine::Random::insideUnitSphere() * inaccuracy).normalized();
    // With maxDamage at 5, a call with 0 deals 5 and a call with 8 deals 8.
    damage = std::max(damage, hooks.maxDamage());

    // Its own fighter's colliders (body, hit zones, gun) are passed through.
    const engine::GameObject* own = gameObject();
    if (Combatant* c = gameObject()->GetComponentInParent<Combatant>()) own = c->gameObject();
    std::array<engine::RaycastHit, 8> hits;
    int n = engine::Physics::RaycastNonAlloc(from, dir, hits, range, hitMask);
    for (int i = 0; i < n; ++i) {
        engine::GameObject* obj = hits[i].gameObject();
        if (Within(obj, own)) continue;
        shot.hit = true;
        shot.point = hits[i].point;
        shot.struck = obj;
        // The zone is tried before the body, since going straight to AgentHealth would skip the
        // zone's multiplier.
        if (AgentHitBox* zone = obj->GetComponent<AgentHitBox>()) {
            shot.damage = zone->Hit(damage, hooks.currentInfo(), false);
        } else if (AgentHealth* body = obj->GetComponentInParent<AgentHealth>()) {
            // A dead body still stops the shot: hit is true and damage stays 0.
            if (!body->isDead()) {
                body->ApplyDamage({damage, hooks.currentInfo(), false, false});
                shot.damage = damage;
            }
        } else if (Combatant* fighter = obj->GetComponentInParent<Combatant>()) {
            fighter->hooks.takeDamage(damage, hooks.currentInfo());
            shot.damage = damage;
        }
        break;
    }
    lastShot = shot;
    return shot;
}

}  // namespace ai
