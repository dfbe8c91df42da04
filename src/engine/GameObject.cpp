/*
 * Keeps the scene tree's links and active flags in step and derives world-space values from local
 * ones. SetActive and SetParent change the flag or the links first, then call on World when the
 * effective state has to change. A transform stores local position, rotation and scale; a world
 * query walks up the owning objects' parents, so nothing is cached and a moved ancestor shows at
 * once. Setting a world value goes the other way, through the parent's inverse.
 */
#include "engine/GameObject.h"

#include <algorithm>

#include "engine/World.h"

namespace engine {

GameObject::GameObject(World& w, std::string name) : world_(&w), name_(std::move(name)) {
    auto t = std::make_unique<Transform>();
    t->gameObject_ = this;
    // The transform bypasses attachComponent, and with it RegisterComponent, so its lifecycle
    // flags are set by hand.
    t->awoken_ = true;
    t->started_ = true;
    components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(const std::string& name, GameObject* parent) {
    return World::current().CreateObject(name, parent);
}

GameObject* GameObject::Find(const std::string& path) { return World::current().Find(path); }

void GameObject::attachComponent(std::unique_ptr<Component> c) {
    c->gameObject_ = this;
    // Taken before the move empties c. The world hears of the component only once its gameObject_
    // is set and the list owns it.
    Component* raw = c.get();
    components_.push_back(std::move(c));
    world_->RegisterComponent(raw);
}

void GameObject::SetActive(bool on) {
    if (destroyed_ || activeSelf_ == on) return;
    activeSelf_ = on;
    bool parentActive = !parent_ || parent_->activeInHierarchy_;
    // Under an inactive parent the effective state stays off either way, so only the flag is
    // stored.
    if (!parentActive) return;
    if (on) world_->Activate(this);
    else world_->Deactivate(this);
}

GameObject* GameObject::root() {
    GameObject* g = this;
    while (g->parent_) g = g->parent_;
    return g;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this || destroyed_) return;
    for (GameObject* p = parent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    // World values must be read while the old parent is still linked; afterwards the same calls
    // would answer for the new place.
    Vector3 pos = transform_->position();
    Quaternion rot = transform_->rotation();
    Vector3 scale = transform_->lossyScale();
    bool wasActive = activeInHierarchy_;
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent) {
        parent->children_.push_back(this);
        persistent_ = false;  // the root decides what survives a load
    }
    // Both setters convert through the new parent_, so it must already be linked. Scale is divided
    // per axis: world scale 6 under a parent of scale 2 gives local 3, and a zero parent axis
    // keeps 6. Without worldPositionStays the local values stay and the object shifts with its new
    // parent.
    if (worldPositionStays) {
        transform_->setPosition(pos);
        transform_->setRotation(rot);
        Vector3 ps = parent ? parent->transform_->lossyScale() : Vector3::one();
        transform_->localScale = {ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
                                  ps.z != 0 ? scale.z / ps.z : scale.z};
    }
    // A move can change the effective state while activeSelf_ stays put: an active object put
    // under an inactive parent is deactivated.
    bool nowActive = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    if (nowActive && !wasActive) world_->Activate(this);
    else if (!nowActive && wasActive) world_->Deactivate(this);
}

void GameObject::SetAsFirstSibling() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    std::erase(siblings, this);
    siblings.insert(siblings.begin(), this);
}

// ---------------------------------------------------------------- Transform

Transform::Pose Transform::worldPose() const {
    // Root first, then down the chain, each step the same arithmetic as asking
    // the parent for its world values: one walk instead of one per ancestor.
    constexpr int kChain = 32;
    // Filled from this transform upwards, hence the backward loops. In a chain of 40 it holds the
    // nearest 32, and the recursion covers the 8 above.
    const Transform* chain[kChain];
    int n = 0;
    for (const Transform* t = this; t; t = t->parent()) {
        if (n == kChain) {
            // Deeper than any scene of ours: the parent's pose, then this level.
            Pose up = chain[kChain - 1]->parent()->worldPose();
            for (int i = kChain - 1; i >= 0; --i) up = up.Child(*chain[i]);
            return up;
        }
        chain[n++] = t;
    }
    Pose pose{chain[n - 1]->localPosition, chain[n - 1]->localRotation, chain[n - 1]->localScale};
    for (int i = n - 2; i >= 0; --i) pose = pose.Child(*chain[i]);
    return pose;
}

// Scales, rotates, then translates. A parent at (10, 0, 0) with scale 2 and no rotation puts a
// child at local (1, 0, 0) at (12, 0, 0).
Transform::Pose Transform::Pose::Child(const Transform& child) const {
    return {position + rotation * Vector3::Scale(scale, child.localPosition), rotation * child.localRotation,
            Vector3::Scale(scale, child.localScale)};
}

Vector3 Transform::lossyScale() const { return worldPose().scale; }

Vector3 Transform::position() const { return worldPose().position; }

void Transform::setPosition(Vector3 pos) {
    Transform* p = parent();
    localPosition = p ? p->InverseTransformPoint(pos) : pos;
}

Quaternion Transform::rotation() const {
    // Root first, as the world pose composes it.
    const Transform* p = parent();
    if (!p) return localRotation;
    return p->rotation() * localRotation;
}

void Transform::setRotation(Quaternion q) {
    Transform* p = parent();
    // World rotation is parent * local, so the parent's inverse has to multiply from the left.
    localRotation = p ? p->rotation().inverse() * q : q;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    const Pose pose = worldPose();
    return pose.position + pose.rotation * Vector3::Scale(pose.scale, local);
}

// Undoes TransformPoint in reverse order. With position (10, 0, 0), scale 2 and no rotation, world
// (14, 0, 0) gives local (2, 0, 0). A zero scale axis passes through undivided.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Pose pose = worldPose();
    Vector3 d = pose.rotation.inverse() * (world - pose.position);
    Vector3 s = pose.scale;
    return {s.x != 0 ? d.x / s.x : d.x, s.y != 0 ? d.y / s.y : d.y, s.z != 0 ? d.z / s.z : d.z};
}

void Transform::LookAt(Vector3 target) {
    Vector3 d = target - position();
    // With the target at the same spot there is no direction, and LookRotation would answer
    // identity; the current rotation is kept instead.
    if (d.sqrMagnitude() > 1e-10f) setRotation(Quaternion::LookRotation(d));
}

Transform* Transform::parent() const {
    GameObject* p = gameObject()->parent();
    return p ? p->transform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    gameObject()->SetParent(parent ? parent->gameObject() : nullptr, worldPositionStays);
}

int Transform::childCount() const { return int(gameObject()->children().size()); }

Transform* Transform::GetChild(int index) const {
    auto& ch = gameObject()->children();
    if (index < 0 || size_t(index) >= ch.size())
        throw MissingReferenceError("child " + std::to_string(index) + " of \"" + gameObject()->name() +
                                    "\" does not exist");
    return ch[size_t(index)]->transform();
}

// Walks one name per level, inactive children included, and takes the first match without
// backtracking: if two children are called "A", "A/B" looks only in the first.
Transform* Transform::Find(const std::string& path) const {
    const GameObject* g = gameObject();
    size_t start = 0;
    while (g) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const GameObject* next = nullptr;
        for (GameObject* ch : g->children())
            if (!ch->destroyed() && ch->name() == part) { next = ch; break; }
        g = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return g ? g->transform() : nullptr;
}

}  // namespace engine
