#pragma once
// The base of every behaviour attached to a GameObject: lifecycle hooks, the
// enabled flag, timed calls by name and routines.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Action.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {

class GameObject;
class Transform;
class World;
class PhysicsWorld;
class Collider;
struct Collision;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    World& world() const;
    const std::string& name() const;
    bool CompareTag(const std::string& tag) const;

    // A disabled component gets no Update; switching the flag calls OnDisable / OnEnable.
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The per-frame hooks. The frame loop stops calling a hook the component's
    // class leaves as it is here: these bodies mark that it has none (an
    // override must not call them).
    virtual void Update() { noFrameHooks_ |= kNoUpdate; }
    virtual void LateUpdate() { noFrameHooks_ |= kNoLateUpdate; }
    virtual void FixedUpdate() { noFrameHooks_ |= kNoFixedUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Contact hooks: as with the per-frame ones, these bodies mark that the
    // class has none, and the physics step stops delivering that kind to it.
    virtual void OnTriggerEnter(Collider*) { noContactHooks_ |= kNoTriggerEnter; }
    virtual void OnTriggerStay(Collider*) { noContactHooks_ |= kNoTriggerStay; }
    virtual void OnTriggerExit(Collider*) { noContactHooks_ |= kNoTriggerExit; }
    virtual void OnCollisionEnter(const Collision&) { noContactHooks_ |= kNoCollisionEnter; }
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationQuit() {}

    // Timed calls in scaled time, keyed by name. They go on while the object is
    // inactive and end with its destruction; once that has begun, none is accepted.
    void Invoke(std::string_view name, double delay, Action fn);
    void InvokeRepeating(std::string_view name, double first, double rate, Action fn);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;
    bool IsInvoking() const;

    // Routines run at once up to their first wait and end when the object is
    // deactivated or destroyed. Refused (empty handle, log line) on an inactive object.
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(const Coroutine& routine);
    void StopAllCoroutines();

    template <typename T> T* GetComponent() const;
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    bool woke() const { return awoken_; }
    bool started() const { return started_; }
    bool destroyed() const { return destroyed_; }
    // Its destruction has begun (OnDisable / OnDestroy are running) or is done.
    bool beingDestroyed() const { return dying_ || destroyed_; }

private:
    friend class GameObject;
    friend class World;
    friend class PhysicsWorld;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;  // OnEnable delivered and not yet undone by OnDisable
    bool started_ = false;
    bool destroyed_ = false;
    bool dying_ = false;
    static constexpr unsigned char kNoUpdate = 1, kNoLateUpdate = 2, kNoFixedUpdate = 4;
    unsigned char noFrameHooks_ = 0;  // the per-frame hooks found empty
    static constexpr unsigned char kNoTriggerEnter = 1, kNoTriggerStay = 2, kNoTriggerExit = 4,
                                   kNoCollisionEnter = 8;
    unsigned char noContactHooks_ = 0;  // the contact hooks found empty
    uint64_t serial_ = 0;  // registration order, the order of the frame phases
    bool dormant_ = false;  // off, and left out of the frame phases until enabled again
};

}  // namespace engine
