#pragma once
// What rays, overlaps, triggers and bodies meet: a shape on an object,
// following the object's transform. A collider has no layer or tag of its own;
// it answers to its object's. The physics keeps a world-space copy of the shape,
// refreshed each physics step (and by SyncTransform after a teleport), so every
// query of one frame sees the same world.
#include <array>
#include <cstdint>

#include "engine/Component.h"
#include "engine/Shapes.h"

namespace engine {

class Rigidbody;
class PhysicsWorld;

class Collider : public Component {
public:
    bool isTrigger = false;
    Vector3 center;  // in the object's own space
    // A collider that never moves or changes once placed (a map's walls and
    // floors): its world shape is made at its first sync and kept, so the
    // physics step does not compare its inputs again. Set it before the
    // collider is first synced; moving such an object leaves its shape behind.
    bool isStatic = false;

    ShapeKind shapeKind() const { return kind_; }
    // The body the collider moves with: one on its object or above it.
    Rigidbody* attachedRigidbody() const { return body_; }
    const WorldShape& worldShape() const { return shape_; }
    Bounds bounds() const { return shape_.bounds; }
    Vector3 ClosestPoint(Vector3 p) const { return engine::ClosestPoint(shape_, p); }
    // Whether the physics counts it: enabled on an active object.
    bool registered() const { return slot_ >= 0; }

    // Recomputes the world shape from the transform now.
    void SyncTransform();

    void OnEnable() override;
    void OnDisable() override;

protected:
    explicit Collider(ShapeKind kind) : kind_(kind) { shape_.kind = kind; }
    // Fills the size of the shape (half extents, radius, segment ends) from the
    // world centre, rotation and scale.
    virtual void ShapeAt(Vector3 worldCenter, Quaternion rotation, Vector3 scale, WorldShape& out) const = 0;
    // The collider's own numbers ShapeAt reads (size, radius, height, direction).
    using ShapeParams = std::array<float, 4>;
    virtual ShapeParams Params() const = 0;

private:
    friend class PhysicsWorld;
    ShapeKind kind_;
    WorldShape shape_;
    // What the world shape was last made from: the local pose of the object
    // and of each parent, the centre and the shape's numbers. Most colliders
    // stand still from one step to the next; one whose inputs are all as they
    // were keeps its shape. Compared value by value, since a transform's
    // fields are written directly.
    static constexpr int kSyncDepth = 6;
    struct SyncLevel {
        const Transform* transform = nullptr;
        Vector3 position, scale;
        Quaternion rotation;
    };
    struct SyncInputs {
        int depth = -1;  // -1: nothing to compare with, make the shape
        SyncLevel levels[kSyncDepth];
        Vector3 center;
        ShapeParams params{};
    } synced_;
    bool SameInputsAsSynced() const;
    void RememberInputs();
    int slot_ = -1;
    bool moved_ = true;  // the world shape was made anew since the grid last placed it
    bool staticMade_ = false;  // a static collider's shape exists and is kept
    uint32_t id_ = 0;  // registration order: contact events go out in this order
    Rigidbody* body_ = nullptr;
};

struct Collision {
    Collider* collider = nullptr;  // the other party
    GameObject* gameObject = nullptr;
    Rigidbody* rigidbody = nullptr;
    Vector3 point;
    Vector3 normal;  // pointing from the other party towards the receiver
    Vector3 relativeVelocity;  // of the receiver against the other party, as they met
    Transform* transform() const;
};

}  // namespace engine
