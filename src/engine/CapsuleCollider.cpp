/*
 * Turns radius, height and direction into a world capsule, a segment with a radius around it; a
 * direction other than 0 or 2 counts as y.
 */
#include "engine/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CapsuleCollider::ShapeAt(Vector3 worldCenter, Quaternion rotation, Vector3 scale, WorldShape& out) const {
    Vector3 axis = direction == 0 ? Vector3::right() : (direction == 2 ? Vector3::forward() : Vector3::up());
    float along = std::fabs(direction == 0 ? scale.x : (direction == 2 ? scale.z : scale.y));
    float across = direction == 0   ? std::max(std::fabs(scale.y), std::fabs(scale.z))
                   : direction == 2 ? std::max(std::fabs(scale.x), std::fabs(scale.y))
                                    : std::max(std::fabs(scale.x), std::fabs(scale.z));
    out.radius = std::fabs(radius) * across;
    // The caps are part of the height: height 2 and radius 0.5 leave 0.5 each way, while height
    // 0.8 gives 0, a sphere.
    float half = std::max(0.0f, std::fabs(height) * along / 2 - out.radius);
    Vector3 h = rotation * (axis * half);
    out.center = worldCenter;
    out.rotation = rotation;
    out.a = worldCenter - h;
    out.b = worldCenter + h;
}

}  // namespace engine
