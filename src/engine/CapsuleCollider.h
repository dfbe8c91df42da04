#pragma once
// A rounded column: soldiers and the player. `height` is the whole length, end
// caps included, along the object's axis `direction` (0 x, 1 y, 2 z).
#include "engine/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    CapsuleCollider() : Collider(ShapeKind::Capsule) {}
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

protected:
    void ShapeAt(Vector3 worldCenter, Quaternion rotation, Vector3 scale, WorldShape& out) const override;
    ShapeParams Params() const override { return {radius, height, float(direction), 0}; }
};

}  // namespace engine
