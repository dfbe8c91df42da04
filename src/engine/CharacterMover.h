#pragma once
// Moves a walker (the player, a soldier off its path) as a capsule standing on
// its object's position: it slides along walls, steps onto boxes no higher
// than stepOffset, stands on floors and falls under gravity when there is none.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Physics.h"

namespace engine {

class Collider;

class CharacterMover : public Component {
public:
    float radius = 0.4f;
    float height = 1.8f;      // feet to the top of the head
    float stepOffset = 0.4f;  // the highest step walked up
    int collisionMask = kAllLayers;
    bool useGravity = true;

    // Moves by `delta` (metres, world space) as far as the world allows.
    // Gravity adds its own fall, accumulated over the calls while in the air.
    void Move(Vector3 delta);
    bool isGrounded() const { return grounded_; }
    // The last move's displacement over the frame time.
    Vector3 velocity() const { return velocity_; }
    bool hitSides() const { return hitSides_; }

private:
    // The capsule's axis ends (sphere centres) for feet at `feet`, with the
    // bottom lifted by `lift` (steps below that are walked over, not pushed from).
    void Segment(Vector3 feet, float lift, Vector3& a, Vector3& b) const;
    bool Blocks(const Collider* c) const;
    void PushOutSideways(Vector3& feet);
    // The highest top under the feet, reachable from `feet.y` by at most `up`.
    bool Ground(Vector3 feet, float up, float& top) const;

    bool grounded_ = false;
    bool hitSides_ = false;
    float fallSpeed_ = 0;
    Vector3 velocity_;
};

}  // namespace engine
