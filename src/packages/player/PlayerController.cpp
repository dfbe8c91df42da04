#include "packages/player/PlayerController.h"

#include "engine/CharacterMover.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "packages/player/WeaponInventory.h"
#include "packages/touch/TouchInput.h"

namespace player {

void PlayerController::Awake() {
    if (!body) body = GetComponent<engine::Rigidbody>();
    if (!weapons) weapons = GetComponentInChildren<WeaponInventory>(true);
    if (!mover) mover = GetComponent<engine::CharacterMover>();
}

void PlayerController::Start() {
    if (WeaponInventory* inv = weapons.get())
        inv->ApplyStartLoadout(hooks.sniperOn(), hooks.grenadeMode(), hooks.currentGun());
}

void PlayerController::ResetWeapons() {
    if (WeaponInventory* inv = weapons.get()) inv->ApplyRespawnLoadout(hooks.grenadeMode(), hooks.currentGun());
}

void PlayerController::TakeDamage(float damage) {
    if (!(damage > 0)) return;
    hitPoints = hitPoints > damage ? hitPoints - damage : 0;
    hooks.reducePlayerHealth(damage);
}

bool PlayerController::Fire() {
    WeaponInventory* inv = weapons.get();
    return inv && inv->FireCurrent();
}

void PlayerController::FixedUpdate() {
    engine::Rigidbody* rb = body.get();
    if (!rb) return;
    if (readTouch && touch::TouchInput::present())
        moveInput = {touch::TouchInput::GetAxis("Joystick Move X"), 0, touch::TouchInput::GetAxis("Joystick Move Y")};
    engine::Vector3 stick{moveInput.x, 0, moveInput.z};
    // A stick that reports garbage stands still rather than teleporting.
    if (!(stick.sqrMagnitude() < 1e6f)) stick = {};
    if (stick.sqrMagnitude() > 1) stick = stick.normalized();
    // Walk on the ground plane whatever the body's pitch.
    engine::Vector3 forward = transform()->forward();
    forward.y = 0;
    engine::Vector3 right = transform()->right();
    right.y = 0;
    engine::Vector3 v = (right.normalized() * stick.x + forward.normalized() * stick.z) * walkSpeed;
    v.y = rb->velocity().y;
    // The body clears the axes it has frozen (the sniper post freezes all but
    // the vertical one), so a frozen body stays where it stands.
    rb->setVelocity(v);
    engine::Vector3 step = rb->velocity() * engine::Time::fixedDeltaTime();
    if (engine::CharacterMover* m = mover.get(); m && m->isActiveAndEnabled()) m->Move(step);
    else transform()->Translate(step);
}

}  // namespace player
