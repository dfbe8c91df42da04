/*
 * Drives scene loading, prefabs, instance ids and transforms through a World that the tests
 * advance by hand with Step, so each expectation belongs to a known frame. Scenes are builder
 * functions registered by name, and small components note what a load does: Recorder writes hook
 * names to a Journal, Controller notes the active scene and Watcher samples the progress. A
 * LoadScene made between frames with no load pending takes effect before it returns, while
 * LoadSceneAsync needs four steps with the default progress. Controller and Kept keep static state
 * that outlives a World, so it is reset before each use.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <utility>

#include "Recorder.h"

using namespace engine;
using enginetest::Journal;
using enginetest::Recorder;
using ::testing::ElementsAre;

namespace {

// A scene controller with the usual "set instance if unset".
class Controller : public Component {
public:
    static inline Ref<Controller> instance;
    // Holds the active scene's name as each controller woke, which shows that the name has already
    // switched when Awake runs.
    static inline std::vector<std::string> sceneAtAwake;
    void Awake() override {
        sceneAtAwake.push_back(SceneManager::GetActiveScene().name);
        // Relies on a Ref reading false once its target is destroyed: that is what lets the
        // controller of a later scene take the place of a dead one.
        if (!instance) instance = this;
    }
};

struct SceneTest : ::testing::Test {
    Journal j;  // outlives the world, whose teardown still reports hooks
    World w;
    void SetUp() override {
        Controller::instance = nullptr;
        Controller::sceneAtAwake.clear();
        // The builder runs again on each load, so every load gets new objects. It captures this to
        // reach the journal, which the fixture keeps alive.
        SceneManager::Register("Menu", [this] {
            auto* root = GameObject::Create("MenuRoot");
            root->AddComponent<Recorder>(&j);
            root->AddComponent<Controller>();
        });
        SceneManager::Register("Map", [this] {
            GameObject::Create("MapRoot")->AddComponent<Recorder>(&j);
            GameObject::Create("MapController")->AddComponent<Controller>();
        });
    }
};

// Reports the load's progress each frame from a persistent object.
class Watcher : public Component {
public:
    LoadHandle op;
    std::vector<float> seen;
    void Update() override {
        // The handle is empty until a test sets it. Update comes before the step's load phase, so
        // each sample is the progress left by the previous step.
        if (op) seen.push_back(op->progress);
    }
};

TEST_F(SceneTest, AsyncLoadReportsProgressThenReplacesTheSceneButKeepsPersistentObjects) {
    SceneManager::LoadScene("Menu");
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Menu");
    auto* keeper = GameObject::Create("Keeper");
    auto* watcher = keeper->AddComponent<Watcher>();
    // Without this the Map load would destroy the keeper, and the raw watcher pointer used below
    // would dangle.
    DontDestroyOnLoad(keeper);
    // Held as Refs, not raw pointers, so that they can still be asked after the load whether their
    // targets are gone.
    Ref<GameObject> menuRoot = GameObject::Find("MenuRoot");
    Ref<Controller> menuController = Controller::instance;

    watcher->op = SceneManager::LoadSceneAsync("Map");
    w.Step(4);
    // Progress after each of the four steps is 0.3, 0.6, 0.9 and 1. Sampling one step behind gives
    // 0 first and leaves the final 1 unseen here.
    EXPECT_THAT(watcher->seen, ElementsAre(0.0f, 0.3f, 0.6f, 0.9f));
    EXPECT_TRUE(watcher->op->isDone);
    EXPECT_EQ(watcher->op->progress, 1.0f);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Map");
    EXPECT_FALSE(menuRoot);
    EXPECT_FALSE(menuController);
    EXPECT_NE(GameObject::Find("Keeper"), nullptr);
    EXPECT_NE(GameObject::Find("MapRoot"), nullptr);
    // The old scene was gone before the new one woke: the new controller found instance unset.
    EXPECT_EQ(Controller::instance.get(), GameObject::Find("MapController")->GetComponent<Controller>());
    EXPECT_THAT(Controller::sceneAtAwake, ElementsAre("Menu", "Map"));
    // Four steps give one Start and four Update/LateUpdate pairs. The old root is then torn down
    // before the new one wakes, and MapRoot has no Start yet because that waits for the next step.
    EXPECT_THAT(j, ElementsAre("MenuRoot.Awake", "MenuRoot.OnEnable", "MenuRoot.Start", "MenuRoot.Update",
                               "MenuRoot.LateUpdate", "MenuRoot.Update", "MenuRoot.LateUpdate", "MenuRoot.Update",
                               "MenuRoot.LateUpdate", "MenuRoot.Update", "MenuRoot.LateUpdate",
                               "MenuRoot.OnDisable", "MenuRoot.OnDestroy", "MapRoot.Awake", "MapRoot.OnEnable"));
}

TEST_F(SceneTest, ReloadingTheSameSceneMakesItsControllerTheInstance) {
    SceneManager::LoadScene("Map");
    Ref<Controller> first = Controller::instance;
    auto op = SceneManager::LoadSceneAsync("Map");
    w.Step(4);
    ASSERT_TRUE(op->isDone);
    EXPECT_FALSE(first);
    ASSERT_TRUE(Controller::instance);
    EXPECT_EQ(Controller::instance.get(), GameObject::Find("MapController")->GetComponent<Controller>());
}

TEST_F(SceneTest, ASecondLoadWhileOneIsPendingIsIgnored) {
    SceneManager::LoadScene("Menu");
    auto first = SceneManager::LoadSceneAsync("Map");
    auto second = SceneManager::LoadSceneAsync("Menu");
    // The refused call hands back the pending load's handle, so its caller waits on Map although
    // it asked for Menu.
    EXPECT_EQ(first, second);
    EXPECT_TRUE(w.log().Contains("ignored"));
    // More steps than one load needs, so a second load that had only been queued would show up in
    // the checks below.
    w.Step(10);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Map");
    EXPECT_EQ(Controller::sceneAtAwake.size(), 2u);  // Menu once, Map once
}

TEST_F(SceneTest, TestsCanSetTheProgressALoadReports) {
    // One entry makes the load take two steps: the first reports 0.5 and the second activates the
    // scene.
    w.SetLoadProgressSteps({0.5f});
    auto op = SceneManager::LoadSceneAsync("Map");
    w.Step();
    EXPECT_EQ(op->progress, 0.5f);
    EXPECT_FALSE(op->isDone);
    w.Step();
    EXPECT_TRUE(op->isDone);
}

TEST_F(SceneTest, AnUnknownSceneIsAnErrorAndChangesNothing) {
    SceneManager::LoadScene("Menu");
    auto op = SceneManager::LoadSceneAsync("Nowhere");
    // The handle is not null even for a failed load, and the failure can be read before any step.
    EXPECT_TRUE(op->failed);
    w.Step(5);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Menu");
    EXPECT_TRUE(w.log().Contains("Nowhere"));
}

class Loader : public Component {
public:
    bool done = false;
    Routine Load() {
        co_await WaitForLoad(SceneManager::LoadSceneAsync("Map"));
        done = true;
    }
};

TEST_F(SceneTest, ARoutineCanWaitForALoad) {
    auto* keeper = GameObject::Create("Keeper");
    // The routine must outlive the scene it replaces: it runs on this object, and l is read after
    // the load.
    DontDestroyOnLoad(keeper);
    auto* l = keeper->AddComponent<Loader>();
    l->StartCoroutine(l->Load());
    w.Step(4);
    EXPECT_FALSE(l->done);  // activated in this step's load phase; resumes in the next
    w.Step();
    EXPECT_TRUE(l->done);
}

TEST_F(SceneTest, FindersSeeActiveObjectsAndPersistentOnesPathsReachInactive) {
    SceneManager::LoadScene("Menu");
    auto* keeper = GameObject::Create("Keeper");
    keeper->setTag("Keep");
    keeper->AddComponent<Controller>();
    DontDestroyOnLoad(keeper);
    auto* hud = GameObject::Create("HUD", GameObject::Create("Canvas"));
    GameObject::Create("LevelText", hud)->AddComponent<Text>();
    // LevelText stays switched on itself but is now inactive through its parent, which is the case
    // the finders below must skip.
    hud->SetActive(false);
    // MenuRoot's and the keeper's. The second never became the instance, but the finder goes by
    // type and activity.
    EXPECT_EQ(FindObjectsOfType<Controller>().size(), 2u);
    EXPECT_EQ(FindObjectOfType<Text>(), nullptr);
    EXPECT_NE(GameObject::Find("Canvas/HUD/LevelText"), nullptr);
    // A path from the root, inactive objects included; a leading slash means the name must be a root.
    EXPECT_EQ(GameObject::Find("/Canvas/HUD"), hud);
    EXPECT_NE(GameObject::Find("/Canvas"), nullptr);
    EXPECT_EQ(GameObject::Find("/HUD"), nullptr);
    EXPECT_EQ(GameObject::Find("/HUD/LevelText"), nullptr);
    EXPECT_EQ(GameObject::Find("LevelText"), nullptr);
    EXPECT_EQ(FindGameObjectsWithTag("Keep").size(), 1u);
}

// The kept-singleton pattern: the first one stays across loads, a later copy destroys itself in Awake.
class Kept : public Component {
public:
    static inline Ref<Kept> instance;
    static inline int timedCalls = 0;
    void Awake() override {
        // Scheduled before the duplicate check on purpose, so a copy also has a call waiting that
        // its destruction must cancel.
        Invoke("tick", 0, [this] { ++timedCalls; });
        if (instance && instance.get() != this) {
            Destroy(gameObject());
            // Leaving here keeps the copy from replacing the instance or making itself persistent.
            return;
        }
        instance = this;
        DontDestroyOnLoad(gameObject());
    }
};

TEST_F(SceneTest, ADuplicateDestroyedInAwakeIsGoneBeforeTheFirstStartOnEveryLoadPath) {
    for (bool async : {true, false}) {
        SCOPED_TRACE(async ? "async load" : "plain load");
        Kept::instance = nullptr;
        Kept::timedCalls = 0;
        SceneManager::Register("Kept", [this] {
            auto* g = GameObject::Create("Singleton");
            g->AddComponent<Kept>();
            // The label depends on Awake running only after the builder returns: on the first load
            // instance is still unset here, and on the second it is the survivor.
            g->AddComponent<Recorder>(&j, Kept::instance ? "copy" : "first");
        });
        SceneManager::LoadScene("Kept");
        Ref<Kept> first = Kept::instance;
        w.Step();
        // Drops the first load's lines, so the journal covers only the second load and what
        // follows.
        j.clear();
        if (async) {
            auto op = SceneManager::LoadSceneAsync("Kept");
            w.Step(4);
            ASSERT_TRUE(op->isDone);
        } else {
            SceneManager::LoadScene("Kept");
        }
        // Searched before any further step, so the copy must already be gone when the load
        // completes.
        auto all = FindObjectsOfType<Kept>();
        ASSERT_EQ(all.size(), 1u);
        EXPECT_EQ(all[0], first.get());
        w.Step(2);
        // The copy woke (Awake, OnEnable) and went; it never started, updated or ran its timed call.
        std::vector<std::string> copy;
        // The survivor keeps writing its own "first." lines, so only those starting with "copy."
        // are picked out.
        for (auto& line : j)
            if (line.rfind("copy.", 0) == 0) copy.push_back(line);
        EXPECT_THAT(copy, ElementsAre("copy.Awake", "copy.OnEnable", "copy.OnDisable", "copy.OnDestroy"));
        EXPECT_EQ(Kept::timedCalls, 1);  // the first one's
        // A persistent object would survive into the next round and turn its first Kept into a
        // copy.
        Destroy(first->gameObject());
        w.Step();
    }
}

// Asks for a plain load from inside a frame.
class PlainLoader : public Component {
public:
    std::string scene;
    void Update() override {
        // The exchange empties scene before the load is asked for, so the request is made once and
        // not on every frame.
        if (!scene.empty()) SceneManager::LoadScene(std::exchange(scene, ""));
    }
};

TEST_F(SceneTest, APlainLoadWhileAnAsyncLoadIsPendingIsIgnoredOnEveryPath) {
    for (bool inFrame : {true, false}) {
        SCOPED_TRACE(inFrame ? "inside a frame" : "between frames");
        SceneManager::LoadScene("Menu");
        // Cleared after the Menu load, so that only controllers woken by the pending load are
        // counted.
        Controller::sceneAtAwake.clear();
        w.log().Clear();
        auto* keeper = GameObject::Create("Keeper");
        DontDestroyOnLoad(keeper);
        auto* watcher = keeper->AddComponent<Watcher>();
        auto* loader = keeper->AddComponent<PlainLoader>();
        watcher->op = SceneManager::LoadSceneAsync("Map");
        if (inFrame) loader->scene = "Menu";
        else SceneManager::LoadScene("Menu");
        w.Step(5);
        // The fifth step samples the 1 set by the fourth. A plain load that restarted or cut short
        // the pending one would change this sequence.
        EXPECT_THAT(watcher->seen, ElementsAre(0.0f, 0.3f, 0.6f, 0.9f, 1.0f));
        EXPECT_THAT(Controller::sceneAtAwake, ElementsAre("Map"));
        EXPECT_EQ(SceneManager::GetActiveScene().name, "Map");
        EXPECT_TRUE(w.log().Contains("ignored"));
        Destroy(keeper);
    }
}

TEST_F(SceneTest, APlainLoadOfAnUnknownSceneIsLoggedAndDestroysNothing) {
    for (bool inFrame : {true, false}) {
        SCOPED_TRACE(inFrame ? "inside a frame" : "between frames");
        SceneManager::LoadScene("Menu");
        w.log().Clear();
        Ref<GameObject> menuRoot = GameObject::Find("MenuRoot");
        // Not persistent, so its survival shows that the scene was never torn down.
        auto* loader = GameObject::Create("Loader")->AddComponent<PlainLoader>();
        if (inFrame) loader->scene = "Nowhere";
        else SceneManager::LoadScene("Nowhere");
        w.Step(5);
        EXPECT_TRUE(menuRoot);
        EXPECT_TRUE(loader->gameObject()->activeInHierarchy());
        EXPECT_EQ(SceneManager::GetActiveScene().name, "Menu");
        EXPECT_TRUE(w.log().Contains("\"Nowhere\" is not registered"));
        EXPECT_EQ(w.log().Count(LogLevel::Error), 1);
    }
}

TEST(Prefab, InstantiateBuildsAFreshTreePlacedAndActivatedAsOne) {
    Journal j;  // outlives the world, whose teardown still reports hooks
    World w;
    Prefab soldier{"Soldier", [&] {
                       auto* root = GameObject::Create("Soldier");
                       root->AddComponent<Recorder>(&j, "body");
                       GameObject::Create("Gun", root)->AddComponent<Recorder>(&j, "gun");
                       return root;
                   }};
    auto* parent = GameObject::Create("Enemies");
    parent->transform()->localPosition = {10, 0, 0};
    auto* a = Instantiate(soldier, {1, 2, 3}, Quaternion::Euler(0, 90, 0), parent);
    auto* b = Instantiate(soldier, {0, 0, 0}, Quaternion::identity());
    EXPECT_NE(a, b);
    EXPECT_EQ(a->parent(), parent);
    // The position given is a world one: under a parent at x = 10 the local x has to be -9.
    EXPECT_EQ(a->transform()->position(), Vector3(1, 2, 3));
    EXPECT_NEAR(a->transform()->eulerAngles().y, 90, 1e-3);
    // Each object gets Awake and OnEnable together, the root before its child, and the second copy
    // repeats the whole order.
    EXPECT_THAT(j, ElementsAre("body.Awake", "body.OnEnable", "gun.Awake", "gun.OnEnable", "body.Awake",
                               "body.OnEnable", "gun.Awake", "gun.OnEnable"));
    EXPECT_THROW(Instantiate(Prefab{}, parent), MissingReferenceError);
}

TEST(GameObject, InstanceIdsCountUpInCreationOrderAndAreNeverReused) {
    World w;
    auto* a = GameObject::Create("A");
    auto* b = GameObject::Create("B", a);
    EXPECT_EQ(a->instanceId(), 1u);
    EXPECT_EQ(b->instanceId(), 2u);
    w.Destroy(a);
    w.Step();
    // Destroying A takes its child B along, yet neither 1 nor 2 is handed out again.
    EXPECT_EQ(GameObject::Create("C")->instanceId(), 3u);
    World other;
    // Create builds in the current world, and each world counts its ids from 1.
    other.MakeCurrent();
    EXPECT_EQ(GameObject::Create("D")->instanceId(), 1u);
}

TEST(Transform, WorldPositionAndRotationGoThroughParentsAndSetParentKeepsEitherForm) {
    World w;
    auto* p = GameObject::Create("P");
    p->transform()->localPosition = {10, 0, 0};
    p->transform()->localRotation = Quaternion::Euler(0, 90, 0);
    auto* c = GameObject::Create("C", p);
    c->transform()->localPosition = {0, 0, 1};
    Vector3 pos = c->transform()->position();
    // A yaw of 90 degrees turns local +z into world +x, so (0, 0, 1) becomes (1, 0, 0), and the
    // parent's 10 makes 11.
    EXPECT_NEAR(pos.x, 11, 1e-5);
    EXPECT_NEAR(pos.z, 0, 1e-5);
    auto* other = GameObject::Create("O");
    other->transform()->localPosition = {0, 5, 0};
    c->SetParent(other, true);
    EXPECT_NEAR(c->transform()->position().x, 11, 1e-5);
    // The world position (11, 0, 0) is kept, so under a parent at y = 5 the local position becomes
    // (11, -5, 0).
    EXPECT_NEAR(c->transform()->localPosition.y, -5, 1e-5);
    Vector3 local = c->transform()->localPosition;
    c->SetParent(p, false);  // keeps the local values, so it moves in the world
    EXPECT_EQ(c->transform()->localPosition, local);
    Vector3 moved = c->transform()->position();
    EXPECT_NEAR(moved.x, 10, 1e-4);
    EXPECT_NEAR(moved.y, -5, 1e-4);
    // The same yaw turns +x into -z, so local (11, -5, 0) becomes (0, -5, -11), and adding P's
    // position gives (10, -5, -11).
    EXPECT_NEAR(moved.z, -11, 1e-4);
}

}  // namespace
