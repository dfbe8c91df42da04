/*
 * Checks the world's clocks and the calls scheduled with Invoke. A step is one tick of 1/60 s;
 * scaled time moves by that tick times the time scale, while unscaled time ignores the scale. Each
 * test builds its own World, moves time by whole steps and looks at clock values, at counters or
 * at the frame numbers that callbacks recorded.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "engine/Engine.h"

using namespace engine;
using ::testing::ElementsAre;

namespace {

TEST(Clocks, AreWholeTicksOfOneSixtiethSecond) {
    World w;
    EXPECT_EQ(Time::time(), 0.0);
    w.Step(12);
    EXPECT_EQ(Time::time(), 0.2);  // exactly, from the tick count
    EXPECT_EQ(Time::unscaledTime(), 0.2);
    EXPECT_EQ(Time::frameCount(), 12);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 60);
    EXPECT_FLOAT_EQ(Time::smoothDeltaTime(), Time::deltaTime());
}

TEST(Clocks, TimeScaleStopsScaledTimeButNotRealTime) {
    World w;
    w.Step(6);
    Time::SetTimeScale(0);
    w.Step(60);
    EXPECT_EQ(Time::time(), 0.1);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_DOUBLE_EQ(Time::unscaledTime(), 66.0 / 60);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f / 60);
    Time::SetTimeScale(0.5f);
    // Twelve ticks at half speed add 6/60 to the 0.1 reached before the pause, giving 0.2.
    w.Step(12);
    EXPECT_DOUBLE_EQ(Time::time(), 0.2);
}

class Physics : public Component {
public:
    int fixed = 0;
    void FixedUpdate() override { ++fixed; }
};

TEST(Clocks, OnePhysicsStepPerFrameOnlyWhileTimeRuns) {
    World w;
    auto* p = GameObject::Create("P")->AddComponent<Physics>();
    w.Step(3);
    EXPECT_EQ(p->fixed, 3);
    w.SetTimeScale(0);
    w.Step(3);
    EXPECT_EQ(p->fixed, 3);
}

class Caller : public Component {};

TEST(Invoke, FiresInTheFirstStepWhoseClockHasAdvancedByTheDelay) {
    World w;
    auto* c = GameObject::Create("C")->AddComponent<Caller>();
    std::vector<long> frames;
    c->Invoke("go", 0.2, [&] { frames.push_back(Time::frameCount()); });
    EXPECT_TRUE(c->IsInvoking("go"));
    // 0.2 s is 12 ticks: eleven steps reach 11/60 and nothing fires; the twelfth makes the call
    // due, and its name no longer counts as pending.
    w.Step(11);
    EXPECT_TRUE(frames.empty());
    w.Step();
    EXPECT_THAT(frames, ElementsAre(12));
    EXPECT_FALSE(c->IsInvoking("go"));
}

TEST(Invoke, TwiceUnderOneNameSchedulesTwoAndCancelEndsBoth) {
    World w;
    auto* c = GameObject::Create("C")->AddComponent<Caller>();
    int a = 0, b = 0;
    c->Invoke("hide", 0.1, [&] { ++a; });
    c->Invoke("hide", 0.2, [&] { ++a; });
    c->Invoke("other", 0.1, [&] { ++b; });
    c->CancelInvoke("hide");
    EXPECT_FALSE(c->IsInvoking("hide"));
    w.Step(30);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    // The cancel covers calls pending at that moment; the same name can be scheduled again, and
    // two calls due in the same step both fire.
    c->Invoke("hide", 0.1, [&] { ++a; });
    c->Invoke("hide", 0.1, [&] { ++a; });
    w.Step(6);
    EXPECT_EQ(a, 2);
}

TEST(Invoke, RunsInScaledTimeAndGoesOnWhileInactive) {
    World w;
    auto* c = GameObject::Create("C")->AddComponent<Caller>();
    int n = 0;
    c->Invoke("x", 0.1, [&] { ++n; });
    // An inactive owner does not hold the call back, unlike a routine, which deactivation ends.
    // The scaled clock does: 60 paused steps add nothing, then 6 steps make 0.1 s.
    c->gameObject()->SetActive(false);
    w.SetTimeScale(0);
    w.Step(60);
    EXPECT_EQ(n, 0);
    w.SetTimeScale(1);
    w.Step(6);
    EXPECT_EQ(n, 1);
}

TEST(Invoke, RepeatingFiresAtFirstThenEveryRateUntilCancelled) {
    World w;
    auto* c = GameObject::Create("C")->AddComponent<Caller>();
    std::vector<long> frames;
    c->InvokeRepeating("tick", 0.5, 0.25, [&] { frames.push_back(Time::frameCount()); });
    w.Step(60);
    // The first call is due at frame 0.5 * 60 = 30 and the next ones 0.25 * 60 = 15 frames apart.
    EXPECT_THAT(frames, ElementsAre(30, 45, 60));
    c->CancelInvoke("tick");
    w.Step(60);
    EXPECT_EQ(frames.size(), 3u);
}

TEST(Invoke, ACallScheduledFromACallWaitsForTheNextStep) {
    World w;
    auto* c = GameObject::Create("C")->AddComponent<Caller>();
    std::vector<long> frames;
    // A delay of 0 still means the next step, so a fires in frame 1. The b it schedules must not
    // join the pass already under way and fires in frame 2.
    c->Invoke("a", 0, [&] {
        frames.push_back(Time::frameCount());
        c->Invoke("b", 0, [&] { frames.push_back(Time::frameCount()); });
    });
    w.Step(2);
    EXPECT_THAT(frames, ElementsAre(1, 2));
}

TEST(Invoke, AnExceptionIsLoggedAndOtherCallsStillFire) {
    World w;
    auto* c = GameObject::Create("C")->AddComponent<Caller>();
    int n = 0;
    // Scheduled first, so its exception would keep the second call from running if it got out of
    // the pass.
    c->Invoke("bad", 0, [] { throw MissingReferenceError("gone"); });
    c->Invoke("good", 0, [&] { ++n; });
    w.Step();
    EXPECT_EQ(n, 1);
    EXPECT_EQ(w.log().Count(LogLevel::Error), 1);
    EXPECT_THAT(w.log().lines().back().text, ::testing::HasSubstr("Invoke(bad)"));
}

// Pauses the game in one frame and resumes it in the next, from its Update.
class Pauser : public Component {
public:
    // Each update flips the scale, but the running frame keeps its step: frame 1 runs at scale 1,
    // frame 2 at 0, frame 3 at 1 again.
    void Update() override { Time::SetTimeScale(Time::timeScale() > 0 ? 0.0f : 1.0f); }
};

// A count-down as the game writes it, reading the step after the pauser has run.
class Countdown : public Component {
public:
    double elapsed = 0;
    std::vector<float> smooth;
    void Update() override {
        elapsed += Time::deltaTime();
        smooth.push_back(Time::smoothDeltaTime() - Time::deltaTime());
    }
};

TEST(Clocks, TheFramesStepIsFixedAtItsStartAndAScaleChangeCountsFromTheNextFrame) {
    World w;
    GameObject::Create("Pauser")->AddComponent<Pauser>();
    auto* c = GameObject::Create("Countdown")->AddComponent<Countdown>();
    w.Step(9);  // runs, pauses, resumes, …
    EXPECT_NEAR(c->elapsed, Time::time(), 1e-6);  // a pause used to cost 1/60 s
    EXPECT_EQ(Time::time(), 5.0 / 60);  // frames 1, 3, 5, 7, 9 ran at scale 1
}

TEST(Clocks, SmoothDeltaTimeIsTheFixedStepEvenRightAfterAPauseOrAResume) {
    World w;
    GameObject::Create("Pauser")->AddComponent<Pauser>();
    auto* c = GameObject::Create("Countdown")->AddComponent<Countdown>();
    w.Step(8);
    EXPECT_THAT(c->smooth, ::testing::Each(0.0f));
}

TEST(Invoke, ACallWithLargeCapturesRunsAsWellAsASmallOne) {
    World w;
    auto* c = GameObject::Create("C")->AddComponent<Caller>();
    std::array<int, 64> big{};
    big[63] = 7;
    int sum = 0;
    // big is copied into the closure, 64 ints in all, while the other call holds a std::function;
    // both must run whatever their size, so 7 + 100 = 107.
    c->Invoke("big", 0, [big, &sum] { sum += big[63]; });
    std::function<void()> wrapped = [&sum] { sum += 100; };
    c->Invoke("wrapped", 0, wrapped);
    w.Step();
    EXPECT_EQ(sum, 107);
}

}  // namespace
