#include "engine/Collider.h"

#include "engine/GameObject.h"
#include "engine/PhysicsWorld.h"
#include "engine/World.h"

namespace engine {

void Collider::SyncTransform() {
    const Transform::Pose pose = transform()->worldPose();
    Vector3 c = pose.position + pose.rotation * Vector3::Scale(center, pose.scale);
    ShapeAt(c, pose.rotation, pose.scale, shape_);
    shape_.kind = kind_;
    shape_.ComputeBounds();
}

void Collider::OnEnable() { world().physics().Add(this); }
void Collider::OnDisable() { world().physics().Remove(this); }

Transform* Collision::transform() const { return gameObject ? gameObject->transform() : nullptr; }

}  // namespace engine
