#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Recorder.h"

using namespace engine;
using enginetest::Journal;
using enginetest::Recorder;
using ::testing::ElementsAre;

namespace {

TEST(Ref, ReadsNullOnceTheTargetIsDestroyedAndThrowsOnUse) {
    Journal j;  // outlives the world, whose teardown still reports hooks
    World w;
    auto* go = GameObject::Create("A");
    Ref<GameObject> obj = go;
    Ref<Recorder> comp = go->AddComponent<Recorder>(&j);
    Ref<Recorder> copy = comp;
    ASSERT_TRUE(obj);
    Destroy(go);  // outside a frame: at once
    EXPECT_FALSE(obj);
    EXPECT_EQ(comp.get(), nullptr);
    EXPECT_TRUE(copy == nullptr);
    EXPECT_THROW(obj->name(), MissingReferenceError);
    EXPECT_THROW((void)*comp, MissingReferenceError);
    Ref<GameObject> empty;
    EXPECT_THROW(empty->name(), MissingReferenceError);
}

class Killer : public Component {
public:
    Ref<GameObject> victim;
    bool sawAliveAfterDestroy = false;
    void Update() override {
        if (!victim) return;
        Destroy(victim.get());
        sawAliveAfterDestroy = bool(victim);  // deferred: still there in this step
    }
};

TEST(Destroy, IsDeferredToTheEndOfTheFrameStep) {
    Journal j;  // outlives the world, whose teardown still reports hooks
    World w;
    auto* victim = GameObject::Create("V");
    victim->AddComponent<Recorder>(&j);
    GameObject::Create("Child", victim)->AddComponent<Recorder>(&j);
    auto* k = GameObject::Create("K")->AddComponent<Killer>();
    k->victim = victim;
    Ref<GameObject> ref = victim;
    w.Step();
    EXPECT_TRUE(k->sawAliveAfterDestroy);
    EXPECT_FALSE(ref);
    EXPECT_EQ(GameObject::Find("V"), nullptr);
    // The victim's own Update and LateUpdate of that step still ran, then it went.
    EXPECT_THAT(enginetest::Only(j, "V.LateUpdate"), ElementsAre("V.LateUpdate"));
    EXPECT_THAT(enginetest::Only(j, ".OnDisable"), ElementsAre("V.OnDisable", "Child.OnDisable"));
    EXPECT_THAT(enginetest::Only(j, ".OnDestroy"), ElementsAre("V.OnDestroy", "Child.OnDestroy"));
}

TEST(Destroy, WithADelayWaitsInScaledTime) {
    World w;
    Ref<GameObject> go = GameObject::Create("A");
    Destroy(go.get(), 0.5);
    w.Step(29);
    EXPECT_TRUE(go);
    w.SetTimeScale(0);
    w.Step(100);
    EXPECT_TRUE(go);
    w.SetTimeScale(1);
    w.Step();  // 30 frames of 1/60 s: 0.5 s
    EXPECT_FALSE(go);
}

TEST(Destroy, EndsTimedCallsAndRoutinesButNotOtherObjects) {
    World w;
    auto* a = GameObject::Create("A")->AddComponent<Recorder>(nullptr);
    auto* b = GameObject::Create("B")->AddComponent<Recorder>(nullptr);
    int fired = 0;
    a->Invoke("x", 0.1, [&] { ++fired; });
    b->Invoke("x", 0.1, [&] { ++fired; });
    Destroy(a->gameObject());
    w.Step(10);
    EXPECT_EQ(fired, 1);
}

TEST(Destroy, DestroyingAComponentLeavesItsObject) {
    Journal j;  // outlives the world, whose teardown still reports hooks
    World w;
    auto* go = GameObject::Create("A");
    auto* r = go->AddComponent<Recorder>(&j);
    Ref<Recorder> ref = r;
    Destroy(r);
    EXPECT_FALSE(ref);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_THAT(j, ElementsAre("A.Awake", "A.OnEnable", "A.OnDisable", "A.OnDestroy"));
    w.Step();
    EXPECT_EQ(GameObject::Find("A"), go);
}

}  // namespace
