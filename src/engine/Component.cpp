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
    if (enabled_ == on || destroyed_) return;
    enabled_ = on;
    if (!gameObject_->activeInHierarchy() || !awoken_) return;
    if (on) world().EnableComponent(this);
    else world().DisableComponent(this);
}

void Component::Invoke(const std::string& name, double delay, std::function<void()> fn) {
    world().scheduler().Invoke(this, name, delay, 0, std::move(fn));
}

void Component::InvokeRepeating(const std::string& name, double first, double rate, std::function<void()> fn) {
    world().scheduler().Invoke(this, name, first, rate > 0 ? rate : 0, std::move(fn));
}

void Component::CancelInvoke(const std::string& name) { world().scheduler().CancelInvoke(this, &name); }
void Component::CancelInvoke() { world().scheduler().CancelInvoke(this, nullptr); }
bool Component::IsInvoking(const std::string& name) const { return world().scheduler().IsInvoking(this, &name); }
bool Component::IsInvoking() const { return world().scheduler().IsInvoking(this, nullptr); }

Coroutine Component::StartCoroutine(Routine routine) { return world().scheduler().Start(this, std::move(routine)); }
void Component::StopCoroutine(const Coroutine& c) { world().scheduler().Stop(c); }
void Component::StopAllCoroutines() { world().scheduler().StopAll(this); }

}  // namespace engine
