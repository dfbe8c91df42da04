/*
 * Checks the easing curves by themselves, then the tweens that use them. A static Tweener call
 * starts a tween on an object and returns it, so that options such as ease, delay or looping can
 * be chained on before the first frame. Values change as the world is stepped, so the tests start
 * a tween, advance by a known time and compare with the value worked out by hand.
 */
#include "packages/tween/Tweener.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/Engine.h"

namespace {

using engine::Vector3;
using tween::Ease;
using tween::Tweener;

// Allows for float rounding on the way. End values are mostly compared more strictly, because a
// finished tween has to land on its target.
constexpr float kTol = 1e-4f;

// Steps whole frames of 1/60 s until `seconds` have passed.
void Advance(engine::World& w, double seconds) { w.Step(int(std::lround(seconds * 60))); }

void ExpectNear(Vector3 got, Vector3 want) {
    EXPECT_NEAR(got.x, want.x, kTol);
    EXPECT_NEAR(got.y, want.y, kTol);
    EXPECT_NEAR(got.z, want.z, kTol);
}

// One point on a curve: at progress `t` the eased fraction should be `want`, which may lie outside
// 0..1 for a back curve.
struct EaseCase {
    Ease ease;
    float t;
    float want;
};

class EaseCurve : public testing::TestWithParam<EaseCase> {};

TEST_P(EaseCurve, ValueAtKnownPoint) {
    const EaseCase& c = GetParam();
    EXPECT_NEAR(tween::Evaluate(c.ease, c.t), c.want, 1e-5f);
}

// The back curve is point-symmetric about its middle, so the value at 0.75 is 1 minus the value at
// 0.25: 1 + 0.0996818 = 1.0996818.
INSTANTIATE_TEST_SUITE_P(
    Curves, EaseCurve,
    testing::Values(EaseCase{Ease::Linear, 0.0f, 0.0f}, EaseCase{Ease::Linear, 0.3f, 0.3f},
                    EaseCase{Ease::Linear, 1.0f, 1.0f},
                    // The back curve first pulls about 10 % the wrong way, then overshoots as much.
                    EaseCase{Ease::EaseInOutBack, 0.0f, 0.0f}, EaseCase{Ease::EaseInOutBack, 0.25f, -0.0996818f},
                    EaseCase{Ease::EaseInOutBack, 0.5f, 0.5f}, EaseCase{Ease::EaseInOutBack, 0.75f, 1.0996818f},
                    EaseCase{Ease::EaseInOutBack, 1.0f, 1.0f},
                    // Progress outside 0..1 is held at the ends.
                    EaseCase{Ease::EaseInOutBack, -0.5f, 0.0f}, EaseCase{Ease::EaseInOutBack, 1.5f, 1.0f}),
    [](const testing::TestParamInfo<EaseCase>& info) {
        // Whatever is not Linear is named EaseInOutBack, so a further curve needs a branch here.
        // The index keeps names unique, as several cases share one ease.
        std::string name = info.param.ease == Ease::Linear ? "Linear" : "EaseInOutBack";
        return name + "_" + std::to_string(info.index);
    });

class TweenerTest : public testing::Test {
protected:
    // Declared before `obj`: members are initialised in order, and the object needs a current
    // world to be created in.
    engine::World w;
    engine::GameObject* obj = engine::GameObject::Create("Card");
};

TEST_F(TweenerTest, LinearMoveIsAtItsFractionAndEndsExactlyAtTheTarget) {
    int completed = 0;
    Tweener::Move(obj, {10, 0, -4}, 1.0f).setOnComplete([&] { ++completed; });

    Advance(w, 0.25);
    ExpectNear(obj->transform()->position(), {2.5f, 0, -1});
    Advance(w, 0.5);
    ExpectNear(obj->transform()->position(), {7.5f, 0, -3});
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(Tweener::IsTweening(obj));

    Advance(w, 0.25);
    // Compared exactly, so the last frame has to give the target itself and not a sum with
    // rounding left in it.
    EXPECT_EQ(obj->transform()->position(), Vector3(10, 0, -4));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(Tweener::IsTweening(obj));

    // Another second after the end shows that a finished tween neither calls back again nor moves
    // the object.
    Advance(w, 1.0);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(obj->transform()->position(), Vector3(10, 0, -4));
}

TEST_F(TweenerTest, EaseInOutBackMovePullsBackBeforeItGoes) {
    Tweener::Move(obj, {10, 0, 0}, 1.0f).setEase(Ease::EaseInOutBack);
    Advance(w, 0.25);
    // The eased fraction is applied unclamped: 10 * -0.0996818 = -0.996818, behind the start, and
    // later 10 * 1.0996818 = 10.996818, past the target.
    EXPECT_NEAR(obj->transform()->position().x, -0.996818f, kTol);
    Advance(w, 0.5);
    EXPECT_NEAR(obj->transform()->position().x, 10.996818f, kTol);
    Advance(w, 0.25);
    EXPECT_FLOAT_EQ(obj->transform()->position().x, 10);
}

TEST_F(TweenerTest, MoveIsInWorldSpaceAndMoveLocalInTheParentsSpace) {
    auto* parent = engine::GameObject::Create("Panel");
    parent->transform()->localPosition = {100, 0, 0};
    auto* a = engine::GameObject::Create("A", parent);
    auto* b = engine::GameObject::Create("B", parent);
    Tweener::Move(a, {10, 0, 0}, 0.5f);
    Tweener::MoveLocal(b, {10, 0, 0}, 0.5f);
    Advance(w, 0.5);
    // The same numbers mean different places: `a` ends at world x 10, which is -90 inside the
    // parent, while `b` ends at local 10, which is 100 + 10 = 110 in the world.
    ExpectNear(a->transform()->position(), {10, 0, 0});
    ExpectNear(b->transform()->position(), {110, 0, 0});
}

TEST_F(TweenerTest, PingPongScaleReversesAtEachEndAndNeverCompletes) {
    bool completed = false;
    obj->transform()->localScale = Vector3::one();
    Tweener::Scale(obj, {1.2f, 1.2f, 1.2f}, 0.5f).setLoopPingPong().setOnComplete([&] { completed = true; });

    // (seconds since the start, scale): out on even half-seconds, back on odd ones.
    const std::pair<double, float> timeline[] = {{0.25, 1.1f}, {0.5, 1.2f}, {0.75, 1.1f}, {1.0, 1.0f},
                                                 {1.25, 1.1f}, {1.5, 1.2f}, {1.75, 1.1f}};
    double now = 0;
    for (auto [at, want] : timeline) {
        Advance(w, at - now);
        now = at;
        EXPECT_NEAR(obj->transform()->localScale.x, want, kTol) << "at " << at << " s";
    }
    // Direction just after the far end: shrinking; just after the near end: growing.
    Advance(w, 1.5 - now + 0.1);  // 1.6 s
    float a = obj->transform()->localScale.x;
    Advance(w, 0.05);
    EXPECT_LT(obj->transform()->localScale.x, a);
    Advance(w, 0.4);  // 2.05 s
    a = obj->transform()->localScale.x;
    Advance(w, 0.05);
    EXPECT_GT(obj->transform()->localScale.x, a);

    // Ten more seconds are twenty more half-second legs; without a count the loop keeps running
    // and the callback stays silent.
    Advance(w, 10);
    EXPECT_TRUE(Tweener::IsTweening(obj));
    EXPECT_FALSE(completed);
}

TEST_F(TweenerTest, CountedPingPongEndsBackAtTheStart) {
    int completed = 0;
    // The count is in round trips, not legs: 2 trips of 2 legs at 0.5 s take 2 s. After 1.5 s the
    // object is therefore at the far end, with the last leg to go.
    Tweener::Move(obj, {4, 0, 0}, 0.5f).setLoopPingPong(2).setOnComplete([&] { ++completed; });
    Advance(w, 1.5);
    EXPECT_NEAR(obj->transform()->position().x, 4, kTol);  // out, back, out
    EXPECT_EQ(completed, 0);
    Advance(w, 0.5);
    EXPECT_EQ(obj->transform()->position().x, 0);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(Tweener::IsTweening(obj));
}

TEST_F(TweenerTest, CancelStopsWhereItIsWithoutCompleting) {
    bool completed = false;
    // The setters return the tween by reference, so its address can be taken at the end of the
    // chain. The Ref then tells whether that tween still exists.
    engine::Ref<tween::Tween> t = &Tweener::Move(obj, {10, 0, 0}, 1.0f).setOnComplete([&] { completed = true; });
    Advance(w, 0.5);
    t->Cancel();
    EXPECT_FALSE(t);  // a cancelled tween is gone
    Advance(w, 1.0);
    // Half of the way to 10 was done when it was cancelled, and the object is left there, neither
    // sent back nor jumped to the end.
    EXPECT_NEAR(obj->transform()->position().x, 5, kTol);
    EXPECT_FALSE(completed);
}

TEST_F(TweenerTest, CancellingAnObjectStopsAllItsTweensAndLeavesOthers) {
    auto* other = engine::GameObject::Create("Other");
    Tweener::Move(obj, {10, 0, 0}, 1.0f);
    Tweener::Scale(obj, {3, 3, 3}, 1.0f);
    Tweener::Move(other, {10, 0, 0}, 1.0f);
    Advance(w, 0.5);
    Tweener::Cancel(obj);
    Tweener::Cancel(nullptr);  // a missing object is nothing to cancel
    Advance(w, 0.5);
    // Both tweens stop at their halfway values: position 0 to 10 gives 5, scale 1 to 3 gives 2.
    EXPECT_NEAR(obj->transform()->position().x, 5, kTol);
    EXPECT_NEAR(obj->transform()->localScale.x, 2, kTol);
    EXPECT_FLOAT_EQ(other->transform()->position().x, 10);
}

TEST_F(TweenerTest, DelayWaitsAndTheStartIsReadWhenItEnds) {
    Tweener::Move(obj, {10, 0, 0}, 1.0f).setDelay(0.5f);
    Advance(w, 0.25);
    obj->transform()->setPosition({2, 0, 0});  // moved by something else during the delay
    Advance(w, 0.25);
    // The tween does not write during its delay, so the position set from outside survives.
    EXPECT_NEAR(obj->transform()->position().x, 2, kTol);
    Advance(w, 0.5);
    // Half of the way from 2 to 10 is 6. A start read at the call would have given 5.
    EXPECT_NEAR(obj->transform()->position().x, 6, kTol);
}

TEST_F(TweenerTest, PausedGameHoldsScaledTweensAndRunsRealTimeOnes) {
    auto* popup = engine::GameObject::Create("Popup");
    Tweener::Move(obj, {10, 0, 0}, 1.0f);
    Tweener::Move(popup, {10, 0, 0}, 1.0f).setIgnoreTimeScale();
    // Set after both tweens have started: the scale acts on running tweens, not just on those
    // begun later.
    w.SetTimeScale(0);
    Advance(w, 0.5);
    EXPECT_FLOAT_EQ(obj->transform()->position().x, 0);
    EXPECT_NEAR(popup->transform()->position().x, 5, kTol);
}

TEST_F(TweenerTest, FillAnimatesTheImageFromItsCurrentAmount) {
    auto* bar = obj->AddComponent<engine::Image>();
    bar->setFillAmount(0.2f);
    Tweener::Fill(bar, 0.8f, 1.0f);
    Advance(w, 0.5);
    // Halfway from 0.2 to 0.8; a fill that started at 0 would read 0.4 here.
    EXPECT_NEAR(bar->fillAmount(), 0.5f, kTol);
    Advance(w, 0.5);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.8f);
}

TEST_F(TweenerTest, LookAtTurnsTowardsThePointAsItWasAtTheCall) {
    Vector3 target{10, 0, 0};  // a quarter turn to the right of +z
    Tweener::LookAt(obj, target, 0.3f);
    target = {-10, 0, 0};  // moving the target later changes nothing
    Advance(w, 0.15);
    // 0.15 s is 9 of the 18 frames, so half of the 90 degree turn is done.
    EXPECT_NEAR(obj->transform()->eulerAngles().y, 45, 0.01f);
    Advance(w, 0.15);
    ExpectNear(obj->transform()->forward(), {1, 0, 0});
    EXPECT_FALSE(Tweener::IsTweening(obj));
}

TEST_F(TweenerTest, MissingTargetIsAMissingReference) {
    engine::Ref<engine::GameObject> gone;
    // The error comes from the call itself, with no frame stepped, unlike cancelling on a missing
    // object, which is accepted.
    EXPECT_THROW(Tweener::Move(gone, {1, 0, 0}, 1), engine::MissingReferenceError);
    EXPECT_THROW(Tweener::Fill(engine::Ref<engine::Image>(), 1, 1), engine::MissingReferenceError);
}

}  // namespace
