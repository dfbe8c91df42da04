/*
 * Checks when coroutines run and what ends them. Runner's routines append to steps, often with the
 * frame number, and the tests start them, drive the world with Step and compare the list, so the
 * expected text fixes both order and frame. StartCoroutine runs the body to its first wait; later
 * parts run inside Step. The returned handles tell whether a routine still runs after a stop, a
 * deactivation, a destruction or an exception.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/Engine.h"

using namespace engine;
using ::testing::ElementsAre;

namespace {

class Runner : public Component {
public:
    std::vector<std::string> steps;

    Routine Scaled(double t) {
        steps.push_back("begin");
        co_await WaitForSeconds(t);
        steps.push_back("scaled@" + std::to_string(Time::frameCount()));
    }
    Routine Real(double t) {
        co_await WaitForSecondsRealtime(t);
        steps.push_back("real@" + std::to_string(Time::frameCount()));
    }
    Routine Frames(int n) {
        for (int i = 0; i < n; ++i) {
            steps.push_back("frame" + std::to_string(Time::frameCount()));
            co_await NextFrame();
        }
    }
    // The pointer is read again in later frames, so the flag has to live until the routine ends.
    Routine Until(bool* flag) {
        co_await WaitUntil([flag] { return *flag; });
        steps.push_back("until@" + std::to_string(Time::frameCount()));
    }
    Routine Outer() {
        steps.push_back("outer");
        StartCoroutine(Inner());
        steps.push_back("outer after inner");
        co_await NextFrame();
    }
    Routine Inner() {
        steps.push_back("inner");
        co_await NextFrame();
        steps.push_back("inner resumed");
    }
    // Ending a routine can't cut off code that is already executing: the body goes on to its next
    // co_await and is not resumed from there.
    Routine DeactivateSelf() {
        steps.push_back("before");
        gameObject()->SetActive(false);
        steps.push_back("rest of the step");
        co_await NextFrame();
        steps.push_back("never");
    }
    Routine Throws() {
        co_await NextFrame();
        throw MissingReferenceError("gone");
    }
};

struct RoutineTest : ::testing::Test {
    World w;
    // Create is given no world, so w has to exist first; members are initialised in declaration
    // order.
    Runner* r = GameObject::Create("R")->AddComponent<Runner>();
};

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWait) {
    r->StartCoroutine(r->Scaled(1));
    EXPECT_THAT(r->steps, ElementsAre("begin"));
}

// At 60 ticks a second 0.2 s is 12 frames. The realtime wait ends in frame 12 of the paused 30;
// the scaled one still needs all 12 after the pause, so it ends in frame 30 + 12 = 42.
TEST_F(RoutineTest, WaitForSecondsStopsAtTimeScaleZeroAndRealtimeKeepsRunning) {
    Coroutine scaled = r->StartCoroutine(r->Scaled(0.2));
    r->StartCoroutine(r->Real(0.2));
    w.SetTimeScale(0);
    w.Step(30);
    EXPECT_THAT(r->steps, ElementsAre("begin", "real@12"));
    EXPECT_TRUE(scaled.running());
    w.SetTimeScale(1);
    w.Step(12);
    EXPECT_THAT(r->steps, ElementsAre("begin", "real@12", "scaled@42"));
    EXPECT_FALSE(scaled.running());
}

// The first entry is written before any step, hence frame0. The flag turns true after frame 4 and
// is polled in the next, hence until@5.
TEST_F(RoutineTest, NextFrameAndWaitUntil) {
    bool flag = false;
    r->StartCoroutine(r->Frames(3));
    r->StartCoroutine(r->Until(&flag));
    w.Step(4);
    flag = true;
    w.Step();
    EXPECT_THAT(r->steps, ElementsAre("frame0", "frame1", "frame2", "until@5"));
}

TEST_F(RoutineTest, StartedFromARoutineRunsAtOnceToItsFirstWait) {
    r->StartCoroutine(r->Outer());
    EXPECT_THAT(r->steps, ElementsAre("outer", "inner", "outer after inner"));
    w.Step();
    EXPECT_THAT(r->steps, ElementsAre("outer", "inner", "outer after inner", "inner resumed"));
}

TEST_F(RoutineTest, DeactivationEndsRoutinesAndReactivationDoesNotResumeThem) {
    Coroutine c = r->StartCoroutine(r->Frames(100));
    w.Step(2);
    r->gameObject()->SetActive(false);
    EXPECT_FALSE(c.running());
    r->gameObject()->SetActive(true);
    w.Step(5);
    EXPECT_THAT(r->steps, ElementsAre("frame0", "frame1", "frame2"));
}

TEST_F(RoutineTest, ARoutineThatDeactivatesItsOwnObjectEndsAtItsNextWait) {
    Coroutine c = r->StartCoroutine(r->DeactivateSelf());
    // The routine is already over when StartCoroutine returns, since the start itself ran the body
    // through SetActive(false).
    EXPECT_FALSE(c.running());
    r->gameObject()->SetActive(true);
    w.Step(3);
    EXPECT_THAT(r->steps, ElementsAre("before", "rest of the step"));
}

TEST_F(RoutineTest, DestructionEndsRoutines) {
    Coroutine c = r->StartCoroutine(r->Frames(100));
    Destroy(r->gameObject());
    EXPECT_FALSE(c.running());
    w.Step(3);
}

TEST_F(RoutineTest, DisablingTheComponentAloneKeepsItsRoutines) {
    Coroutine c = r->StartCoroutine(r->Frames(3));
    r->setEnabled(false);
    w.Step(3);
    EXPECT_THAT(r->steps, ElementsAre("frame0", "frame1", "frame2"));
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefusedWithALogLine) {
    r->gameObject()->SetActive(false);
    Coroutine c = r->StartCoroutine(r->Frames(3));
    EXPECT_FALSE(c);
    EXPECT_FALSE(c.running());
    // Calling Frames(3) already created the routine, yet steps is empty: a body does not begin
    // until StartCoroutine accepts it.
    EXPECT_TRUE(r->steps.empty());
    EXPECT_TRUE(w.log().Contains("inactive"));
}

TEST_F(RoutineTest, StopCoroutineAndStopAll) {
    Coroutine a = r->StartCoroutine(r->Frames(10));
    Coroutine b = r->StartCoroutine(r->Scaled(5));
    r->StopCoroutine(a);
    EXPECT_FALSE(a.running());
    EXPECT_TRUE(b.running());
    r->StopAllCoroutines();
    EXPECT_FALSE(b.running());
    w.Step(3);
    EXPECT_THAT(r->steps, ElementsAre("frame0", "begin"));
}

TEST_F(RoutineTest, HandlesTellTheTruthWhileFinishedRoutinesMakeRoomForNewOnes) {
    Coroutine first = r->StartCoroutine(r->Frames(1));
    Coroutine copy = first;
    w.Step(2);
    ASSERT_FALSE(first.running());
    // Many starts and ends later, reusing what the first one had, its handles still say it ended.
    std::vector<Coroutine> later;
    // Frames(2) ends in the second step after its start. Each pass makes one step, so at the end
    // the newest routine has been resumed once and still runs, while the earlier ones are over.
    for (int i = 0; i < 20; ++i) {
        later.push_back(r->StartCoroutine(r->Frames(2)));
        w.Step();
    }
    EXPECT_FALSE(first.running());
    EXPECT_FALSE(copy.running());
    EXPECT_TRUE(later.back().running());
    EXPECT_FALSE(later.front().running());
    r->StopCoroutine(first);  // stopping an ended one touches nothing else
    EXPECT_TRUE(later.back().running());
    EXPECT_FALSE(later.back() == first);
}

TEST_F(RoutineTest, AnExceptionEndsTheRoutineAndIsLogged) {
    Coroutine c = r->StartCoroutine(r->Throws());
    w.Step();
    EXPECT_FALSE(c.running());
    EXPECT_EQ(w.log().Count(LogLevel::Error), 1);
    EXPECT_THAT(w.log().lines().back().text, ::testing::HasSubstr("routine"));
}

// A wait whose own predicate ends the routine: by switching the owner off or by stopping it.
class SelfEnding : public Component {
public:
    bool viaDeactivation = false;
    // Set after StartCoroutine returns, so the predicate must not be polled during the start; the
    // ASSERT_TRUE in the test holds because the first poll comes in a step.
    Coroutine self;
    int resumed = 0;
    Routine Wait() {
        co_await WaitUntil([this] {
            if (viaDeactivation) gameObject()->SetActive(false);
            else StopCoroutine(self);
            // True asks for a resume although the routine has just been ended, so the scheduler
            // must look again after the call; resumed stays 0 if it does.
            return true;
        });
        ++resumed;
    }
};

TEST(WaitUntil, APredicateThatEndsItsOwnRoutineEndsItCleanly) {
    for (bool viaDeactivation : {true, false}) {
        SCOPED_TRACE(viaDeactivation ? "deactivates its owner" : "stops its own routine");
        World w;
        auto* c = GameObject::Create("S")->AddComponent<SelfEnding>();
        c->viaDeactivation = viaDeactivation;
        c->self = c->StartCoroutine(c->Wait());
        ASSERT_TRUE(c->self.running());
        w.Step(3);
        EXPECT_FALSE(c->self.running());
        EXPECT_EQ(c->resumed, 0);
        EXPECT_EQ(w.scheduler().runningRoutines(), 0u);
        EXPECT_EQ(w.log().Count(LogLevel::Error), 0);
    }
}

}  // namespace
