// Curves: keys held outside their span, straight lines where the slopes
// match, eased segments with flat tangents; and the effects stream of random
// draws, which never moves the game's own.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/AnimationCurve.h"
#include "engine/Random.h"
#include "engine/World.h"

namespace {

using engine::AnimationCurve;
using engine::Keyframe;

TEST(AnimationCurve, ValuesAtAndBetweenKeys) {
    const AnimationCurve line = AnimationCurve::Linear(1, 2, 3, 6);
    // Flat (0 tangents) from 0 to 1 over one second: the smooth step 3s² - 2s³.
    const AnimationCurve ease({{1, 1, 0, 0}, {0, 0, 0, 0}});  // out of order on purpose
    const struct {
        const AnimationCurve& curve;
        float t, value;
    } cases[] = {
        {line, -5, 2},   {line, 1, 2},      {line, 2, 4},     {line, 2.5f, 5},  {line, 3, 6}, {line, 9, 6},
        {ease, 0, 0},    {ease, 0.25f, 0.15625f}, {ease, 0.5f, 0.5f}, {ease, 1, 1}, {ease, 2, 1},
        {AnimationCurve::Constant(7), 100, 7},     {AnimationCurve(), 3, 0},
    };
    for (const auto& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.t), c.value, 1e-5f) << "at " << c.t;
    EXPECT_EQ(ease.keys().front().time, 0) << "kept sorted";
}

TEST(AnimationCurve, ThreeKeysFollowEachSegmentAndOddTimesStayFinite) {
    const AnimationCurve tri({{0, 0, 0, 1}, {1, 1, 1, -1}, {2, 0, -1, 0}});
    EXPECT_NEAR(tri.Evaluate(0.5f), 0.5f, 1e-5f);
    EXPECT_NEAR(tri.Evaluate(1.5f), 0.5f, 1e-5f);
    // Two keys at one time: the later one holds from there.
    const AnimationCurve step({{0, 0, 0, 0}, {1, 0, 0, 0}, {1, 5, 0, 0}});
    EXPECT_NEAR(step.Evaluate(1), 5, 1e-5f);
    EXPECT_NEAR(step.Evaluate(0.5f), 0, 1e-5f);
    for (float t : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                    -std::numeric_limits<float>::infinity()})
        EXPECT_TRUE(std::isfinite(tri.Evaluate(t)));
}

TEST(EffectsRandom, DrawsOfTheEffectsStreamLeaveTheGamesDrawsAsTheyWere) {
    engine::World plain(engine::WorldOptions{42});
    const int a = engine::Random::Range(0, 1'000'000);
    const int b = engine::Random::Range(0, 1'000'000);

    engine::World decorated(engine::WorldOptions{42});
    for (int i = 0; i < 50; ++i) (void)engine::Random::EffectRange(0, 8);
    EXPECT_EQ(engine::Random::Range(0, 1'000'000), a);
    (void)engine::Random::EffectRange(0, 8);
    EXPECT_EQ(engine::Random::Range(0, 1'000'000), b);

    // Seeded like the game: the same seed draws the same effects.
    engine::World again(engine::WorldOptions{42});
    int first[5], second[5];
    for (int& v : first) v = engine::Random::EffectRange(0, 1000);
    engine::Random::InitState(42);
    for (int& v : second) v = engine::Random::EffectRange(0, 1000);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(first[i], second[i]);
}

}  // namespace
