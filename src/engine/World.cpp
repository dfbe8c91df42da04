#include "engine/World.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <span>
#include <typeinfo>

#include "engine/Data.h"
#include "engine/Event.h"
#include "engine/NavMesh.h"
#include "engine/PhysicsWorld.h"
#include "engine/PrefsStore.h"

namespace engine {

namespace {
World* g_current = nullptr;

// Every live world, oldest first: when the current one goes, the newest of the
// others becomes current, whatever order they are destroyed in.
std::vector<World*>& liveWorlds() {
    static std::vector<World*> worlds;
    return worlds;
}

std::string typeName(const Component* c) {
    int status = 0;
    const char* mangled = typeid(*c).name();
    char* d = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string out = status == 0 && d ? d : mangled;
    std::free(d);
    return out;
}
}  // namespace

World::World(WorldOptions options)
    : fps_(options.framesPerSecond > 0 ? options.framesPerSecond : 60),
      scheduler_(*this),
      random_(options.seed),
      effectsRandom_(options.seed ^ kEffectsStream),
      prefs_(std::make_unique<PrefsStore>()) {
    liveWorlds().push_back(this);
    g_current = this;
}

World::~World() {
    // Tear down as a scene change would, persistent objects included, so every
    // OnDisable / OnDestroy runs while the world is still whole.
    World* saved = g_current;
    g_current = this;
    runFrameEnd();  // a frame step an exception left before its end
    for (auto& o : objects_) o->persistent_ = false;
    destroySceneObjects();
    objects_.clear();
    std::erase(liveWorlds(), this);
    g_current = saved && saved != this ? saved : liveWorlds().empty() ? nullptr : liveWorlds().back();
}

World& World::current() {
    if (!g_current) throw MissingReferenceError("no engine world is current");
    return *g_current;
}
World* World::currentOrNull() { return g_current; }
void World::MakeCurrent() { g_current = this; }

void World::SetPrefs(std::unique_ptr<PrefsStore> store) { prefs_ = std::move(store); }
void World::SetData(std::unique_ptr<DataSource> data) { data_ = std::move(data); }

PhysicsWorld& World::physics() {
    if (!physics_) physics_ = std::make_unique<PhysicsWorld>(*this);
    return *physics_;
}

void World::LogHookError(const Component* c, const std::string& hook, const char* what) {
    std::string where = c ? typeName(c) + " on \"" + c->gameObject()->name() + "\"" : std::string("engine");
    log_.Append(LogLevel::Error, where + ": " + hook + " failed: " + what);
}

void World::LogHandlerError(const std::string& handler, const char* what) {
    log_.Append(LogLevel::Error, "event handler \"" + handler + "\" failed: " + what);
}

bool detail::HandlersNeedGuard() {
    World* w = World::currentOrNull();
    return w && !w->inFrame();
}

void detail::LogHandlerError(const std::string& handler, const char* what) {
    if (World* w = World::currentOrNull()) w->LogHandlerError(handler, what);
}

// ---------------------------------------------------------------- frame loop

void World::Step(int frames) {
    for (int i = 0; i < frames; ++i) Step();
}

namespace {
bool runs(const Component* c) {
    return c && c->started() && !c->destroyed() && c->enabled() && c->gameObject()->activeInHierarchy();
}
}  // namespace

void World::Step() {
    World* saved = g_current;
    g_current = this;
    const bool outermost = !inFrame_;
    inFrame_ = true;
    // Freeing what was destroyed between frames is safe only here and at the
    // end, where no hook of ours is on the stack.
    if (outermost) {
        scheduler_.Compact();
        compact();
        sleepOff();
    }

    ++frameCount_;
    scaledTicks_ += timeScale_;
    delta_ = float(timeScale_ / fps_);
    // Frames are of fixed length, so the smoothed frame time is the step itself:
    // no lag after a pause or a resume.
    smoothDelta_ = delta_;

    runStarts();

    // One physics step a frame, in scaled time: none while paused. The Update
    // phase reaches the components there were when the frame began; LateUpdate
    // also those the Updates, routines and timed calls made.
    size_t updateCount = updates_.size();
    {
        CursorScope scope(*this, updates_, nullptr, &updateCount);
        if (delta_ > 0) {
            RunPhase(fixedUpdates_, fixedUpdates_.size(), Component::kNoFixedUpdate, "FixedUpdate", [](Component* c) { c->FixedUpdate(); });
            // ---- the physics step: bodies move, then trigger and collision events.
            if (physics_) physics_->Step(delta_);
        }
    }
    RunPhase(updates_, updateCount, Component::kNoUpdate, "Update", [](Component* c) { c->Update(); });
    scheduler_.ResumeRoutines();
    scheduler_.FireInvokes();
    RunPhase(lateUpdates_, lateUpdates_.size(), Component::kNoLateUpdate, "LateUpdate", [](Component* c) { c->LateUpdate(); });
    processDestroys();
    progressLoad();
    if (outermost) runFrameEnd();
    if (app_.quitRequested && !quitDelivered_) Quit();
    if (outermost) {
        scheduler_.Compact();
        compact();
        sleepOff();
        inFrame_ = false;
    }
    g_current = saved;
}

void World::AtFrameEnd(std::function<void()> fn) {
    if (!fn) return;
    if (!inFrame_) {
        try {
            fn();
        } catch (const std::exception& e) {
            LogHandlerError("end of frame", e.what());
        }
        return;
    }
    frameEnd_.push_back(std::move(fn));
}

void World::runFrameEnd() {
    // One asked for by another of them runs in this round too.
    while (!frameEnd_.empty()) {
        auto due = std::move(frameEnd_);
        frameEnd_.clear();
        for (auto& fn : due) {
            try {
                fn();
            } catch (const std::exception& e) {
                LogHandlerError("end of frame", e.what());
            }
        }
    }
}

World::CursorScope::CursorScope(World& w, std::vector<Component*>& list, size_t* at, size_t* end) : w_(w), end_(end) {
    w_.cursors_.push_back({&list, at, end});
}
World::CursorScope::~CursorScope() {
    std::erase_if(w_.cursors_, [this](const PhaseCursor& k) { return k.end == end_; });
}

template <typename F>
void World::RunPhase(std::vector<Component*>& list, size_t n, unsigned char none, const char* hook, F&& call) {
    size_t i = 0;
    CursorScope scope(*this, list, &i, &n);
    for (; i < n; ++i) {
        Component* c = list[i];
        if (c->noFrameHooks_ & none || !runs(c)) continue;
        CallHook(c, hook, [c, &call] { call(c); });
        if (c->noFrameHooks_ & none) needsCompact_ = true;
    }
}

void World::sleepOff() {
    if (!needsSleep_) return;
    needsSleep_ = false;
    for (auto* list : {&fixedUpdates_, &updates_, &lateUpdates_})
        std::erase_if(*list, [](Component* c) {
            if (c->live_ || c->destroyed_) return false;  // the destroyed go at compaction
            c->dormant_ = true;
            return true;
        });
}

void World::wake(Component* c) {
    if (!c->dormant_) return;
    c->dormant_ = false;
    for (auto [list, none] : {std::pair{&fixedUpdates_, Component::kNoFixedUpdate},
                              std::pair{&updates_, Component::kNoUpdate},
                              std::pair{&lateUpdates_, Component::kNoLateUpdate}}) {
        if (c->noFrameHooks_ & none) continue;
        auto at = std::lower_bound(list->begin(), list->end(), c->serial_,
                                   [](const Component* a, uint64_t s) { return a->serial_ < s; });
        const size_t p = size_t(at - list->begin());
        list->insert(at, c);
        for (PhaseCursor& k : cursors_) {
            if (k.list != list) continue;
            // The entry being run moves on by one, and so does the end: the woken
            // one is older than anything made during the phase.
            if (k.at && p <= *k.at) ++*k.at;
            if (p <= *k.end) ++*k.end;
        }
    }
}

void World::runStarts() {
    // A queued component can only start once it is enabled on an active object,
    // which goes through EnableComponent: with no enable since the last pass,
    // the queue holds nothing that could start (pooled objects that stay off).
    if (startsSeen_ == enables_) return;
    // One rule whatever the wake order: a component enabled (or woken) during a
    // Start of this pass starts in this pass too. A pass that started something
    // is followed by another, which reaches those queued before the one that
    // enabled them.
    for (bool again = true; again;) {
        again = false;
        size_t keep = 0;
        for (size_t i = 0; i < startQueue_.size(); ++i) {
            Component* c = startQueue_[i];
            if (c->destroyed_ || c->started_) continue;
            if (c->enabled_ && c->gameObject_->activeInHierarchy_) {
                c->started_ = true;
                again = true;
                CallHook(c, "Start", [c] { c->Start(); });
            } else {
                startQueue_[keep++] = c;
            }
        }
        startQueue_.resize(keep);
    }
    // The last pass started nothing, so nothing was enabled during it.
    startsSeen_ = enables_;
}

// ---------------------------------------------------------------- objects

GameObject* World::CreateObject(const std::string& name, GameObject* parent) {
    auto obj = std::unique_ptr<GameObject>(new GameObject(*this, name));
    GameObject* raw = obj.get();
    raw->instanceId_ = ++nextInstanceId_;
    objects_.push_back(std::move(obj));
    raw->transform_ = static_cast<Transform*>(raw->components_.front().get());
    if (buildDepth_ > 0) {
        raw->pending_ = true;
        built_.push_back(raw);
    }
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(raw);
        raw->activeInHierarchy_ = parent->activeInHierarchy_;
    }
    return raw;
}

std::vector<GameObject*> World::roots() const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (!o->parent_ && !o->destroyed_) out.push_back(o.get());
    return out;
}

GameObject* World::Find(const std::string& path) const {
    if (path.empty()) return nullptr;
    if (path[0] == '/') {
        // A path from the root: its first name must be a root object.
        std::string rest = path.substr(1);
        if (rest.empty()) return nullptr;
        if (rest.find('/') == std::string::npos) {
            for (auto& o : objects_)
                if (!o->destroyed_ && !o->parent_ && o->name_ == rest) return o.get();
            return nullptr;
        }
        return Find(rest);
    }
    auto slash = path.find('/');
    if (slash == std::string::npos) {
        for (auto& o : objects_)
            if (!o->destroyed_ && o->activeInHierarchy_ && o->name_ == path) return o.get();
        return nullptr;
    }
    std::string first = path.substr(0, slash), rest = path.substr(slash + 1);
    for (auto& o : objects_) {
        if (o->destroyed_ || o->parent_ || o->name_ != first) continue;
        if (Transform* t = o->transform_->Find(rest)) return t->gameObject();
    }
    return nullptr;
}

std::string World::pendingLoadScene() const { return pendingLoad_ ? pendingLoad_->sceneName : std::string(); }

std::vector<GameObject*> World::FindGameObjectsWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (!o->destroyed_ && o->activeInHierarchy_ && o->tag_ == tag) out.push_back(o.get());
    return out;
}

void World::BeginBuild() { ++buildDepth_; }

void World::EndBuild() {
    if (buildDepth_ == 0 || --buildDepth_ > 0) return;
    std::vector<GameObject*> built;
    built.swap(built_);
    std::vector<Component*> extra;
    extra.swap(builtComponents_);
    // Tops of the built trees, in creation order; parents before children. A
    // parent that is still marked pending was built in this scope too.
    std::vector<GameObject*> tops;
    for (GameObject* o : built)
        if (!o->parent_ || !o->parent_->pending_) tops.push_back(o);
    for (GameObject* o : built) o->pending_ = false;
    for (GameObject* o : tops) {
        if (o->destroyed_ || o->destroyPending_) continue;
        if (o->activeInHierarchy_) Activate(o);
    }
    for (Component* c : extra)
        if (!c->destroyed_ && c->gameObject_->activeInHierarchy_) {
            awaken(c);
            if (c->enabled_ && !c->live_) EnableComponent(c);
        }
}

void World::RegisterComponent(Component* c) {
    c->serial_ = ++nextSerial_;
    needsSleep_ = true;  // it may stay off (an inactive object, a build)
    components_.push_back(c);
    fixedUpdates_.push_back(c);
    updates_.push_back(c);
    lateUpdates_.push_back(c);
    GameObject* o = c->gameObject_;
    if (o->pending_) return;  // the build activates it
    if (buildDepth_ > 0) {
        builtComponents_.push_back(c);
        return;
    }
    if (o->activeInHierarchy_) {
        awaken(c);
        if (c->enabled_ && !c->live_) EnableComponent(c);
    }
}

void World::awaken(Component* c) {
    if (c->awoken_) return;
    c->awoken_ = true;
    startQueue_.push_back(c);
    CallHook(c, "Awake", [c] { c->Awake(); });
}

void World::EnableComponent(Component* c) {
    if (c->live_ || c->destroyed_) return;
    c->live_ = true;
    ++enables_;
    wake(c);
    CallHook(c, "OnEnable", [c] { c->OnEnable(); });
}

void World::DisableComponent(Component* c) {
    if (!c->live_) return;
    c->live_ = false;
    needsSleep_ = true;
    CallHook(c, "OnDisable", [c] { c->OnDisable(); });
}

void World::Activate(GameObject* obj) {
    // Flags first, for the whole tree, so an Awake sees its children active.
    // A lone object (a pooled effect switched on in play) needs no list.
    std::vector<GameObject*> order;
    GameObject* lone[1] = {obj};
    std::span<GameObject* const> visit(lone);
    if (!obj->children_.empty()) {
        std::function<void(GameObject*)> mark = [&](GameObject* g) {
            if (!g->activeSelf_ || g->destroyed_) return;
            g->activeInHierarchy_ = true;
            order.push_back(g);
            for (GameObject* ch : g->children_) mark(ch);
        };
        mark(obj);
        visit = order;
    } else if (!obj->activeSelf_ || obj->destroyed_) {
        return;
    } else {
        obj->activeInHierarchy_ = true;
    }
    for (GameObject* g : visit) {
        if (g->pending_) continue;
        // An Awake above may have switched this one off, or a build is still open.
        for (size_t i = 0; i < g->components_.size(); ++i) {
            if (!g->activeInHierarchy_ || g->destroyed_) break;
            Component* c = g->components_[i].get();
            if (c->destroyed_) continue;
            awaken(c);
            if (c->enabled_ && g->activeInHierarchy_) EnableComponent(c);
        }
    }
}

void World::Deactivate(GameObject* obj) {
    std::vector<GameObject*> order;
    GameObject* lone[1] = {obj};
    std::span<GameObject* const> visit(lone);
    if (!obj->children_.empty()) {
        std::function<void(GameObject*)> mark = [&](GameObject* g) {
            if (!g->activeInHierarchy_) return;
            g->activeInHierarchy_ = false;
            order.push_back(g);
            for (GameObject* ch : g->children_) mark(ch);
        };
        mark(obj);
        visit = order;
    } else if (!obj->activeInHierarchy_) {
        return;
    } else {
        obj->activeInHierarchy_ = false;
    }
    for (GameObject* g : visit) {
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            scheduler_.StopAll(c);
            DisableComponent(c);
        }
    }
}

void World::Destroy(GameObject* obj, double delay) {
    if (!obj || obj->destroyed_) return;
    if (delay > 0) {
        timedDestroys_.push_back({Ref<GameObject>(obj), time() + delay});
        return;
    }
    obj->destroyPending_ = true;
    anyDestroyPending_ = true;
    if (!deferDestroys()) processDestroys();
}

void World::Destroy(Component* c) {
    if (!c || c->destroyed_ || c == c->gameObject_->transform_) return;
    componentDestroys_.push_back(c);
    anyDestroyPending_ = true;
    if (!deferDestroys()) processDestroys();
}

void World::DontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    GameObject* r = obj->root();
    r->persistent_ = true;
}

void World::processDestroys() {
    double now = time();
    for (auto& t : timedDestroys_) {
        if (GameObject* g = t.obj.get(); g && now - t.due >= -1e-6) {
            g->destroyPending_ = true;
            anyDestroyPending_ = true;
            t.obj = nullptr;
        }
    }
    std::erase_if(timedDestroys_, [](const TimedDestroy& t) { return !t.obj; });
    // OnDestroy may destroy more: go round until nothing is pending.
    while (anyDestroyPending_) {
        anyDestroyPending_ = false;
        std::vector<Component*> comps;
        comps.swap(componentDestroys_);
        for (Component* c : comps) {
            if (c->destroyed_) continue;
            c->dying_ = true;  // its own hooks can schedule nothing more on it
            DisableComponent(c);
            if (c->awoken_) CallHook(c, "OnDestroy", [c] { c->OnDestroy(); });
            scheduler_.Forget(c);
            c->destroyed_ = true;
            c->release();
            needsCompact_ = true;
        }
        std::vector<GameObject*> doomed;
        for (auto& o : objects_)
            if (o->destroyPending_ && !o->destroyed_) doomed.push_back(o.get());
        for (GameObject* g : doomed)
            if (!g->destroyed_) destroyNow(g);
    }
}

void World::destroyNow(GameObject* obj) {
    if (obj->destroyed_) return;
    std::vector<GameObject*> tree;
    std::function<void(GameObject*)> collect = [&](GameObject* g) {
        tree.push_back(g);
        for (GameObject* ch : g->children_) collect(ch);
    };
    // From here on nothing new is scheduled on any component of the tree, by
    // its own hooks or a sibling's.
    collect(obj);
    for (GameObject* g : tree)
        for (auto& cp : g->components_) cp->dying_ = true;
    if (obj->activeInHierarchy_ && !obj->pending_) Deactivate(obj);
    std::vector<GameObject*> before;
    before.swap(tree);
    collect(obj);
    // An OnDisable may have taken a child out of the tree (a dropped weapon):
    // that one lives on and may schedule again.
    if (before != tree) {
        std::vector<GameObject*> staying = tree;
        std::sort(staying.begin(), staying.end());
        for (GameObject* g : before)
            if (!std::binary_search(staying.begin(), staying.end(), g))
                for (auto& cp : g->components_) cp->dying_ = false;
    }
    for (GameObject* g : tree) {
        g->destroyed_ = true;
        for (auto& cp : g->components_) {
            Component* c = cp.get();
            c->dying_ = true;
            if (c->destroyed_) continue;
            if (c->awoken_) CallHook(c, "OnDestroy", [c] { c->OnDestroy(); });
        }
    }
    // A hook may have hung a new child below the dying tree: it goes too.
    for (GameObject* g : tree) {
        std::vector<GameObject*> late;
        for (GameObject* ch : g->children_)
            if (!ch->destroyed_) late.push_back(ch);
        for (GameObject* ch : late) destroyNow(ch);
    }
    if (obj->parent_) std::erase(obj->parent_->children_, obj);
    obj->parent_ = nullptr;
    for (GameObject* g : tree) {
        for (auto& cp : g->components_) {
            scheduler_.Forget(cp.get());  // ends what was running, and anything that slipped in
            cp->destroyed_ = true;
            cp->release();
        }
        g->release();
    }
    needsCompact_ = true;
}

void World::compact() {
    if (!needsCompact_) return;
    needsCompact_ = false;
    std::erase_if(components_, [](Component* c) { return c->destroyed_; });
    // Not a structured binding: the browser build's compiler cannot capture one.
    for (auto entry : {std::pair{&fixedUpdates_, Component::kNoFixedUpdate},
                       std::pair{&updates_, Component::kNoUpdate},
                       std::pair{&lateUpdates_, Component::kNoLateUpdate}}) {
        const auto none = entry.second;
        std::erase_if(*entry.first, [none](Component* c) { return c->destroyed_ || c->noFrameHooks_ & none; });
    }
    std::erase_if(startQueue_, [](Component* c) { return c->destroyed_; });
    for (auto& o : objects_) {
        if (o->destroyed_) continue;
        std::erase_if(o->components_, [](const std::unique_ptr<Component>& c) { return c->destroyed_; });
    }
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroyed_; });
}

// ---------------------------------------------------------------- scenes

void World::RegisterScene(const std::string& name, std::function<void()> builder) {
    sceneBuilders_[name] = std::move(builder);
}

LoadHandle World::LoadSceneAsync(const std::string& name) {
    if (pendingLoad_) {
        log_.Append(LogLevel::Warning, "scene load of \"" + name + "\" ignored: \"" + pendingLoad_->sceneName +
                                           "\" is still loading");
        return pendingLoad_;
    }
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName = name;
    if (!HasScene(name)) {
        log_.Append(LogLevel::Error, "scene \"" + name + "\" is not registered");
        op->failed = true;
        op->isDone = true;
        return op;
    }
    pendingLoad_ = op;
    pendingLoadFrames_ = 0;
    return op;
}

void World::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        log_.Append(LogLevel::Error, "scene \"" + name + "\" is not registered");
        return;
    }
    if (pendingLoad_) {
        // The load asked for first wins, with its progress steps: a double-tapped
        // button loads once.
        LoadSceneAsync(name);
        return;
    }
    if (inFrame_ || activating_ > 0) {
        // At the end of this frame step (or of the next, if a scene is being
        // woken between frames), like the load phase of an async load.
        LoadSceneAsync(name);
        pendingLoadFrames_ = loadSteps_.size();
        return;
    }
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName = name;
    activateScene(name, op);
}

void World::progressLoad() {
    if (!pendingLoad_) return;
    if (pendingLoadFrames_ < loadSteps_.size()) {
        pendingLoad_->progress = loadSteps_[pendingLoadFrames_++];
        return;
    }
    LoadHandle op = std::move(pendingLoad_);
    pendingLoad_.reset();
    activateScene(op->sceneName, op);
}

void World::destroySceneObjects() {
    // Teardown hooks may make objects (debris from an OnDestroy): they go with
    // the scene too. A few rounds settle any sane scene; one whose hooks keep
    // making objects is cut off, with an error line.
    constexpr int kRounds = 16;
    std::vector<GameObject*> doomed;
    for (int round = 0;; ++round) {
        doomed.clear();
        for (auto& o : objects_)
            if (!o->parent_ && !o->persistent_ && !o->destroyed_) doomed.push_back(o.get());
        if (doomed.empty()) return;
        if (round == kRounds) {
            log_.Append(LogLevel::Error, "objects kept being made while the scene was torn down; " +
                                             std::to_string(doomed.size()) + " were left");
            return;
        }
        for (GameObject* g : doomed) destroyNow(g);
        processDestroys();
    }
}

void World::activateScene(const std::string& name, const LoadHandle& op) {
    destroySceneObjects();
    activeScene_ = name;
    ++sceneSerial_;
    auto builder = sceneBuilders_.at(name);
    // A Destroy asked for while the scene is built and woken (a duplicate of a
    // kept object removing itself in Awake) waits for the activation to end and
    // is done before the first Start, inside a frame or not.
    ++activating_;
    BeginBuild();
    try {
        builder();
    } catch (const std::exception& e) {
        log_.Append(LogLevel::Error, "building scene \"" + name + "\" failed: " + e.what());
    }
    EndBuild();
    --activating_;
    processDestroys();
    op->progress = 1;
    op->isDone = true;
}

// ---------------------------------------------------------------- application

void World::SetApplicationPause(bool paused) {
    const size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c && !c->destroyed_ && c->awoken_)
            CallHook(c, "OnApplicationPause", [c, paused] { c->OnApplicationPause(paused); });
    }
}

void World::RequestQuit() {
    app_.quitRequested = true;
    if (!inFrame_) Quit();
}

void World::Quit() {
    app_.quitRequested = true;
    if (quitDelivered_) return;
    quitDelivered_ = true;
    const size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c && !c->destroyed_ && c->awoken_) CallHook(c, "OnApplicationQuit", [c] { c->OnApplicationQuit(); });
    }
    prefs_->Save();
}

}  // namespace engine
