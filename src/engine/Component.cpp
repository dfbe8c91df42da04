/*
 * Gives a component its reach into the engine: identity questions go to its GameObject, while
 * timed calls and routines go to the world's scheduler with this component as their owner. The
 * object pointer is used unchecked, so a component must be attached before any of this is called.
 */
#include "engine/Component.h"

#include "engine/GameObject.h"
#include "engine/World.h"

namespace engine {

Transform* Component::transform() const { return gameObject_->transform(); }
World& Component::world() const { return gameObject_->world(); }
const std::string& Component::name() const { return gameObject_->name(); }
bool Component::CompareTag(const std::string& tag) const { return gameObject_->CompareTag(tag); }

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_->activeInHierarchy() && !destroyed_; }

void Component::setEnabled(bool on) {
    // Setting the same value again returns here, so the hooks are not run twice.
    if (enabled_ == on || destroyed_) return;
    enabled_ = on;
    // On an inactive object, or before Awake, only the flag changes and the world is not told.
    if (!gameObject_->activeInHierarchy() || !awoken_) return;
    if (on) world().EnableComponent(this);
    else world().DisableComponent(this);
}

void Component::Invoke(std::string_view name, double delay, Action fn) {
    world().scheduler().Invoke(this, name, delay, 0, std::move(fn));
}

void Component::InvokeRepeating(std::string_view name, double first, double rate, Action fn) {
    // A negative rate becomes 0, the value Invoke passes for a call that does not repeat.
    world().scheduler().Invoke(this, name, first, rate > 0 ? rate : 0, std::move(fn));
}

void Component::CancelInvoke(std::string_view name) { world().scheduler().CancelInvoke(this, &name); }
// The null stands in place of a name, so the request is not narrowed to one.
void Component::CancelInvoke() { world().scheduler().CancelInvoke(this, nullptr); }
bool Component::IsInvoking(std::string_view name) const { return world().scheduler().IsInvoking(this, &name); }
bool Component::IsInvoking() const { return world().scheduler().IsInvoking(this, nullptr); }

Coroutine Component::StartCoroutine(Routine routine) { return world().scheduler().Start(this, std::move(routine)); }
void Component::StopCoroutine(const Coroutine& c) { world().scheduler().Stop(c); }
void Component::StopAllCoroutines() { world().scheduler().StopAll(this); }

}  // namespace engine
