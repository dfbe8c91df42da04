#include "engine/World.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <typeinfo>

#include "engine/Data.h"
#include "engine/NavMesh.h"
#include "engine/PhysicsWorld.h"
#include "engine/PrefsStore.h"

namespace engine {

namespace {
World* g_current = nullptr;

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
      prefs_(std::make_unique<PrefsStore>()) {
    previous_ = g_current;
    g_current = this;
}

World::~World() {
    // Tear down as a scene change would, persistent objects included, so every
    // OnDisable / OnDestroy runs while the world is still whole.
    World* saved = g_current;
    g_current = this;
    for (auto& o : objects_) o->persistent_ = false;
    destroySceneObjects();
    objects_.clear();
    g_current = saved == this ? previous_ : saved;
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

// ---------------------------------------------------------------- frame loop

void World::Step(int frames) {
    for (int i = 0; i < frames; ++i) Step();
}

void World::Step() {
    World* saved = g_current;
    g_current = this;
    inFrame_ = true;

    ++frameCount_;
    scaledTicks_ += timeScale_;
    float dt = deltaTime();
    smoothDelta_ = frameCount_ == 1 ? dt : smoothDelta_ + (dt - smoothDelta_) * 0.2f;
    if (std::abs(smoothDelta_ - dt) < 1e-7f) smoothDelta_ = dt;

    runStarts();

    // One physics step a frame, in scaled time: none while paused.
    const size_t n = components_.size();
    if (timeScale_ > 0) {
        for (size_t i = 0; i < n; ++i) {
            Component* c = components_[i];
            if (c && c->started_ && c->enabled_ && c->gameObject_->activeInHierarchy_)
                CallHook(c, "FixedUpdate", [c] { c->FixedUpdate(); });
        }
        // ---- the physics step: bodies move, then trigger and collision events.
        if (physics_) physics_->Step(dt);
    }
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c && c->started_ && c->enabled_ && c->gameObject_->activeInHierarchy_)
            CallHook(c, "Update", [c] { c->Update(); });
    }
    scheduler_.ResumeRoutines();
    scheduler_.FireInvokes();
    const size_t m = components_.size();
    for (size_t i = 0; i < m; ++i) {
        Component* c = components_[i];
        if (c && c->started_ && c->enabled_ && c->gameObject_->activeInHierarchy_)
            CallHook(c, "LateUpdate", [c] { c->LateUpdate(); });
    }
    processDestroys();
    progressLoad();
    if (app_.quitRequested && !quitDelivered_) Quit();
    scheduler_.Compact();
    compact();

    inFrame_ = false;
    g_current = saved;
}

void World::runStarts() {
    // Components woken during another's Start start in this same pass.
    size_t keep = 0;
    for (size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i];
        if (c->destroyed_ || c->started_) continue;
        if (c->enabled_ && c->gameObject_->activeInHierarchy_) {
            c->started_ = true;
            CallHook(c, "Start", [c] { c->Start(); });
        } else {
            startQueue_[keep++] = c;
        }
    }
    startQueue_.resize(keep);
}

// ---------------------------------------------------------------- objects

GameObject* World::CreateObject(const std::string& name, GameObject* parent) {
    auto obj = std::unique_ptr<GameObject>(new GameObject(*this, name));
    GameObject* raw = obj.get();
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
    for (GameObject* o : built) o->pending_ = false;
    // Tops of the built trees, in creation order; parents before children.
    for (GameObject* o : built) {
        if (o->destroyed_ || o->destroyPending_) continue;
        bool top = !o->parent_ || std::find(built.begin(), built.end(), o->parent_) == built.end();
        if (top && o->activeInHierarchy_) Activate(o);
    }
    for (Component* c : extra)
        if (!c->destroyed_ && c->gameObject_->activeInHierarchy_) {
            awaken(c);
            if (c->enabled_ && !c->live_) EnableComponent(c);
        }
}

void World::RegisterComponent(Component* c) {
    components_.push_back(c);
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
    CallHook(c, "OnEnable", [c] { c->OnEnable(); });
}

void World::DisableComponent(Component* c) {
    if (!c->live_) return;
    c->live_ = false;
    CallHook(c, "OnDisable", [c] { c->OnDisable(); });
}

void World::Activate(GameObject* obj) {
    // Flags first, for the whole tree, so an Awake sees its children active.
    std::vector<GameObject*> order;
    std::function<void(GameObject*)> mark = [&](GameObject* g) {
        if (!g->activeSelf_ || g->destroyed_) return;
        g->activeInHierarchy_ = true;
        order.push_back(g);
        for (GameObject* ch : g->children_) mark(ch);
    };
    mark(obj);
    for (GameObject* g : order) {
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
    std::function<void(GameObject*)> mark = [&](GameObject* g) {
        if (!g->activeInHierarchy_) return;
        g->activeInHierarchy_ = false;
        order.push_back(g);
        for (GameObject* ch : g->children_) mark(ch);
    };
    mark(obj);
    for (GameObject* g : order) {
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
    if (!inFrame_) processDestroys();
}

void World::Destroy(Component* c) {
    if (!c || c->destroyed_ || c == c->gameObject_->transform_) return;
    componentDestroys_.push_back(c);
    anyDestroyPending_ = true;
    if (!inFrame_) processDestroys();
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
            scheduler_.Forget(c);
            DisableComponent(c);
            if (c->awoken_) CallHook(c, "OnDestroy", [c] { c->OnDestroy(); });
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
    if (obj->activeInHierarchy_ && !obj->pending_) Deactivate(obj);
    std::vector<GameObject*> tree;
    std::function<void(GameObject*)> collect = [&](GameObject* g) {
        tree.push_back(g);
        for (GameObject* ch : g->children_) collect(ch);
    };
    collect(obj);
    for (GameObject* g : tree) {
        g->destroyed_ = true;
        for (auto& cp : g->components_) {
            Component* c = cp.get();
            if (c->destroyed_) continue;
            scheduler_.Forget(c);
            if (c->awoken_) CallHook(c, "OnDestroy", [c] { c->OnDestroy(); });
        }
    }
    if (obj->parent_) std::erase(obj->parent_->children_, obj);
    obj->parent_ = nullptr;
    for (GameObject* g : tree) {
        for (auto& cp : g->components_) {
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
    if (inFrame_) {
        // At the end of this frame step, like the load phase of an async load.
        auto op = LoadSceneAsync(name);
        if (op == pendingLoad_) pendingLoadFrames_ = loadSteps_.size();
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
    std::vector<GameObject*> doomed;
    for (auto& o : objects_)
        if (!o->parent_ && !o->persistent_ && !o->destroyed_) doomed.push_back(o.get());
    for (GameObject* g : doomed) destroyNow(g);
    processDestroys();
}

void World::activateScene(const std::string& name, const LoadHandle& op) {
    destroySceneObjects();
    compact();
    activeScene_ = name;
    auto builder = sceneBuilders_.at(name);
    BeginBuild();
    try {
        builder();
    } catch (const std::exception& e) {
        log_.Append(LogLevel::Error, "building scene \"" + name + "\" failed: " + e.what());
    }
    EndBuild();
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
