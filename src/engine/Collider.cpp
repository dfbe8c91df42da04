/*
 * Keeps a collider's world shape in step with its transform at little cost. SyncTransform first
 * compares the current inputs with those remembered from the last sync, and only on a difference
 * records them anew and has the subclass's ShapeAt rebuild the shape. Enabling and disabling add
 * the collider to the physics world and take it out.
 */
#include "engine/Collider.h"

#include "engine/GameObject.h"
#include "engine/PhysicsWorld.h"
#include "engine/World.h"

namespace engine {

// Both walk up by the objects (the transform's own parent() is a call per level).
bool Collider::SameInputsAsSynced() const {
    if (synced_.depth < 0 || !(synced_.center == center) || synced_.params != Params()) return false;
    const GameObject* g = gameObject();
    for (int i = 0; i < synced_.depth; ++i, g = g->parent()) {
        if (!g) return false;
        const Transform* t = g->transform();
        const SyncLevel& l = synced_.levels[i];
        if (t != l.transform || !(t->localPosition == l.position) || !(t->localRotation == l.rotation) ||
            !(t->localScale == l.scale))
            return false;
    }
    return g == nullptr;  // the same root: nothing was parented above
}

void Collider::RememberInputs() {
    // Stays -1 if the climb gives up below, so a partly filled record is never taken for a match.
    synced_.depth = -1;
    int depth = 0;
    for (const GameObject* g = gameObject(); g; g = g->parent(), ++depth) {
        if (depth == kSyncDepth) return;  // deeper than remembered: made anew each time
        const Transform* t = g->transform();
        synced_.levels[depth] = {t, t->localPosition, t->localScale, t->localRotation};
    }
    synced_.depth = depth;
    synced_.center = center;
    synced_.params = Params();
}

void Collider::SyncTransform() {
    if (staticMade_ || SameInputsAsSynced()) return;
    // Latched before the shape is built: from the next call on, a static collider returns at once,
    // even if isStatic is cleared later.
    staticMade_ = isStatic;
    moved_ = true;
    RememberInputs();
    const Transform::Pose pose = transform()->worldPose();
    // The centre is in object space, so it is scaled, then rotated, then moved.
    Vector3 c = pose.position + pose.rotation * Vector3::Scale(center, pose.scale);
    ShapeAt(c, pose.rotation, pose.scale, shape_);
    shape_.kind = kind_;
    shape_.ComputeBounds();
}

void Collider::OnEnable() { world().physics().Add(this); }
void Collider::OnDisable() { world().physics().Remove(this); }

Transform* Collision::transform() const { return gameObject ? gameObject->transform() : nullptr; }

}  // namespace engine
