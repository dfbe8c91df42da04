/*
 * Turns a box's size and its object's pose into a world shape, with half extents kept non-negative
 * under a mirroring scale.
 */
#include "engine/BoxCollider.h"

#include <cmath>

namespace engine {

void BoxCollider::ShapeAt(Vector3 worldCenter, Quaternion rotation, Vector3 scale, WorldShape& out) const {
    out.center = worldCenter;
    out.rotation = rotation;
    // Tests for no rotation at all: a 90 degree turn does not count.
    out.axisAligned = std::fabs(rotation.x) < 1e-6f && std::fabs(rotation.y) < 1e-6f && std::fabs(rotation.z) < 1e-6f;
    out.halfExtents = {std::fabs(size.x * scale.x) / 2, std::fabs(size.y * scale.y) / 2, std::fabs(size.z * scale.z) / 2};
    out.a = out.b = worldCenter;
    out.radius = std::fmin(out.halfExtents.x, std::fmin(out.halfExtents.y, out.halfExtents.z));
}

}  // namespace engine
