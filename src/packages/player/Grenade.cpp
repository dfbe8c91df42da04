/*
 * Moves a thrown grenade in straight steps and deals its blast. Throw builds the object, Start
 * sets the fuse going, FixedUpdate carries it until a surface stops it, and Explode gathers the
 * targets, damages them and destroys the object. Fuse and flight run independently, so a grenade
 * can burst in the air.
 */
#include "packages/player/Grenade.h"

#include <algorithm>
#include <vector>

#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "packages/ai/AgentHealth.h"
#include "packages/player/PlayerTargets.h"
#include "packages/vehicle/VehicleDamage.h"

namespace player {

Grenade* Grenade::Throw(engine::Vector3 from, engine::Vector3 velocity, float fuse, float blastRadius, float damage,
                        ai::OwnerRecord owner, engine::GameObject* thrower) {
    engine::GameObject* obj = engine::GameObject::Create("ThrownGrenade", nullptr);
    obj->transform()->setPosition(from);
    auto* g = obj->AddComponent<Grenade>();
    // Start reads the fuse, so these fields must be set before it runs.
    g->velocity = velocity;
    g->fuse = fuse;
    g->blastRadius = blastRadius;
    g->damage = damage;
    g->owner = std::move(owner);
    g->thrower = thrower;
    return g;
}

void Grenade::Start() { Invoke("Explode", fuse, [this] { Explode(); }); }

void Grenade::FixedUpdate() {
    if (resting_ || exploded) return;
    const float dt = engine::Time::fixedDeltaTime();
    velocity.y -= gravity * dt;
    const engine::Vector3 step = velocity * dt;
    const float length = step.magnitude();
    // Guards the division by length below; written this way round, it also turns away a length
    // that is not a number.
    if (!(length > 0)) return;
    const engine::Vector3 from = transform()->position();
    // The ray covers the whole step, so a fast grenade cannot skip a thin wall: at 20 m/s and a
    // 0.02 s step it moves 0.4 m at once.
    for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(from, step / length, length)) {
        if (Within(hit.gameObject(), thrower.get())) continue;
        // It rests where it lands, a little off the surface.
        transform()->setPosition(hit.point + hit.normal * 0.05f);
        velocity = {};
        resting_ = true;
        return;
    }
    transform()->setPosition(from + step);
}

void Grenade::Explode() {
    // Set before any damage is dealt, so a call that comes back here during the blast does
    // nothing.
    if (exploded) return;
    exploded = true;
    const engine::GameObject* own = thrower.get();
    std::vector<ai::AgentHealth*> bodies;
    std::vector<vehicle::VehicleDamage*> vehicles;
    // Bodies and vehicles, never the zones round them (a pickup's, an aim
    // lock's): a blast reaches a soldier as far as its body, no farther.
    for (engine::Collider* c : engine::Physics::OverlapSphere(transform()->position(), blastRadius,
                                                              engine::kAllLayers,
                                                              engine::QueryTriggerInteraction::Ignore)) {
        engine::GameObject* obj = c->gameObject();
        if (own && Within(obj, own)) continue;
        // A soldier has several zones in the radius; its body takes the blast once.
        if (ai::AgentHealth* body = BodyOf(obj)) {
            // With the default damage of 150, a body found through three colliders would otherwise
            // take 450.
            if (std::find(bodies.begin(), bodies.end(), body) == bodies.end()) bodies.push_back(body);
        } else if (auto* v = obj->GetComponentInParent<vehicle::VehicleDamage>()) {
            if (std::find(vehicles.begin(), vehicles.end(), v) == vehicles.end()) vehicles.push_back(v);
        }
    }
    // Damage waits until the search is over, so what a hit sets off cannot disturb the collecting.
    // Each target takes the full amount, whatever its distance.
    for (ai::AgentHealth* body : bodies) body->ApplyDamage({damage, owner, true, false});
    for (vehicle::VehicleDamage* v : vehicles) v->ApplyDamage(damage);
    world().Destroy(gameObject());
}

}  // namespace player
