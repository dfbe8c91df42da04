/*
 * Velocity changes here pass through one setter that clears frozen axes; enabling and disabling
 * register and unregister the body.
 */
#include "engine/Rigidbody.h"

#include "engine/GameObject.h"
#include "engine/PhysicsWorld.h"
#include "engine/World.h"

namespace engine {

void Rigidbody::setVelocity(Vector3 v) {
    if (frozen(FreezePositionX)) v.x = 0;
    if (frozen(FreezePositionY)) v.y = 0;
    if (frozen(FreezePositionZ)) v.z = 0;
    velocity_ = v;
}

void Rigidbody::AddForce(Vector3 impulse) {
    if (isKinematic) return;
    // Impulse 10 on mass 2 adds 5; a mass not above zero counts as 1.
    setVelocity(velocity_ + impulse / (mass > 0 ? mass : 1));
}

void Rigidbody::MovePosition(Vector3 p) { transform()->setPosition(p); }

void Rigidbody::OnEnable() { world().physics().AddBody(this); }
void Rigidbody::OnDisable() { world().physics().RemoveBody(this); }

}  // namespace engine
