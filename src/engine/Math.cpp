#include "engine/Math.h"

#include <algorithm>

namespace engine {

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    Vector3 n = axis.normalized();
    float h = degrees * kDeg2Rad * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quaternion Quaternion::Euler(float ex, float ey, float ez) {
    return AngleAxis(ey, Vector3::up()) * AngleAxis(ex, Vector3::right()) * AngleAxis(ez, Vector3::forward());
}

Vector3 Quaternion::eulerAngles() const {
    // Inverse of Euler(): R = Ry * Rx * Rz. The pitch comes from its sine and
    // its cosine together: asin alone loses most of its precision near the
    // verticals (a pitch of 90 read back as 89.97).
    const double qx = x, qy = y, qz = z, qw = w;
    const double sinx = std::clamp(2.0 * (qw * qx - qy * qz), -1.0, 1.0);
    const double m02 = 2.0 * (qx * qz + qw * qy), m22 = 1.0 - 2.0 * (qx * qx + qy * qy);
    const double cosx = std::hypot(m02, m22);
    const double ex = std::atan2(sinx, cosx);
    double ey, ez;
    if (cosx > 1e-6) {
        ey = std::atan2(m02, m22);
        ez = std::atan2(2.0 * (qx * qy + qw * qz), 1.0 - 2.0 * (qx * qx + qz * qz));
    } else {
        // Straight up or down: yaw and roll turn about one axis; all of it is yaw.
        ey = std::atan2(-2.0 * (qx * qz - qw * qy), 1.0 - 2.0 * (qy * qy + qz * qz));
        ez = 0;
    }
    constexpr double kDeg = 180.0 / 3.14159265358979323846;
    return {Repeat(float(ex * kDeg), 360.0f), Repeat(float(ey * kDeg), 360.0f), Repeat(float(ez * kDeg), 360.0f)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.normalized();
    if (f.sqrMagnitude() < 1e-8f) return identity();
    float yaw = std::atan2(f.x, f.z) * kRad2Deg;
    float pitch = -std::asin(std::clamp(f.y, -1.0f, 1.0f)) * kRad2Deg;
    (void)up;  // roll stays level: the game only looks with yaw and pitch
    return Euler(pitch, yaw, 0);
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    t = Clamp01(t);
    float cosom = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    if (cosom < 0) { b = {-b.x, -b.y, -b.z, -b.w}; cosom = -cosom; }
    float s0, s1;
    if (cosom > 0.9995f) {
        s0 = 1 - t; s1 = t;
    } else {
        float om = std::acos(cosom), so = std::sin(om);
        s0 = std::sin((1 - t) * om) / so;
        s1 = std::sin(t * om) / so;
    }
    Quaternion r{s0 * a.x + s1 * b.x, s0 * a.y + s1 * b.y, s0 * a.z + s1 * b.z, s0 * a.w + s1 * b.w};
    float n = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z + r.w * r.w);
    return {r.x / n, r.y / n, r.z / n, r.w / n};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    return 2.0f * std::acos(std::min(d, 1.0f)) * kRad2Deg;
}

}  // namespace engine
