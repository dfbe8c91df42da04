#pragma once
// A ball: grenades, heads, pickups' reach.
#include "engine/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    SphereCollider() : Collider(ShapeKind::Sphere) {}
    float radius = 0.5f;  // scaled by the object's largest scale

protected:
    void ShapeAt(Vector3 worldCenter, Quaternion rotation, Vector3 scale, WorldShape& out) const override;
    ShapeParams Params() const override { return {radius, 0, 0, 0}; }
};

}  // namespace engine
