/*
 * Answers ray, containment, closest-point, distance and overlap queries on boxes and round shapes.
 * Any kind other than Box is treated as the segment a-b with a radius, so a sphere is the case
 * where both ends coincide. Box queries mostly move the input into the box's own frame, work
 * against its half extents and turn the result back. ShapesOverlap rejects by bounds first, so
 * ComputeBounds has to follow any change to a shape other than Translate. Ray directions must have
 * unit length for t to be a distance.
 */
#include "engine/Shapes.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float Comp(Vector3 v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }
void SetComp(Vector3& v, int i, float f) { (i == 0 ? v.x : (i == 1 ? v.y : v.z)) = f; }

// The rotation is skipped when axisAligned is set, so the flag must be cleared for any box whose
// rotation matters.
Vector3 ToLocal(const WorldShape& box, Vector3 p) {
    return box.axisAligned ? p - box.center : box.rotation.inverse() * (p - box.center);
}
Vector3 ToWorldDir(const WorldShape& box, Vector3 d) { return box.axisAligned ? d : box.rotation * d; }

Vector3 ClosestOnSegment(Vector3 a, Vector3 b, Vector3 p) {
    Vector3 ab = b - a;
    float l2 = ab.sqrMagnitude();
    // A segment of almost no length is treated as its start point, which avoids dividing by zero
    // and lets spheres share the capsule code.
    if (l2 < 1e-12f) return a;
    return a + ab * Clamp01(Vector3::Dot(p - a, ab) / l2);
}

// Solves t*t + 2*b*t + cc = 0 for the nearer root, which relies on d having unit length. For
// radius 1 at the origin and a ray from z = -5 along +z, b = -5, cc = 24 and disc = 1, so t = 4.
bool RaySphere(Vector3 c, float r, Vector3 o, Vector3 d, float& t) {
    Vector3 m = o - c;
    float b = Vector3::Dot(m, d);
    float cc = Vector3::Dot(m, m) - r * r;
    // The origin is outside and the ray points away from the centre, so it cannot hit.
    if (cc > 0 && b > 0) return false;
    float disc = b * b - cc;
    if (disc < 0) return false;
    t = std::max(0.0f, -b - std::sqrt(disc));
    return true;
}

// Slab test: on each axis the ray is between the two faces for an interval of t, and it hits the
// box if the three intervals share a part.
bool RayBox(const WorldShape& s, Vector3 origin, Vector3 dir, float maxDistance, float& t, Vector3& normal) {
    Vector3 lo = ToLocal(s, origin);
    Vector3 ld = s.axisAligned ? dir : s.rotation.inverse() * dir;
    const Vector3 h = s.halfExtents;
    // A ray that starts strictly inside reports no hit; RayCapsule follows the same rule.
    if (std::fabs(lo.x) < h.x && std::fabs(lo.y) < h.y && std::fabs(lo.z) < h.z) return false;
    float tEnter = -1e30f, tExit = 1e30f;
    int axis = -1;
    float sign = 1;
    for (int i = 0; i < 3; ++i) {
        float o = Comp(lo, i), d = Comp(ld, i), e = Comp(h, i);
        // Parallel to this pair of faces: dividing by d would blow up, and the ray can only hit if
        // it already lies between them.
        if (std::fabs(d) < 1e-9f) {
            if (o < -e || o > e) return false;
            continue;
        }
        float t1 = (-e - o) / d, t2 = (e - o) / d;
        float s1 = -1;  // moving up the axis, the ray enters through the -e face
        if (t1 > t2) std::swap(t1, t2), s1 = 1;
        // The slab entered last is where the ray meets the box, so it supplies the normal. With e
        // = 1, o = -5 and d = 1, t1 = 4, t2 = 6 and the sign is -1.
        if (t1 > tEnter) tEnter = t1, axis = i, sign = s1;
        tExit = std::min(tExit, t2);
    }
    // axis stays -1 when the direction is near zero on all three axes.
    if (tEnter > tExit || tExit < 0 || tEnter > maxDistance || axis < 0) return false;
    t = std::max(0.0f, tEnter);
    Vector3 n;
    SetComp(n, axis, sign);
    normal = ToWorldDir(s, n);
    return true;
}

bool RayCapsule(const WorldShape& s, Vector3 o, Vector3 d, float maxDistance, float& t, Vector3& normal) {
    const float r = s.radius;
    if ((o - ClosestOnSegment(s.a, s.b, o)).sqrMagnitude() < r * r) return false;
    // Starting beyond maxDistance marks "no hit yet" for the final test.
    float best = maxDistance + 1;
    Vector3 ab = s.b - s.a;
    float len = ab.magnitude();
    if (len > 1e-6f) {
        Vector3 u = ab / len;
        Vector3 m = o - s.a;
        // Removing the parts along the axis turns the side of the capsule into a circle, and the
        // quadratic below is solved in that plane.
        Vector3 dp = d - u * Vector3::Dot(d, u);
        Vector3 mp = m - u * Vector3::Dot(m, u);
        float A = Vector3::Dot(dp, dp), B = Vector3::Dot(mp, dp), C = Vector3::Dot(mp, mp) - r * r;
        // A ray parallel to the axis cannot enter through the side; the end spheres handle it.
        if (A > 1e-12f) {
            float disc = B * B - A * C;
            if (disc >= 0) {
                float tc = (-B - std::sqrt(disc)) / A;
                float along = Vector3::Dot(m + d * tc, u);
                // The infinite cylinder counts only between the two ends; beyond them the end
                // spheres decide.
                if (tc >= 0 && along >= 0 && along <= len) best = tc;
            }
        }
    }
    float ts;
    if (RaySphere(s.a, r, o, d, ts) && ts < best) best = ts;
    if (len > 1e-6f && RaySphere(s.b, r, o, d, ts) && ts < best) best = ts;
    if (best > maxDistance) return false;
    t = best;
    Vector3 p = o + d * t;
    normal = (p - ClosestOnSegment(s.a, s.b, p)).normalized();
    return true;
}

// Ericson's separating-axis test for two boxes.
bool BoxesOverlap(const WorldShape& x, const WorldShape& y) {
    // Only this shortcut uses the flags. The general test reads both rotations, so an axis-aligned
    // box must also carry a rotation that matches.
    if (x.axisAligned && y.axisAligned) return x.bounds.Intersects(y.bounds);
    Vector3 ax[3] = {x.rotation * Vector3::right(), x.rotation * Vector3::up(), x.rotation * Vector3::forward()};
    Vector3 ay[3] = {y.rotation * Vector3::right(), y.rotation * Vector3::up(), y.rotation * Vector3::forward()};
    float ea[3] = {x.halfExtents.x, x.halfExtents.y, x.halfExtents.z};
    float eb[3] = {y.halfExtents.x, y.halfExtents.y, y.halfExtents.z};
    float R[3][3], AbsR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            R[i][j] = Vector3::Dot(ax[i], ay[j]);
            // The small addition covers nearly parallel edges, whose cross product is close to
            // zero and would give an unreliable axis. It tips borderline cases towards overlap.
            AbsR[i][j] = std::fabs(R[i][j]) + 1e-6f;
        }
    Vector3 tw = y.center - x.center;
    float t[3] = {Vector3::Dot(tw, ax[0]), Vector3::Dot(tw, ax[1]), Vector3::Dot(tw, ax[2])};
    // Face axes of x. With unit half extents, y turned 45 degrees about z and the centres 3 apart
    // along x, rb is about 1.414 and 3 > 2.414, so the boxes are apart.
    for (int i = 0; i < 3; ++i) {
        float rb = eb[0] * AbsR[i][0] + eb[1] * AbsR[i][1] + eb[2] * AbsR[i][2];
        if (std::fabs(t[i]) > ea[i] + rb) return false;
    }
    // Face axes of y, with the centre offset projected onto them through R.
    for (int j = 0; j < 3; ++j) {
        float ra = ea[0] * AbsR[0][j] + ea[1] * AbsR[1][j] + ea[2] * AbsR[2][j];
        if (std::fabs(t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j]) > ra + eb[j]) return false;
    }
    // The nine cross products of an edge of x with an edge of y catch boxes separated only edge to
    // edge.
    for (int i = 0; i < 3; ++i) {
        int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            float ra = ea[i1] * AbsR[i2][j] + ea[i2] * AbsR[i1][j];
            float rb = eb[j1] * AbsR[i][j2] + eb[j2] * AbsR[i][j1];
            if (std::fabs(t[i2] * R[i1][j] - t[i1] * R[i2][j]) > ra + rb) return false;
        }
    }
    return true;
}

}  // namespace

// Moves every stored position, bounds included, so a pure move needs no ComputeBounds.
void WorldShape::Translate(Vector3 d) {
    center += d;
    a += d;
    b += d;
    bounds.min += d;
    bounds.max += d;
}

void WorldShape::ComputeBounds() {
    if (kind == ShapeKind::Box) {
        Vector3 e = halfExtents;
        if (!axisAligned) {
            Vector3 ax = rotation * Vector3{halfExtents.x, 0, 0};
            Vector3 ay = rotation * Vector3{0, halfExtents.y, 0};
            Vector3 az = rotation * Vector3{0, 0, halfExtents.z};
            // Each world extent sums the absolute reach of the three turned half axes. Half
            // extents (2, 1, 1) turned 45 degrees about z give about (2.121, 2.121, 1).
            e = {std::fabs(ax.x) + std::fabs(ay.x) + std::fabs(az.x), std::fabs(ax.y) + std::fabs(ay.y) + std::fabs(az.y),
                 std::fabs(ax.z) + std::fabs(ay.z) + std::fabs(az.z)};
        }
        bounds = {center - e, center + e};
        return;
    }
    Vector3 r{radius, radius, radius};
    bounds = {Vector3{std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)} - r,
              Vector3{std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)} + r};
}

bool RayShape(const WorldShape& s, Vector3 origin, Vector3 dir, float maxDistance, float& t, Vector3& normal) {
    if (s.kind == ShapeKind::Box) return RayBox(s, origin, dir, maxDistance, t, normal);
    return RayCapsule(s, origin, dir, maxDistance, t, normal);
}

Vector3 ClosestPoint(const WorldShape& s, Vector3 p) {
    if (s.kind == ShapeKind::Box) {
        Vector3 l = ToLocal(s, p);
        // A point inside the box is unchanged by the clamp, so it is its own closest point.
        Vector3 c{Clamp(l.x, -s.halfExtents.x, s.halfExtents.x), Clamp(l.y, -s.halfExtents.y, s.halfExtents.y),
                  Clamp(l.z, -s.halfExtents.z, s.halfExtents.z)};
        return s.center + ToWorldDir(s, c);
    }
    Vector3 q = ClosestOnSegment(s.a, s.b, p);
    Vector3 d = p - q;
    float m = d.magnitude();
    // Returning p for points inside also keeps a zero m out of the division.
    return m <= s.radius ? p : q + d * (s.radius / m);
}

bool ContainsPoint(const WorldShape& s, Vector3 p) {
    if (s.kind == ShapeKind::Box) {
        Vector3 l = ToLocal(s, p);
        return std::fabs(l.x) <= s.halfExtents.x && std::fabs(l.y) <= s.halfExtents.y &&
               std::fabs(l.z) <= s.halfExtents.z;
    }
    return (p - ClosestOnSegment(s.a, s.b, p)).sqrMagnitude() <= s.radius * s.radius;
}

// Finds the closest points c1 = p1 + d1*s and c2 = p2 + d2*t with s and t held to 0..1, and
// returns their distance. Segments of zero length are handled as points.
float SegmentSegment(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2, Vector3& c1, Vector3& c2) {
    Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    float a = Vector3::Dot(d1, d1), e = Vector3::Dot(d2, d2), f = Vector3::Dot(d2, r);
    float s = 0, t = 0;
    if (a <= 1e-12f && e <= 1e-12f) {
        s = t = 0;
    } else if (a <= 1e-12f) {
        t = Clamp01(f / e);
    } else {
        float c = Vector3::Dot(d1, r);
        if (e <= 1e-12f) {
            s = Clamp01(-c / a);
        } else {
            float b = Vector3::Dot(d1, d2);
            float denom = a * e - b * b;
            // For parallel segments many pairs are equally close, so s starts at 0 and t follows
            // from it.
            s = denom > 1e-12f ? Clamp01((b * f - c * e) / denom) : 0;
            t = (b * s + f) / e;
            // Clamping t moves the second point to an end, so s has to be solved again for that
            // end. For (0,0,0)-(4,0,0) and (6,1,0)-(6,3,0), t = -0.5 becomes 0 and s stays 1, a
            // distance of about 2.236.
            if (t < 0) {
                t = 0;
                s = Clamp01(-c / a);
            } else if (t > 1) {
                t = 1;
                s = Clamp01((b - c) / a);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
    return (c1 - c2).magnitude();
}

float SegmentShapeDistance(const WorldShape& s, Vector3 p0, Vector3 p1, Vector3& onSegment, Vector3& onShape) {
    if (s.kind != ShapeKind::Box) {
        Vector3 q;
        float d = SegmentSegment(p0, p1, s.a, s.b, onSegment, q);
        // The segment reaches into the round shape: the distance is 0 and both output points
        // coincide.
        if (d <= s.radius) {
            onShape = onSegment;
            return 0;
        }
        onShape = q + (onSegment - q) * (s.radius / d);
        return d - s.radius;
    }
    auto dist2 = [&](float t) {
        Vector3 p = p0 + (p1 - p0) * t;
        return (p - ClosestPoint(s, p)).sqrMagnitude();
    };
    float lo = 0, hi = 1;
    if ((p1 - p0).sqrMagnitude() > 1e-12f) {
        // The distance to a convex shape along a segment is convex: a ternary
        // search finds its least value.
        for (int i = 0; i < 28; ++i) {
            // Each pass keeps two thirds of the range, so 28 passes narrow it to about 0.00001 of
            // the segment's length.
            float m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
            if (dist2(m1) <= dist2(m2)) hi = m2;
            else lo = m1;
        }
    }
    float t = (lo + hi) * 0.5f;
    onSegment = p0 + (p1 - p0) * t;
    onShape = ClosestPoint(s, onSegment);
    return (onSegment - onShape).magnitude();
}

bool ShapesOverlap(const WorldShape& x, const WorldShape& y) {
    if (!x.bounds.Intersects(y.bounds)) return false;
    if (x.kind == ShapeKind::Box && y.kind == ShapeKind::Box) return BoxesOverlap(x, y);
    if (x.kind == ShapeKind::Box || y.kind == ShapeKind::Box) {
        const WorldShape& box = x.kind == ShapeKind::Box ? x : y;
        const WorldShape& round = x.kind == ShapeKind::Box ? y : x;
        Vector3 ps, pb;
        // The round shape's axis is measured against the box and its radius compared afterwards;
        // touching counts as overlap.
        return SegmentShapeDistance(box, round.a, round.b, ps, pb) <= round.radius;
    }
    Vector3 c1, c2;
    return SegmentSegment(x.a, x.b, y.a, y.b, c1, c2) <= x.radius + y.radius;
}

Vector3 BoxExitNormal(const WorldShape& box, Vector3 p, float& depth) {
    Vector3 l = ToLocal(box, p);
    int best = 0;
    depth = 1e30f;
    for (int i = 0; i < 3; ++i) {
        float d = Comp(box.halfExtents, i) - std::fabs(Comp(l, i));
        if (d < depth) depth = d, best = i;
    }
    Vector3 n;
    SetComp(n, best, Comp(l, best) >= 0 ? 1.0f : -1.0f);
    return ToWorldDir(box, n);
}

}  // namespace engine
