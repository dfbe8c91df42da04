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


// ---- what a component's teardown hooks start must end with it

class Plain : public Component {};

Routine Ticker(Component* t, int* count) {
    for (;;) {
        ++*count;
        (void)t->name();  // reads its owner, as every routine does
        co_await NextFrame();
    }
}

// Schedules a timed call and a routine on `target` (itself or a sibling) from a teardown hook.
class Careless : public Component {
public:
    Component* target = nullptr;
    bool inDisable = false;
    int* count = nullptr;
    void schedule() {
        Component* t = target ? target : this;
        int* c = count;
        t->Invoke("late", 0, [t, c] {
            ++*c;
            (void)t->name();
        });
        t->StartCoroutine(Ticker(t, c));
    }
    void OnDisable() override { if (inDisable) schedule(); }
    void OnDestroy() override { if (!inDisable) schedule(); }
};

struct TeardownCase {
    const char* name;
    bool wholeObject;  // Destroy(object) rather than Destroy(component)
    bool fromSibling;  // a sibling's hook schedules on the dying component
    bool inDisable;
};

class TeardownStarts : public ::testing::TestWithParam<TeardownCase> {};

TEST_P(TeardownStarts, NothingStartedOnceDestructionHasBegunOutlivesTheComponent) {
    const TeardownCase& p = GetParam();
    World w;
    int count = 0;
    auto* go = GameObject::Create("A");
    Component* victim = nullptr;
    if (p.fromSibling) {
        victim = go->AddComponent<Plain>();
        auto* s = go->AddComponent<Careless>();
        s->target = victim;
        s->inDisable = p.inDisable;
        s->count = &count;
    } else {
        auto* s = go->AddComponent<Careless>();
        s->inDisable = p.inDisable;
        s->count = &count;
        victim = s;
    }
    w.Step();
    if (p.wholeObject) Destroy(go);
    else Destroy(victim);
    w.Step(3);  // the freed component would be reached here
    EXPECT_EQ(count, 0);
    EXPECT_EQ(w.scheduler().pendingInvokes(), 0u);
    EXPECT_EQ(w.scheduler().runningRoutines(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Destroy, TeardownStarts,
                         ::testing::Values(TeardownCase{"ComponentOnDisable", false, false, true},
                                           TeardownCase{"ComponentOnDestroy", false, false, false},
                                           TeardownCase{"ObjectOnDisable", true, false, true},
                                           TeardownCase{"ObjectOnDestroy", true, false, false},
                                           TeardownCase{"SiblingOnDestroy", true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Drops what it carries when it goes, as a soldier drops his gun.
class Carrier : public Component {
public:
    Ref<GameObject> gun;
    void OnDisable() override {
        if (gun) gun->SetParent(nullptr);
    }
};

TEST(Destroy, AChildTakenOutOfTheDyingTreeByAHookLivesOnAndMaySchedule) {
    World w;
    auto* soldier = GameObject::Create("Soldier");
    auto* carrier = soldier->AddComponent<Carrier>();
    auto* gun = GameObject::Create("Gun", soldier);
    auto* part = gun->AddComponent<Plain>();
    carrier->gun = gun;
    Ref<GameObject> kept = gun;
    Destroy(soldier);
    ASSERT_TRUE(kept);
    EXPECT_EQ(gun->parent(), nullptr);
    int fired = 0;
    part->Invoke("despawn", 0, [&] { ++fired; });
    w.Step();
    EXPECT_EQ(fired, 1);
}

// ---- a scene's teardown takes what its hooks make with it

class Spawner : public Component {
public:
    void OnDestroy() override {
        Instantiate(Prefab{"Debris", [] {
                               auto* d = GameObject::Create("Debris");
                               d->AddComponent<Plain>();
                               return d;
                           }});
    }
};

TEST(SceneChange, ObjectsMadeDuringTheTeardownGoWithTheScene) {
    World w;
    w.RegisterScene("Old", [] { GameObject::Create("Crate")->AddComponent<Spawner>(); });
    w.RegisterScene("New", [] { GameObject::Create("Floor"); });
    w.LoadScene("Old");
    w.LoadScene("New");
    EXPECT_EQ(GameObject::Find("Debris"), nullptr);
    std::vector<std::string> roots;
    for (GameObject* r : w.roots()) roots.push_back(r->name());
    EXPECT_THAT(roots, ElementsAre("Floor"));
    // The same through an async load, inside a frame.
    w.RegisterScene("Old2", [] { GameObject::Create("Crate")->AddComponent<Spawner>(); });
    w.LoadScene("Old2");
    w.LoadSceneAsync("New");
    w.Step(4);
    roots.clear();
    for (GameObject* r : w.roots()) roots.push_back(r->name());
    EXPECT_THAT(roots, ElementsAre("Floor"));
}

// Each one destroyed leaves another behind: a teardown that would never end.
class Regrower : public Component {
public:
    void OnDestroy() override { GameObject::Create("Sprout")->AddComponent<Regrower>(); }
};

TEST(SceneChange, ATeardownThatKeepsMakingObjectsIsCutOffWithAnError) {
    World w;
    w.RegisterScene("Old", [] { GameObject::Create("Sprout")->AddComponent<Regrower>(); });
    w.RegisterScene("New", [] { GameObject::Create("Floor"); });
    w.LoadScene("Old");
    w.LoadScene("New");
    EXPECT_EQ(SceneManager::GetActiveScene().name, "New");
    EXPECT_NE(GameObject::Find("Floor"), nullptr);
    EXPECT_EQ(w.log().Count(LogLevel::Error), 1);
    EXPECT_TRUE(w.log().Contains("kept being made"));
}

// ---- a scene load from a handler run between frames

// A menu component whose button and pause handler leave the scene, then go on with their own work.
class MenuLeaver : public Component {
public:
    int after = 0;
    void Awake() override {
        GetComponent<Button>()->onClick.AddListener({this, "play"}, [this] {
            SceneManager::LoadScene("Map");
            ++after;  // its code is still running: it must still be there
        });
    }
    void OnApplicationPause(bool paused) override {
        if (!paused) return;
        SceneManager::LoadScene("Map");
        ++after;
    }
};

struct BetweenFrames : ::testing::Test {
    Journal j;
    World w;
    void SetUp() override {
        w.RegisterScene("Menu", [] {
            auto* g = GameObject::Create("Play");
            g->AddComponent<Button>();
            g->AddComponent<MenuLeaver>();
            auto* deco = GameObject::Create("Deco");
            deco->AddComponent<Plain>();
            deco->AddComponent<Plain>();
        });
        w.RegisterScene("Map", [this] {
            auto* root = GameObject::Create("MapRoot");
            for (int i = 0; i < 4; ++i) root->AddComponent<Recorder>(&j);
        });
        w.LoadScene("Menu");
        // Kept across loads and made after the menu, so it comes later in every pass.
        auto* keeper = GameObject::Create("Keeper");
        keeper->AddComponent<Recorder>(&j);
        DontDestroyOnLoad(keeper);
    }
};

TEST_F(BetweenFrames, AButtonThatLoadsASceneIsNotFreedUnderItsHandler) {
    GameObject::Find("Play")->GetComponent<Button>()->Press();
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Map");
    EXPECT_NE(GameObject::Find("MapRoot"), nullptr);
    w.Step(2);
    EXPECT_EQ(w.log().Count(LogLevel::Error), 0);
}

TEST_F(BetweenFrames, APauseHandlerThatLoadsASceneLeavesThePauseLoopWhole) {
    w.SetApplicationPause(true);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Map");
    // Everything that lived when the pause began and still lives hears it, once.
    EXPECT_THAT(enginetest::Only(j, ".Pause"), ElementsAre("Keeper.Pause"));
    w.Step(2);
    EXPECT_EQ(w.log().Count(LogLevel::Error), 0);
}

}  // namespace
