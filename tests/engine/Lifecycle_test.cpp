#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "Recorder.h"

using namespace engine;
using enginetest::Journal;
using enginetest::Recorder;
using ::testing::ElementsAre;

namespace {

TEST(Lifecycle, CreatedActiveWakesAndEnablesAtOnceAndStartsBeforeFirstUpdate) {
    Journal j;  // outlives the world, whose teardown still reports hooks
    World w;
    auto* go = GameObject::Create("A");
    go->AddComponent<Recorder>(&j);
    EXPECT_THAT(j, ElementsAre("A.Awake", "A.OnEnable"));
    w.Step();
    EXPECT_THAT(j, ElementsAre("A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"));
    w.Step();
    EXPECT_EQ(enginetest::Only(j, ".Start").size(), 1u);
    EXPECT_EQ(enginetest::Only(j, ".Update").size(), 2u);
}

TEST(Lifecycle, AwakeAndOnEnableRunPerComponentInOrder) {
    Journal j;  // outlives the world, whose teardown still reports hooks
    World w;
    auto* go = Build([&] {
        auto* g = GameObject::Create("A");
        g->AddComponent<Recorder>(&j, "first");
        g->AddComponent<Recorder>(&j, "second");
        return g;
    });
    (void)go;
    EXPECT_THAT(j, ElementsAre("first.Awake", "first.OnEnable", "second.Awake", "second.OnEnable"));
}

// A component that, on waking, looks at the rest of the tree and activates another object.
class Inspector : public Component {
public:
    Journal* j;
    explicit Inspector(Journal* jj) : j(jj) {}
    void Awake() override {
        auto* child = transform()->Find("Child");
        j->push_back(child && child->gameObject()->GetComponent<Recorder>() ? "tree complete" : "tree missing");
        if (auto* off = GameObject::Find("Root/Off")) off->SetActive(true);
        j->push_back("after activating Off");
    }
};

TEST(Lifecycle, BuildWiresTheWholeTreeBeforeAnyAwakeParentsFirst) {
    Journal j;  // outlives the world, whose teardown still reports hooks
    World w;
    Build([&] {
        auto* root = GameObject::Create("Root");
        root->AddComponent<Inspector>(&j);
        auto* child = GameObject::Create("Child", root);
        child->AddComponent<Recorder>(&j);
        auto* off = GameObject::Create("Off", root);
        off->AddComponent<Recorder>(&j);
        off->SetActive(false);
        return root;
    });
    // Off was activated inside Root's Awake: its hooks ran there, at once, and only once.
    EXPECT_THAT(j, ElementsAre("tree complete", "Off.Awake", "Off.OnEnable", "after activating Off", "Child.Awake",
                               "Child.OnEnable"));
}

TEST(Lifecycle, InactiveObjectWakesOnlyWhenFirstActivated) {
    Journal j;  // outlives the world, whose teardown still reports hooks
    World w;
    auto* go = Build([&] {
        auto* g = GameObject::Create("A");
        g->AddComponent<Recorder>(&j);
        g->SetActive(false);
        return g;
    });
    w.Step();
    EXPECT_TRUE(j.empty());
    go->SetActive(true);
    EXPECT_THAT(j, ElementsAre("A.Awake", "A.OnEnable"));
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_THAT(j, ElementsAre("A.Awake", "A.OnEnable", "A.OnDisable", "A.OnEnable"));
}

TEST(Lifecycle, DeactivatingParentDisablesChildrenAndStopsUpdates) {
    Journal j;  // outlives the world, whose teardown still reports hooks
    World w;
    GameObject* parent = nullptr;
    Build([&] {
        parent = GameObject::Create("P");
        GameObject::Create("C", parent)->AddComponent<Recorder>(&j);
        return parent;
    });
    w.Step();
    j.clear();
    parent->SetActive(false);
    EXPECT_THAT(j, ElementsAre("C.OnDisable"));
    EXPECT_FALSE(GameObject::Find("P/C")->activeInHierarchy());
    EXPECT_TRUE(GameObject::Find("P/C")->activeSelf());
    w.Step();
    EXPECT_THAT(j, ElementsAre("C.OnDisable"));
}

TEST(Lifecycle, EnabledFlagIsPerComponent) {
    Journal j;  // outlives the world, whose teardown still reports hooks
    World w;
    auto* go = GameObject::Create("A");
    auto* a = go->AddComponent<Recorder>(&j, "a");
    go->AddComponent<Recorder>(&j, "b");
    w.Step();
    j.clear();
    a->setEnabled(false);
    a->setEnabled(false);  // no change, no second call
    w.Step();
    EXPECT_THAT(j, ElementsAre("a.OnDisable", "b.Update", "b.LateUpdate"));
    j.clear();
    a->setEnabled(true);
    w.Step();
    EXPECT_THAT(j, ElementsAre("a.OnEnable", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"));
}

TEST(Lifecycle, DisabledBeforeItsFirstFrameStartsOnlyOnceEnabled) {
    Journal j;  // outlives the world, whose teardown still reports hooks
    World w;
    auto* go = Build([&] {
        auto* g = GameObject::Create("A");
        g->AddComponent<Recorder>(&j)->setEnabled(false);
        return g;
    });
    w.Step();
    EXPECT_THAT(j, ElementsAre("A.Awake"));
    go->GetComponent<Recorder>()->setEnabled(true);
    w.Step();
    EXPECT_THAT(j, ElementsAre("A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"));
}

TEST(Lifecycle, AComponentWaitingFramesInTheStartQueueStartsTheFrameItIsSwitchedOn) {
    Journal j;  // outlives the world, whose teardown still reports hooks
    World w;
    // Woken and switched off again before any start pass: it waits, off, in the queue.
    auto* a = GameObject::Create("A");
    a->AddComponent<Recorder>(&j);
    a->SetActive(false);
    auto* b = GameObject::Create("B");
    b->AddComponent<Recorder>(&j)->setEnabled(false);
    w.Step(5);
    EXPECT_THAT(j, ElementsAre("A.Awake", "A.OnEnable", "A.OnDisable", "B.Awake", "B.OnEnable", "B.OnDisable"));
    j.clear();
    a->SetActive(true);
    w.Step();
    EXPECT_THAT(j, ElementsAre("A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"));
    j.clear();
    w.Step(3);
    b->GetComponent<Recorder>()->setEnabled(true);
    j.clear();
    w.Step();
    EXPECT_THAT(j, ElementsAre("B.Start", "A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate"));
}

TEST(Lifecycle, StartRunsInWakeOrder) {
    Journal j;  // outlives the world, whose teardown still reports hooks
    World w;
    auto* b = GameObject::Create("B");
    b->SetActive(false);
    b->AddComponent<Recorder>(&j);
    GameObject::Create("A")->AddComponent<Recorder>(&j);
    b->SetActive(true);  // B wakes after A although it was made first
    w.Step();
    EXPECT_THAT(enginetest::Only(j, ".Start"), ElementsAre("A.Start", "B.Start"));
}

class Thrower : public Component {
public:
    Ref<GameObject> target;
    int updates = 0;
    void Update() override {
        ++updates;
        target->SetActive(true);  // target is gone: throws MissingReferenceError
    }
};

TEST(Lifecycle, MissingReferenceInAHookIsLoggedNamingComponentAndHookAndTheFrameGoesOn) {
    Journal j;  // outlives the world, whose teardown still reports hooks
    World w;
    auto* t = GameObject::Create("Thrower")->AddComponent<Thrower>();
    GameObject::Create("After")->AddComponent<Recorder>(&j);
    w.Step();
    EXPECT_EQ(t->updates, 1);
    EXPECT_THAT(j, ::testing::Contains("After.Update"));
    ASSERT_EQ(w.log().Count(LogLevel::Error), 1);
    const std::string& line = w.log().lines().back().text;
    EXPECT_THAT(line, ::testing::HasSubstr("Thrower"));
    EXPECT_THAT(line, ::testing::HasSubstr("Update"));
    EXPECT_THROW(*t->target, MissingReferenceError);
}

// Asks for an end-of-frame call from its Update, writing into the journal.
class LifecycleFrameEnder : public Recorder {
public:
    using Recorder::Recorder;
    void Update() override {
        note("Update");
        World::current().AtFrameEnd([this] {
            note("FrameEnd");
            World::current().AtFrameEnd([this] { note("FrameEndAgain"); });
        });
        World::current().AtFrameEnd([] { throw std::runtime_error("disk gone"); });
    }
};

TEST(Lifecycle, AtFrameEndRunsOnceAfterLateUpdateOrAtOnceBetweenFrames) {
    Journal j;
    World w;
    auto* e = GameObject::Create("E")->AddComponent<LifecycleFrameEnder>(&j);
    w.Step();
    EXPECT_THAT(j, ElementsAre("E.Awake", "E.OnEnable", "E.Start", "E.Update", "E.LateUpdate", "E.FrameEnd",
                               "E.FrameEndAgain"));
    // The one that threw is logged and the others ran.
    ASSERT_EQ(w.log().Count(LogLevel::Error), 1);
    EXPECT_THAT(w.log().lines().back().text, ::testing::HasSubstr("disk gone"));

    e->setEnabled(false);
    j.clear();
    w.Step();
    EXPECT_TRUE(j.empty()) << "each call runs once";
    w.AtFrameEnd([&] { j.push_back("between"); });
    EXPECT_THAT(j, ElementsAre("between"));
}

// Runs what the test gives it from its FixedUpdate or its Update.
class LifecycleSwitcher : public Recorder {
public:
    using Recorder::Recorder;
    std::function<void()> onFixed, onUpdate;
    void FixedUpdate() override {
        if (onFixed) onFixed();
    }
    void Update() override {
        note("Update");
        if (onUpdate) onUpdate();
    }
};

TEST(Lifecycle, ComponentsSwitchedBackOnRunTheirPhasesInCreationOrderAsIfTheyHadNeverBeenOff) {
    Journal j;
    World w;
    GameObject* x = GameObject::Create("X");
    x->AddComponent<Recorder>(&j);
    auto* s = GameObject::Create("S")->AddComponent<LifecycleSwitcher>(&j);
    GameObject* y = GameObject::Create("Y");
    y->AddComponent<Recorder>(&j);
    GameObject::Create("Z")->AddComponent<Recorder>(&j);
    w.Step();
    auto offForAFrame = [&] {
        x->SetActive(false);
        y->SetActive(false);
        w.Step();
        j.clear();
    };
    auto both = [&] {
        x->SetActive(true);
        y->SetActive(true);
    };

    // Switched on in the Update of one made after X and before Y: Y's Update
    // is still to come in this frame, X's has passed; both get LateUpdate.
    offForAFrame();
    s->onUpdate = both;
    w.Step();
    EXPECT_THAT(j, ElementsAre("S.Update", "X.OnEnable", "Y.OnEnable", "Y.Update", "Z.Update", "X.LateUpdate",
                               "S.LateUpdate", "Y.LateUpdate", "Z.LateUpdate"));

    // Switched on before the Update phase: every one of them, Z last as ever.
    s->onUpdate = nullptr;
    offForAFrame();
    s->onFixed = both;
    w.Step();
    EXPECT_THAT(enginetest::Only(j, ".Update"), ElementsAre("X.Update", "S.Update", "Y.Update", "Z.Update"));
}

TEST(Lifecycle, ApplicationPauseAndQuitReachEveryComponent) {
    Journal j;  // outlives the world, whose teardown still reports hooks
    World w;
    GameObject::Create("A")->AddComponent<Recorder>(&j);
    auto* off = GameObject::Create("B");
    off->AddComponent<Recorder>(&j);
    off->SetActive(false);  // woke, then switched off: still told
    w.SetApplicationPause(true);
    w.SetApplicationPause(false);
    Application::Quit();
    Application::Quit();
    std::vector<std::string> pauses;
    for (auto& s : j)
        if (s.find("Pause") != std::string::npos || s.find("Resume") != std::string::npos) pauses.push_back(s);
    EXPECT_THAT(pauses, ElementsAre("A.Pause", "B.Pause", "A.Resume", "B.Resume"));
    EXPECT_THAT(enginetest::Only(j, ".Quit"), ElementsAre("A.Quit", "B.Quit"));
    EXPECT_TRUE(w.quitRequested());
}

// Switches another component on from its Start.
class Enabler : public Component {
public:
    Journal* j = nullptr;
    Component* target = nullptr;
    void Start() override {
        j->push_back("Enabler.Start");
        target->setEnabled(true);
    }
};

TEST(Lifecycle, AComponentEnabledDuringTheStartPassStartsInThatPassWhateverTheWakeOrder) {
    for (bool targetFirst : {true, false}) {
        SCOPED_TRACE(targetFirst ? "target woke first" : "enabler woke first");
        Journal j;
        World w;
        Recorder* target = nullptr;
        Enabler* enabler = nullptr;
        auto makeTarget = [&] {
            auto* go = GameObject::Create("T");
            target = go->AddComponent<Recorder>(&j);
            target->setEnabled(false);
        };
        auto makeEnabler = [&] { enabler = GameObject::Create("E")->AddComponent<Enabler>(); };
        if (targetFirst) { makeTarget(); makeEnabler(); }
        else { makeEnabler(); makeTarget(); }
        enabler->j = &j;
        enabler->target = target;
        j.clear();
        w.Step();
        EXPECT_THAT(j, ElementsAre("Enabler.Start", "T.OnEnable", "T.Start", "T.Update", "T.LateUpdate"));
    }
}

// A component whose class has no per-frame hooks, between ones that have them.
class LifecycleQuiet : public Component {};

// Makes a recorder on its first Update and destroys a named one on its second.
class LifecycleMaker : public Recorder {
public:
    using Recorder::Recorder;
    GameObject* victim = nullptr;
    int updates = 0;
    void Update() override {
        Recorder::Update();
        if (++updates == 1) GameObject::Create("Made")->AddComponent<Recorder>(journal);
        if (updates == 2 && victim) engine::Destroy(victim);
    }
};

TEST(Lifecycle, FramePhasesKeepCreationOrderAcrossQuietComponentsBirthsAndDeaths) {
    Journal j;
    World w;
    auto* maker = GameObject::Create("Maker")->AddComponent<LifecycleMaker>(&j);
    for (int i = 0; i < 3; ++i) GameObject::Create("Quiet")->AddComponent<LifecycleQuiet>();
    GameObject* late = GameObject::Create("Late");
    late->AddComponent<Recorder>(&j);
    maker->victim = late;
    w.Step();
    // Made during the Update phase, it starts with the next frame.
    EXPECT_THAT(enginetest::Only(j, "Update"),
                ElementsAre("Maker.Update", "Late.Update", "Maker.LateUpdate", "Late.LateUpdate"));
    j.clear();
    w.Step();  // the maker destroys Late during its Update: it goes at the end of the frame
    EXPECT_THAT(enginetest::Only(j, "Update"), ElementsAre("Maker.Update", "Late.Update", "Made.Update",
                                                           "Maker.LateUpdate", "Late.LateUpdate", "Made.LateUpdate"));
    j.clear();
    w.Step();
    EXPECT_THAT(enginetest::Only(j, "Update"),
                ElementsAre("Maker.Update", "Made.Update", "Maker.LateUpdate", "Made.LateUpdate"));
    j.clear();
    // Switched off and on again, a component is still called.
    maker->setEnabled(false);
    w.Step();
    maker->setEnabled(true);
    w.Step();
    EXPECT_EQ(enginetest::Only(j, "Maker.Update").size(), 1u);
    EXPECT_EQ(enginetest::Only(j, "Made.Update").size(), 2u);
}

TEST(Worlds, DestroyedInAnyOrderLeaveNoDanglingCurrentWorld) {
    {
        auto a = std::make_unique<World>();
        auto b = std::make_unique<World>();
        a.reset();  // the older one first
        EXPECT_EQ(World::currentOrNull(), b.get());
        b.reset();
        EXPECT_EQ(World::currentOrNull(), nullptr);
    }
    {
        auto a = std::make_unique<World>();
        auto b = std::make_unique<World>();
        auto c = std::make_unique<World>();
        b.reset();
        c.reset();  // its predecessor is gone: the one before it is current again
        EXPECT_EQ(World::currentOrNull(), a.get());
        a.reset();
        EXPECT_EQ(World::currentOrNull(), nullptr);
    }
}

}  // namespace
