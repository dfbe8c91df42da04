#pragma once
// The game's physics calls, on the current world: rays, overlaps, gravity and
// the layer names. Masks are bit sets of layers (mask 13 is layers 0, 2 and 3).
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// Whether a query meets trigger zones. Sight and shots pass through zones, so
// the default leaves them out.
enum class QueryTriggerInteraction { Ignore, Collide };

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    Collider* collider = nullptr;
    GameObject* gameObject() const;
    Transform* transform() const;
    Rigidbody* rigidbody() const;
};

inline constexpr int kAllLayers = -1;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

struct Physics {
    // The nearest hit along the ray within maxDistance.
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                        int layerMask = kAllLayers, QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = kInfinity, int layerMask = kAllLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
    // Every hit along the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = kInfinity,
                                              int layerMask = kAllLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
    // The nearest results.size() hits into the caller's buffer, nearest first; the count.
    static int RaycastNonAlloc(Vector3 origin, Vector3 direction, std::span<RaycastHit> results,
                               float maxDistance = kInfinity, int layerMask = kAllLayers,
                               QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
    // A ray with thickness: the first collider a sphere of `radius` meets
    // moving along it. hit.point is on the collider.
    static bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                           float maxDistance = kInfinity, int layerMask = kAllLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
    // Every collider touching the sphere, in registration order.
    static std::vector<Collider*> OverlapSphere(Vector3 center, float radius, int layerMask = kAllLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    static int OverlapSphereNonAlloc(Vector3 center, float radius, std::span<Collider*> results,
                                     int layerMask = kAllLayers,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    // After teleporting objects inside one frame, before querying them.
    static void SyncTransforms();
    static Vector3 gravity();
    static void setGravity(Vector3 g);
    // Colliders of layers a and b neither touch nor trigger each other; queries
    // still find both. Every pair of layers meets until told otherwise.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
};

// Layer names come from data/layers.json where the world has data; layer 0 is
// "Default" everywhere.
struct LayerMask {
    static int NameToLayer(const std::string& name);  // -1 for an unknown name
    static std::string LayerToName(int layer);        // "" for an unnamed layer
    static int GetMask(std::initializer_list<std::string> names);
};

}  // namespace engine
