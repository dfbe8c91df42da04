#pragma once
// Collision geometry in world space: the shapes colliders turn into, and the
// few exact tests the physics needs between them (rays, closest points,
// overlaps). Plain functions on plain values, so the queries, the contact pass,
// the bodies and the walker all agree on what touches what.
#include "engine/Math.h"

namespace engine {

struct Bounds {
    Vector3 min, max;
    bool Intersects(const Bounds& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y && min.z <= o.max.z &&
               max.z >= o.min.z;
    }
    Bounds Expanded(float r) const { return {min - Vector3{r, r, r}, max + Vector3{r, r, r}}; }
    Vector3 center() const { return (min + max) * 0.5f; }
};

enum class ShapeKind { Box, Sphere, Capsule };

// A box is its centre, rotation and half extents; a sphere is a capsule whose
// segment is a point. `a`, `b` are the capsule's sphere centres.
struct WorldShape {
    ShapeKind kind = ShapeKind::Box;
    Vector3 center;
    Quaternion rotation;
    bool axisAligned = true;
    Vector3 halfExtents;
    float radius = 0;
    Vector3 a, b;
    Bounds bounds;

    void Translate(Vector3 d);
    void ComputeBounds();
};

// The ray's entry into the shape at distance t in [0, maxDistance], with the
// outward normal there. A ray that starts inside the shape does not hit it:
// a soldier's eye inside its own head, or a shot fired from inside a wall,
// must see past it.
bool RayShape(const WorldShape& s, Vector3 origin, Vector3 dir, float maxDistance, float& t, Vector3& normal);

// The point of the shape nearest to p (p itself when inside).
Vector3 ClosestPoint(const WorldShape& s, Vector3 p);
bool ContainsPoint(const WorldShape& s, Vector3 p);

// Nearest points between the segment [p0, p1] and the shape: `onSegment` and
// `onShape`. Returns their distance (0 when the segment reaches inside).
float SegmentShapeDistance(const WorldShape& s, Vector3 p0, Vector3 p1, Vector3& onSegment, Vector3& onShape);

// Whether two shapes touch or overlap (touching counts).
bool ShapesOverlap(const WorldShape& x, const WorldShape& y);

// Closest points of two segments.
float SegmentSegment(Vector3 p0, Vector3 p1, Vector3 q0, Vector3 q1, Vector3& onP, Vector3& onQ);

// The outward face normal of a box nearest to a point inside it, and how deep
// the point is below that face.
Vector3 BoxExitNormal(const WorldShape& box, Vector3 p, float& depth);

}  // namespace engine
