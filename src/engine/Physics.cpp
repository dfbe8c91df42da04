/*
 * Passes static physics calls to the physics of the current world, looked up anew on each call, so
 * nothing is stored here. The wrappers reorder arguments, and those returning vectors size them to
 * fit the results.
 */
#include "engine/Physics.h"

#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/PhysicsWorld.h"
#include "engine/World.h"

namespace engine {

namespace {
PhysicsWorld& Current() { return World::current().physics(); }
}  // namespace

// These three read through the collider at the time of the call, and a hit without one gives null.
GameObject* RaycastHit::gameObject() const { return collider ? collider->gameObject() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }
Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    return Current().Raycast(origin, direction, maxDistance, layerMask, triggers, hit);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    // The caller wants a yes or no, so the details go into a local and are dropped.
    RaycastHit hit;
    return Current().Raycast(origin, direction, maxDistance, layerMask, triggers, hit);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    PhysicsWorld& p = Current();
    std::vector<RaycastHit> out(16);
    for (;;) {
        int n = p.RaycastNonAlloc(origin, direction, maxDistance, layerMask, triggers, out);
        // A result that leaves room is complete. With 20 hits the first 16 places fill up, the
        // query runs again with 64 and the list is cut to 20. Exactly 16 hits also cost a second
        // query, since a full list cannot be told from a cut one.
        if (size_t(n) < out.size()) {
            out.resize(size_t(n));
            return out;
        }
        out.resize(out.size() * 4);  // full: there may be more, ask again with room
    }
}

int Physics::RaycastNonAlloc(Vector3 origin, Vector3 direction, std::span<RaycastHit> results, float maxDistance,
                             int layerMask, QueryTriggerInteraction triggers) {
    return Current().RaycastNonAlloc(origin, direction, maxDistance, layerMask, triggers, results);
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit, float maxDistance,
                         int layerMask, QueryTriggerInteraction triggers) {
    return Current().SphereCast(origin, radius, direction, maxDistance, layerMask, triggers, hit);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    PhysicsWorld& p = Current();
    int total = 0;
    // The first call has no room for results and serves to learn the total; the second repeats the
    // same query into a vector of that size.
    p.OverlapSphere(center, radius, layerMask, triggers, {}, &total);
    std::vector<Collider*> out(static_cast<size_t>(total));
    p.OverlapSphere(center, radius, layerMask, triggers, out);
    return out;
}

int Physics::OverlapSphereNonAlloc(Vector3 center, float radius, std::span<Collider*> results, int layerMask,
                                   QueryTriggerInteraction triggers) {
    return Current().OverlapSphere(center, radius, layerMask, triggers, results);
}

void Physics::SyncTransforms() { Current().SyncTransforms(); }
void Physics::IgnoreLayerCollision(int a, int b, bool ignore) { Current().IgnoreLayerCollision(a, b, ignore); }
bool Physics::GetIgnoreLayerCollision(int a, int b) { return Current().GetIgnoreLayerCollision(a, b); }
Vector3 Physics::gravity() { return Current().gravity; }
void Physics::setGravity(Vector3 g) { Current().gravity = g; }

int LayerMask::NameToLayer(const std::string& name) { return Current().NameToLayer(name); }
std::string LayerMask::LayerToName(int layer) { return Current().LayerToName(layer); }
// Sets one bit per layer: names on layers 0 and 3 give 1 + 8 = 9. A name with a negative layer
// adds nothing, so a list of such names, like an empty one, gives 0.
int LayerMask::GetMask(std::initializer_list<std::string> names) {
    uint32_t mask = 0;
    for (const std::string& n : names)
        if (int l = NameToLayer(n); l >= 0) mask |= 1u << l;
    return int(mask);
}

}  // namespace engine
