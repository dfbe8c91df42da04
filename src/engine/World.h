#pragma once
// Everything of one running game: objects, clocks, timed calls and routines,
// the random generator, the log, the preferences store and the scene manager.
// Exactly one world is current; the game's static facades (Time, Random,
// Debug, PlayerPrefs, SceneManager, Application) reach it.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"

namespace engine {

class PrefsStore;
class DataSource;
class PhysicsWorld;
struct NavMeshData;

struct WorldOptions {
    uint64_t seed = 1;
    int framesPerSecond = 60;
};

class World {
public:
    explicit World(WorldOptions options = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& current();
    static World* currentOrNull();
    void MakeCurrent();

    // ---- frame loop
    // One frame step: starts, physics, Update, routines, timed calls,
    // LateUpdate, deferred destruction, scene load progress.
    void Step();
    void Step(int frames);
    bool inFrame() const { return inFrame_; }
    // Runs `fn` once at the end of the frame step under way (after the scene
    // load progress, before a requested quit), or at once between frame steps:
    // for a write that several hooks of one frame ask for and that one write
    // at the frame's end serves as well.
    void AtFrameEnd(std::function<void()> fn);

    // ---- clocks (whole ticks, turned into seconds from the count)
    double time() const { return scaledTicks_ / fps_; }
    double unscaledTime() const { return double(frameCount_) / fps_; }
    // The step of the current (or last) frame, decided at its start: a change of
    // the time scale inside a frame counts from the next one.
    float deltaTime() const { return delta_; }
    float unscaledDeltaTime() const { return float(1.0 / fps_); }
    float smoothDeltaTime() const { return smoothDelta_; }
    float fixedDeltaTime() const { return float(1.0 / fps_); }
    long frameCount() const { return frameCount_; }
    // The frame step something happening now belongs to: the one under way,
    // or between steps (a front end's tap, a test's call) the next one.
    long eventFrame() const { return inFrame_ ? frameCount_ : frameCount_ + 1; }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    int framesPerSecond() const { return fps_; }

    // ---- objects
    GameObject* CreateObject(const std::string& name, GameObject* parent = nullptr);
    void Destroy(GameObject* obj, double delay = 0);
    void Destroy(Component* c);
    void DontDestroyOnLoad(GameObject* obj);
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    std::vector<GameObject*> roots() const;
    GameObject* Find(const std::string& path) const;
    template <typename T> T* FindObjectOfType() const;
    template <typename T> std::vector<T*> FindObjectsOfType() const;
    std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;

    // Objects made while a build is open are activated together when the
    // outermost build closes.
    void BeginBuild();
    void EndBuild();
    bool building() const { return buildDepth_ > 0; }

    // ---- scenes
    void RegisterScene(const std::string& name, std::function<void()> builder);
    bool HasScene(const std::string& name) const { return sceneBuilders_.count(name) != 0; }
    LoadHandle LoadSceneAsync(const std::string& name);
    void LoadScene(const std::string& name);
    const std::string& activeScene() const { return activeScene_; }
    // Counts the scenes activated in this world, a reload of the same one
    // included: a front end rebuilds what it drew of the last one when it moves.
    uint64_t sceneSerial() const { return sceneSerial_; }
    // The progress values a load reports, one a frame, before it activates.
    void SetLoadProgressSteps(std::vector<float> steps) { loadSteps_ = std::move(steps); }
    bool loadPending() const { return bool(pendingLoad_); }
    // The scene a pending load will activate; empty when none is pending.
    std::string pendingLoadScene() const;

    // ---- application
    void SetApplicationPause(bool paused);
    void RequestQuit();
    bool quitRequested() const { return app_.quitRequested; }
    // Delivers OnApplicationQuit once and flushes the store.
    void Quit();

    // ---- services
    Scheduler& scheduler() { return scheduler_; }
    Log& log() { return log_; }
    RandomGenerator& random() { return random_; }
    // A second stream from the same seed, for draws that only decorate the
    // screen (rain drops on the lens): switching such an effect on or off never
    // moves the game's own draws, so a seed plays the same mission either way.
    RandomGenerator& effectsRandom() { return effectsRandom_; }
    static constexpr uint64_t kEffectsStream = 0x9E3779B97F4A7C15ull;
    PrefsStore& prefs() { return *prefs_; }
    void SetPrefs(std::unique_ptr<PrefsStore> store);
    ApplicationState& app() { return app_; }
    const DataSource* data() const { return data_.get(); }
    void SetData(std::unique_ptr<DataSource> data);
    // ---- the physical world: colliders, bodies, queries, contacts; and the
    // navigation data the last built surface made.
    PhysicsWorld& physics();
    const std::shared_ptr<const NavMeshData>& navMesh() const { return navMesh_; }
    void SetNavMesh(std::shared_ptr<const NavMeshData> data) { navMesh_ = std::move(data); }

    // Runs one hook of a component; an exception escaping it is logged as an
    // error line naming the component and the hook, and the frame goes on.
    template <typename F> void CallHook(Component* c, const char* hook, F&& fn);
    void LogHookError(const Component* c, const std::string& hook, const char* what);
    // An event handler run between frames (a front end's button press, a
    // service's notification) threw: logged as the frame loop logs its own.
    void LogHandlerError(const std::string& handler, const char* what);

    // ---- internals used by GameObject and Component
    void Activate(GameObject* obj);
    void Deactivate(GameObject* obj);
    void RegisterComponent(Component* c);
    void EnableComponent(Component* c);
    void DisableComponent(Component* c);

private:
    void runStarts();
    void awaken(Component* c);
    void destroyNow(GameObject* obj);
    void processDestroys();
    bool deferDestroys() const { return inFrame_ || activating_ > 0; }
    void compact();
    void progressLoad();
    void activateScene(const std::string& name, const LoadHandle& op);
    void destroySceneObjects();

    // Whether a component of c's own class is a T, as dynamic_cast answers,
    // remembered per pair of classes: a find goes over every component of
    // the scene, and a cast that fails compares class names.
    template <typename T> T* castIf(Component* c) const;
    // A small table indexed by the pair: a pair that lands on another's
    // entry just takes it over, and is asked of dynamic_cast again.
    struct CastMemo {
        const std::type_info* from = nullptr;
        const std::type_info* to = nullptr;
        bool is = false;
    };
    mutable std::array<CastMemo, 512> castMemo_{};

    int fps_;
    long frameCount_ = 0;
    double scaledTicks_ = 0;
    float timeScale_ = 1;
    float delta_ = 0;
    float smoothDelta_ = 0;
    bool inFrame_ = false;
    bool quitDelivered_ = false;
    std::vector<std::function<void()>> frameEnd_;
    void runFrameEnd();

    std::vector<std::unique_ptr<GameObject>> objects_;  // creation order
    std::vector<Component*> components_;               // creation order
    // The components each per-frame phase calls, in creation order; one found
    // without that hook leaves its list at the next compaction.
    std::vector<Component*> fixedUpdates_, updates_, lateUpdates_;
    // Runs `hook` on the first `n` entries of a phase list that are live.
    template <typename F>
    void RunPhase(std::vector<Component*>& list, size_t n, unsigned char none, const char* hook, F&& call);
    // Most components of a scene are off at any time (pooled effects, panels,
    // soldiers waiting to spawn): between frames they leave the phase lists,
    // and enabling one puts it back in its place. A phase under way, or the
    // Update count taken at the frame's start, is moved along so that it
    // visits exactly what it would have visited with the component there all
    // along.
    struct PhaseCursor {
        std::vector<Component*>* list;
        size_t* at;   // the entry being run, or null
        size_t* end;  // where the phase stops
    };
    std::vector<PhaseCursor> cursors_;
    // Holds a cursor while it is in use, however the phase is left.
    class CursorScope {
    public:
        CursorScope(World& w, std::vector<Component*>& list, size_t* at, size_t* end);
        ~CursorScope();
        CursorScope(const CursorScope&) = delete;
        CursorScope& operator=(const CursorScope&) = delete;

    private:
        World& w_;
        size_t* end_;
    };
    uint64_t nextSerial_ = 0;
    uint32_t nextInstanceId_ = 0;
    bool needsSleep_ = false;
    void sleepOff();
    void wake(Component* c);
    std::vector<Component*> startQueue_;               // woken, not yet started, in wake order
    uint64_t enables_ = 0;     // components enabled on active objects so far
    uint64_t startsSeen_ = ~uint64_t(0);  // enables_ at the end of the last pass over the queue
    std::vector<GameObject*> built_;                   // made inside the open build
    std::vector<Component*> builtComponents_;          // added to older objects inside the open build
    int buildDepth_ = 0;
    struct TimedDestroy {
        Ref<GameObject> obj;
        double due;
    };
    std::vector<TimedDestroy> timedDestroys_;
    std::vector<Component*> componentDestroys_;
    bool anyDestroyPending_ = false;
    bool needsCompact_ = false;
    int activating_ = 0;  // a scene is being built and woken

    std::map<std::string, std::function<void()>> sceneBuilders_;
    std::string activeScene_;
    uint64_t sceneSerial_ = 0;
    LoadHandle pendingLoad_;
    size_t pendingLoadFrames_ = 0;
    std::vector<float> loadSteps_{0.3f, 0.6f, 0.9f};

    Scheduler scheduler_;
    Log log_;
    RandomGenerator random_;
    RandomGenerator effectsRandom_;
    std::unique_ptr<PrefsStore> prefs_;
    ApplicationState app_;
    std::unique_ptr<DataSource> data_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::shared_ptr<const NavMeshData> navMesh_;
};

template <typename F>
void World::CallHook(Component* c, const char* hook, F&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        LogHookError(c, hook, e.what());
    }
}

template <typename T>
T* World::castIf(Component* c) const {
    // The same class always gives the same answer; an object of one class
    // has one type_info here (and at worst two entries, both right).
    const std::type_info* from = &typeid(*c);
    const std::type_info* to = &typeid(T);
    const size_t at = ((reinterpret_cast<uintptr_t>(from) >> 4) ^ (reinterpret_cast<uintptr_t>(to) >> 4) * 0x9E3779B1u) &
                      (castMemo_.size() - 1);
    CastMemo& m = castMemo_[at];
    if (m.from != from || m.to != to) m = {from, to, dynamic_cast<T*>(c) != nullptr};
    return m.is ? dynamic_cast<T*>(c) : nullptr;
}

template <typename T>
std::vector<T*> World::FindObjectsOfType() const {
    std::vector<T*> out;
    for (auto& o : objects_) {
        if (o->destroyed_ || !o->activeInHierarchy_) continue;
        for (auto& c : o->components_)
            if (auto* t = castIf<T>(c.get()); t && !c->destroyed()) out.push_back(t);
    }
    return out;
}

template <typename T>
T* World::FindObjectOfType() const {
    for (auto& o : objects_) {
        if (o->destroyed_ || !o->activeInHierarchy_) continue;
        for (auto& c : o->components_)
            if (auto* t = castIf<T>(c.get()); t && !c->destroyed()) return t;
    }
    return nullptr;
}

template <typename T> T* FindObjectOfType() { return World::current().FindObjectOfType<T>(); }
template <typename T> std::vector<T*> FindObjectsOfType() { return World::current().FindObjectsOfType<T>(); }
inline std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) {
    return World::current().FindGameObjectsWithTag(tag);
}

}  // namespace engine
