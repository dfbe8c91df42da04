#pragma once
// A body's physical state. Constraint flags freeze movement or rotation along
// single axes; the physics step honours them.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

enum RigidbodyConstraints : uint32_t {
    None = 0,
    FreezePositionX = 1 << 1,
    FreezePositionY = 1 << 2,
    FreezePositionZ = 1 << 3,
    FreezeRotationX = 1 << 4,
    FreezeRotationY = 1 << 5,
    FreezeRotationZ = 1 << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

class Rigidbody : public Component {
public:
    float mass = 1;
    bool useGravity = true;
    bool isKinematic = false;
    uint32_t constraints = RigidbodyConstraints::None;
    // How it meets the static world: speed kept through a bounce, speed rubbed
    // off along a surface per unit of speed into it, and air drag per second.
    float bounciness = 0.3f;
    float friction = 0.5f;
    float drag = 0;

    Vector3 velocity() const { return velocity_; }
    // The velocity with every frozen position axis cleared.
    void setVelocity(Vector3 v);
    void AddForce(Vector3 impulse);
    bool frozen(RigidbodyConstraints c) const { return (constraints & c) == uint32_t(c); }
    // For kinematic bodies, which their owner moves.
    void MovePosition(Vector3 p);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    Vector3 velocity_;
    int slot_ = -1;
};

}  // namespace engine
