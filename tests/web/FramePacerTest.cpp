#include "web/core/FramePacer.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

constexpr double kTick = web::FramePacer::kTickMs;

struct PacerCase {
    const char* name;
    std::vector<double> times;  // successive performance.now() values
    std::vector<int> ticks;     // what each call runs
};

class FramePacerTable : public testing::TestWithParam<PacerCase> {};

TEST_P(FramePacerTable, RunsTheWholeTicksOwed) {
    web::FramePacer pacer;
    const PacerCase& c = GetParam();
    for (size_t i = 0; i < c.times.size(); ++i) EXPECT_EQ(pacer.Due(c.times[i]), c.ticks[i]) << "call " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Pacing, FramePacerTable,
    testing::Values(
        // 60 Hz frames: one tick each; the first call runs one whatever the time.
        PacerCase{"Steady", {5000, 5000 + kTick, 5000 + 2 * kTick, 5000 + 3 * kTick}, {1, 1, 1, 1}},
        // 120 Hz frames: a tick every other frame, none lost.
        PacerCase{"FastDisplay", {0, kTick / 2, kTick, 1.5 * kTick, 2 * kTick}, {1, 0, 1, 0, 1}},
        // A 30 Hz display catches up two a frame.
        PacerCase{"CatchUp", {0, 2 * kTick, 4 * kTick}, {1, 2, 2}},
        // Leftover time is kept: 1.5 ticks then 1.5 ticks make three.
        PacerCase{"Remainder", {0, 1.5 * kTick, 3 * kTick}, {1, 1, 2}},
        // Exactly the cap, and past it: at most four, the rest dropped.
        PacerCase{"Cap", {0, 4 * kTick, 10 * kTick}, {1, 4, 4}},
        // A hidden tab back after a minute: four, then the steady pace from there.
        PacerCase{"HugeGap", {0, 60000, 60000 + kTick, 60000 + 2.5 * kTick}, {1, 4, 1, 1}},
        // A clock that went back runs nothing and counts again from there.
        PacerCase{"Backwards", {1000, 500, 500 + kTick, 500 + 2 * kTick}, {1, 0, 1, 1}}),
    [](const testing::TestParamInfo<PacerCase>& info) { return info.param.name; });

TEST(FramePacer, TimesThatAreNoNumberRunNothingAndLoseNothing) {
    web::FramePacer pacer;
    EXPECT_EQ(pacer.Due(std::numeric_limits<double>::quiet_NaN()), 0);  // not even the first tick
    EXPECT_EQ(pacer.Due(0), 1);
    EXPECT_EQ(pacer.Due(std::numeric_limits<double>::infinity()), 0);
    EXPECT_EQ(pacer.Due(2 * kTick), 2);
}

}  // namespace
