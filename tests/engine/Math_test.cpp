/*
 * Turns pairs of pitch and yaw into a quaternion, reads the Euler angles back and expects each to
 * agree within a thousandth of a degree, straight up and down included.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/Math.h"

using namespace engine;

namespace {

struct EulerCase {
    float pitch, yaw;
};

class EulerAngles : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerAngles, ReadBackWhatWasSetUpToTheVerticals) {
    const EulerCase& p = GetParam();
    Vector3 e = Quaternion::Euler(p.pitch, p.yaw, 0).eulerAngles();
    // The difference is wrapped, so angles a whole turn apart count as equal: 300 read back for
    // -60 gives Repeat(540, 360) - 180 = 0.
    auto angle = [](float a, float b) { return std::fabs(Repeat(a - b + 180.0f, 360.0f) - 180.0f); };
    EXPECT_LT(angle(e.x, p.pitch), 1e-3f) << e.x;
    // Looking straight up or down, yaw and roll are one turn: only their sum is fixed.
    EXPECT_LT(angle(e.y + (std::fabs(std::fabs(p.pitch) - 90) < 1e-3f ? e.z : 0), p.yaw), 1e-3f) << e.y;
}

INSTANTIATE_TEST_SUITE_P(Pitch, EulerAngles,
                         ::testing::Values(EulerCase{0, 0}, EulerCase{30, 45}, EulerCase{-60, 200}, EulerCase{89.5f, 10},
                                           EulerCase{90, 0}, EulerCase{90, 30}, EulerCase{-90, 0},
                                           EulerCase{-89.9f, 300}),
                         [](const auto& info) {
                             // GoogleTest allows no sign or point in a test name, so 89.5 becomes
                             // 895.
                             auto n = [](float v) { return (v < 0 ? "minus" : "") + std::to_string(int(std::fabs(v) * 10)); };
                             return "pitch" + n(info.param.pitch) + "yaw" + n(info.param.yaw);
                         });

}  // namespace
