#pragma once
// A box around the object's centre, turning with it: static map pieces, crates,
// zones.
#include "engine/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    BoxCollider() : Collider(ShapeKind::Box) {}
    Vector3 size = Vector3::one();  // full extents, in the object's space

protected:
    void ShapeAt(Vector3 worldCenter, Quaternion rotation, Vector3 scale, WorldShape& out) const override;
    ShapeParams Params() const override { return {size.x, size.y, size.z, 0}; }
};

}  // namespace engine
