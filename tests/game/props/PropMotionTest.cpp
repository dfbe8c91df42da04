// The props that move or follow every frame, at two frame rates: the
// turntable and the barrel turn by the second, the swaying spinner by the frame.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Engine.h"
#include "game/props/BarrelRotate.h"
#include "game/props/Rotate.h"
#include "game/props/Rotator.h"
#include "game/props/SetToAnyPosition.h"
#include "packages/touch/TouchInput.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// The yaw in 0..360 that `a` degrees stand for.
float PropYaw(float a) {
    // fmod keeps the sign of its first argument: -90 stays -90 here and becomes 270 on the next
    // line, while 450 is already 90.
    float y = std::fmod(a, 360.0f);
    return y < 0 ? y + 360 : y;
}

// The angle between two yaws, whichever way round.
float PropYawGap(float a, float b) {
    // The plain difference can go the long way round: for 359 and 1 it is 358, and taking the
    // smaller of that and 360 - 358 gives 2.
    float d = std::fabs(PropYaw(a) - PropYaw(b));
    return std::min(d, 360 - d);
}

class PropMotion : public testing::TestWithParam<int> {
protected:
    // The test parameter is the world's frame rate, so each TEST_P body runs once per rate.
    PropMotion() : w(engine::WorldOptions{1, GetParam()}) {}
    // Adding 0.5 before the cast rounds to the nearest frame; a product falling just short of 36
    // would otherwise be cut to 35.
    void Seconds(double s) { w.Step(int(s * w.framesPerSecond() + 0.5)); }
    engine::World w;
};

TEST_P(PropMotion, TheTurntableSpinsAHundredDegreesASecondAboutTheVertical) {
    GameObject* model = GameObject::Create("Soldier");
    model->transform()->setEulerAngles({10, 30, 0});
    model->AddComponent<game::Rotate>();
    // 36 frames at 30 a second or 72 at 60, and 120 degrees either way, so the yaw goes from 30 to
    // 150.
    Seconds(1.2);
    const Vector3 e = model->transform()->eulerAngles();
    EXPECT_NEAR(PropYawGap(e.y, 30 + 120), 0, 0.05f);
    EXPECT_NEAR(e.x, 10, 0.05f) << "its tilt is kept";
}

TEST_P(PropMotion, TheBarrelTurnsAboutItsLengthOnlyWhileFireIsHeld) {
    auto* controls = GameObject::Create("TouchControls")->AddComponent<touch::TouchInput>();
    GameObject* barrel = GameObject::Create("Barrel");
    barrel->AddComponent<game::BarrelRotate>()->speed = 90;
    Seconds(1);
    EXPECT_NEAR(barrel->transform()->localEulerAngles().z, 0, 1e-3f) << "not fired";
    controls->SetButton("Fire", true);
    Seconds(0.5);
    controls->SetButton("Fire", false);
    // Fire was down for half a second at 90 degrees a second, which makes 45; this further second
    // after release must add nothing.
    Seconds(1);
    EXPECT_NEAR(PropYaw(barrel->transform()->localEulerAngles().z), 45, 0.05f);
    const Vector3 forward = barrel->transform()->forward();
    EXPECT_NEAR(forward.z, 1, 1e-4f) << "the barrel still points where it pointed";
}

TEST_P(PropMotion, TheSwayingSpinnerAddsItsCurvePerFrameAndStandsUpright) {
    GameObject* sign = GameObject::Create("Sign");
    sign->transform()->setEulerAngles({20, 0, 15});
    auto* rotator = sign->AddComponent<game::Rotator>();
    // 0.5 degrees a frame at first, rising to 1 over the first second.
    rotator->curve = engine::AnimationCurve::Linear(0, 0.5f, 1, 1);
    // The speed multiplies the curve's value, so the first frame at 30 a second adds about 0.517 *
    // 2 = 1.03 degrees.
    rotator->speed = 2;
    const int frames = w.framesPerSecond() * 2;
    double expected = 0;
    // Starting at i = 1 matches a prop that moves its time on before it reads the curve.
    for (int i = 1; i <= frames; ++i)
        expected += rotator->curve.Evaluate(float(i) / float(w.framesPerSecond())) * rotator->speed;
    w.Step(frames);
    EXPECT_NEAR(rotator->time, 2, 1e-4);
    const Vector3 e = sign->transform()->eulerAngles();
    EXPECT_NEAR(PropYawGap(e.y, float(expected)), 0, 0.1f);
    // The starting tilts of 20 and 15 must be gone; the gap is used because an angle just under
    // zero may read as nearly 360.
    EXPECT_NEAR(PropYawGap(e.x, 0), 0, 1e-3f);
    EXPECT_NEAR(PropYawGap(e.z, 0), 0, 1e-3f);
}

TEST(PropMotionRates, TheSwayingSpinnerTurnsTwiceAsFarAtTwiceTheFrameRate) {
    float yaw[2];
    const int rates[2] = {30, 60};
    for (int i = 0; i < 2; ++i) {
        engine::World w(engine::WorldOptions{1, rates[i]});
        GameObject* sign = GameObject::Create("Sign");
        // The speed keeps its default, so the 30 and 60 degrees expected below also pin that
        // default at 1.
        sign->AddComponent<game::Rotator>()->curve = engine::AnimationCurve::Constant(1);
        w.Step(rates[i]);  // one second
        yaw[i] = sign->transform()->eulerAngles().y;
    }
    EXPECT_NEAR(yaw[0], 30, 0.05f);
    EXPECT_NEAR(yaw[1], 60, 0.05f);
}

TEST_P(PropMotion, AFollowerTakesItsTargetsPositionAndKeepsItsOwnRotation) {
    GameObject* target = GameObject::Create("Camera");
    GameObject* marker = GameObject::Create("Marker");
    marker->transform()->setEulerAngles({0, 45, 0});
    marker->AddComponent<game::SetToAnyPosition>()->SetPositionToObject = target->transform();
    target->transform()->setPosition({3, 1, -2});
    // The target's turn to 90 is there to show that only position is copied: the marker must stay
    // at 45.
    target->transform()->setEulerAngles({0, 90, 0});
    w.Step();
    EXPECT_EQ(marker->transform()->position(), (Vector3{3, 1, -2}));
    EXPECT_NEAR(marker->transform()->eulerAngles().y, 45, 1e-3f);
    marker->GetComponent<game::SetToAnyPosition>()->SetPositionToObject = nullptr;
    // The target moves away after it was let go, so a marker still following would end at 9, 9, 9.
    target->transform()->setPosition({9, 9, 9});
    w.Step();
    EXPECT_EQ(marker->transform()->position(), (Vector3{3, 1, -2})) << "with no target it stays";
}

INSTANTIATE_TEST_SUITE_P(FrameRates, PropMotion, testing::Values(30, 60),
                         [](const auto& info) { return std::to_string(info.param) + "fps"; });

}  // namespace
