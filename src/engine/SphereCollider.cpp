/*
 * Places a ball in the world by setting both segment ends to its centre.
 */
#include "engine/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

void SphereCollider::ShapeAt(Vector3 worldCenter, Quaternion rotation, Vector3 scale, WorldShape& out) const {
    out.center = out.a = out.b = worldCenter;
    out.rotation = rotation;
    // Scale (1, -3, 2) with radius 0.5 gives 1.5.
    out.radius = std::fabs(radius) * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
}

}  // namespace engine
