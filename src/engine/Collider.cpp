#include "engine/Collider.h"

#include "engine/GameObject.h"
#include "engine/PhysicsWorld.h"
#include "engine/World.h"

namespace engine {

void Collider::SyncTransform() {
    Transform* t = transform();
    Vector3 scale = t->lossyScale();
    Quaternion rot = t->rotation();
    Vector3 c = t->position() + rot * Vector3::Scale(center, scale);
    ShapeAt(c, rot, scale, shape_);
    shape_.kind = kind_;
    shape_.ComputeBounds();
}

void Collider::OnEnable() { world().physics().Add(this); }
void Collider::OnDisable() { world().physics().Remove(this); }

Transform* Collision::transform() const { return gameObject ? gameObject->transform() : nullptr; }

}  // namespace engine
