#include "engine/CharacterMover.h"

#include <algorithm>
#include <cmath>

#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/PhysicsWorld.h"
#include "engine/Rigidbody.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace engine {

void CharacterMover::Segment(Vector3 feet, float lift, Vector3& a, Vector3& b) const {
    float r = radius;
    float bottom = feet.y + std::min(lift, std::max(0.0f, height - 2 * r));
    a = {feet.x, bottom + r, feet.z};
    b = {feet.x, std::max(bottom + r, feet.y + height - r), feet.z};
}

bool CharacterMover::Blocks(const Collider* c) const {
    if (c->isTrigger) return false;
    int layer = c->gameObject()->layer();
    if (layer < 0 || layer > 31 || !(uint32_t(collisionMask) & (1u << layer))) return false;
    // Not itself, nor what it carries, nor bodies flying about (a grenade does not stop a walker).
    for (const GameObject* g = c->gameObject(); g; g = g->parent())
        if (g == gameObject()) return false;
    const Rigidbody* rb = c->attachedRigidbody();
    return !(rb && !rb->isKinematic);
}

void CharacterMover::PushOutSideways(Vector3& feet) {
    PhysicsWorld& physics = world().physics();
    for (int pass = 0; pass < 4; ++pass) {
        Vector3 a, b;
        Segment(feet, stepOffset, a, b);
        Bounds box{Vector3{feet.x - radius, a.y - radius, feet.z - radius},
                   Vector3{feet.x + radius, b.y + radius, feet.z + radius}};
        bool moved = false;
        physics.ForEachNear(box, [&](Collider* c) {
            if (!Blocks(c)) return;
            Vector3 ps, po;
            Segment(feet, stepOffset, a, b);
            float d = SegmentShapeDistance(c->worldShape(), a, b, ps, po);
            if (d >= radius - 1e-4f) return;
            Vector3 n = ps - po;
            n.y = 0;
            float len = n.magnitude();
            float push;
            if (d > 1e-5f && len > 1e-5f) {
                n = n / len;
                // Along the ground only: the horizontal part of the gap to close.
                push = radius - std::sqrt(std::max(0.0f, d * d - (ps - po).y * (ps - po).y));
            } else if (c->worldShape().kind == ShapeKind::Box) {
                // Deep inside: out through the nearest side face.
                WorldShape flat = c->worldShape();
                float depth;
                n = BoxExitNormal(flat, ps, depth);
                n.y = 0;
                if (n.sqrMagnitude() < 1e-6f) return;
                n = n.normalized();
                push = radius + depth;
            } else {
                return;
            }
            feet += n * (push + 1e-4f);
            hitSides_ = moved = true;
        });
        if (!moved) break;
    }
}

bool CharacterMover::Ground(Vector3 feet, float up, float& top) const {
    bool found = false;
    top = -1e30f;
    float r = radius * 0.95f;
    Bounds box{Vector3{feet.x - r, -1e30f, feet.z - r}, Vector3{feet.x + r, feet.y + up, feet.z + r}};
    world().physics().ForEachNear(box, [&](Collider* c) {
        if (!Blocks(c)) return;
        const Bounds& b = c->bounds();
        if (b.max.y > feet.y + up) return;
        float dx = std::max({b.min.x - feet.x, 0.0f, feet.x - b.max.x});
        float dz = std::max({b.min.z - feet.z, 0.0f, feet.z - b.max.z});
        if (dx * dx + dz * dz > r * r) return;
        if (b.max.y > top) top = b.max.y, found = true;
    });
    return found;
}

void CharacterMover::Move(Vector3 delta) {
    Transform* t = transform();
    Vector3 start = t->position();
    Vector3 feet = start;
    hitSides_ = false;
    // Sideways in steps no longer than half the radius, so no wall is skipped
    // and a corner pushes from both sides in turn.
    Vector3 flat{delta.x, 0, delta.z};
    int steps = std::max(1, int(std::ceil(flat.magnitude() / (radius * 0.5f))));
    for (int i = 0; i < steps; ++i) {
        feet += flat / float(steps);
        PushOutSideways(feet);
    }
    // Up and down: steps up to stepOffset are climbed, floors stop a fall.
    float dt = Time::deltaTime();
    if (useGravity && !grounded_) fallSpeed_ += Physics::gravity().y * dt;
    if (grounded_ && delta.y <= 0) fallSpeed_ = 0;
    float dy = delta.y + fallSpeed_ * dt;
    float floor;
    bool hasFloor = Ground(feet, stepOffset, floor);
    if (hasFloor && floor > feet.y) {
        feet.y = floor;  // a step up
        grounded_ = true;
        fallSpeed_ = 0;
    } else {
        float target = feet.y + dy;
        // Walking down a step stays on the ground instead of launching off it.
        float snap = grounded_ && delta.y <= 0 ? stepOffset : 0;
        if (hasFloor && dy <= 0 && target <= floor + snap + 1e-4f) {
            feet.y = floor;
            grounded_ = true;
            fallSpeed_ = 0;
        } else {
            feet.y = target;
            grounded_ = false;
        }
    }
    t->setPosition(feet);
    velocity_ = dt > 0 ? (feet - start) / dt : Vector3::zero();
}

}  // namespace engine
