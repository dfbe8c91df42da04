#include "packages/player/PlayerController.h"

#include <array>
#include <cmath>

#include "engine/CharacterMover.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "packages/ai/AgentHealth.h"
#include "packages/ai/Combatant.h"
#include "packages/player/PlayerTargets.h"
#include "packages/player/WeaponInventory.h"
#include "packages/touch/TouchInput.h"

namespace player {

void PlayerController::Awake() {
    if (!body) body = GetComponent<engine::Rigidbody>();
    if (!weapons) weapons = GetComponentInChildren<WeaponInventory>(true);
    if (!mover) mover = GetComponent<engine::CharacterMover>();
    // Soldiers' shots that meet the player's body land here, with the shooter.
    if (auto* fighter = GetComponent<ai::Combatant>())
        fighter->hooks.takeDamage.Wire(this, [this](float damage, ai::OwnerRecord attacker) {
            TakeDamage(damage, std::move(attacker));
        });
}

void PlayerController::Start() {
    if (WeaponInventory* inv = weapons.get())
        inv->ApplyStartLoadout(hooks.sniperOn(), hooks.grenadeMode(), hooks.currentGun());
}

void PlayerController::ResetWeapons() {
    if (WeaponInventory* inv = weapons.get()) inv->ApplyRespawnLoadout(hooks.grenadeMode(), hooks.currentGun());
}

void PlayerController::TakeDamage(float damage, ai::OwnerRecord attacker) {
    if (!(damage > 0) || invulnerable || dead_) return;
    if (attacker) lastAttacker = std::move(attacker);
    lastDamageFrame = world().eventFrame();
    hitPoints = hitPoints > damage ? hitPoints - damage : 0;
    hooks.reducePlayerHealth(damage);
    if (hitPoints <= 0) Die();
}

void PlayerController::HealPlayer(float amount, bool /*playSound*/) {
    if (dead_) return;
    if (amount > 0) hitPoints = hitPoints + amount < maxHitPoints ? hitPoints + amount : maxHitPoints;
    hooks.reducePlayerHealth(0);
}

engine::GameObject* PlayerController::shownBody() const {
    // The rig is what the mission shows and hides; a bare body stands alone.
    engine::GameObject* body = gameObject();
    return body->parent() ? body->parent() : body;
}

void PlayerController::Die() {
    dead_ = true;
    if (!hooks.isTdm()) {
        hooks.death();
        return;
    }
    hooks.clearKillStreak();
    hooks.checkKillStreak();
    hooks.death();
    const engine::Transform& at = *transform();
    for (const engine::Ref<engine::GameObject>& shown : {deathView, deathCamera}) {
        if (engine::GameObject* obj = shown.get()) {
            obj->transform()->setPosition(at.position());
            obj->transform()->setRotation(at.rotation());
            obj->SetActive(true);
        }
    }
    // Hidden, the body is no target; a timed call goes on while it is.
    shownBody()->SetActive(false);
    Invoke("Respawn", respawnDelay, [this] { Respawn(); });
}

void PlayerController::Respawn() {
    for (const engine::Ref<engine::GameObject>& shown : {deathView, deathCamera})
        if (engine::GameObject* obj = shown.get()) obj->SetActive(false);
    hooks.activateNewPlayer();
    PlaceView();
    shownBody()->SetActive(true);
    dead_ = false;
    ResetWeapons();
    HealPlayer(maxHitPoints, false);
    hooks.onRespawn();
    lastAttacker.reset();
    hitPoints = maxHitPoints;
    hooks.reducePlayerHealth(0);
    hooks.resetPlayerHealth(hitPoints);
}

engine::Vector3 PlayerController::viewOrigin() const {
    if (const engine::Transform* v = view.get()) return v->position();
    return transform()->position() + engine::Vector3::up() * eyeHeight;
}

engine::Vector3 PlayerController::viewDirection() const {
    if (const engine::Transform* v = view.get()) return v->forward();
    return transform()->forward();
}

bool PlayerController::ViewRay(float range, engine::RaycastHit& hit) const {
    // Asked every frame by the aim: the nearest few hits into a buffer of our
    // own, so the frame allocates nothing. The player's own colliders are a
    // couple at most, so eight always reach past them.
    std::array<engine::RaycastHit, 8> hits;
    const int n = engine::Physics::RaycastNonAlloc(viewOrigin(), viewDirection(), hits, range, shotMask);
    for (int i = 0; i < n; ++i) {
        if (Within(hits[size_t(i)].gameObject(), gameObject())) continue;
        hit = hits[size_t(i)];
        return true;
    }
    return false;
}

void PlayerController::ReadLook() {
    if (!readTouch || !touch::TouchInput::present()) return;
    auto scaled = [this](float drag) {
        // A front end sending no number, or a twitch inside the dead zone, turns nothing.
        if (!std::isfinite(drag) || std::fabs(drag) < lookDeadZone) return 0.0f;
        return drag * lookScale;
    };
    input.lookX = scaled(touch::TouchInput::GetAxis("Mouse X"));
    input.lookY = scaled(touch::TouchInput::GetAxis("Mouse Y"));
    const float zoom = touch::TouchInput::GetAxis("Zoom");
    input.zoom = std::isfinite(zoom) ? engine::Clamp01(zoom) : 0;
}

void PlayerController::FollowLook(LookContract& look) {
    // Taken once: a look that stops writing (paused, switched off) leaves no
    // turn behind for the next steps to repeat.
    const float delta = look.horizontalDelta;
    look.horizontalDelta = 0;
    // The weapons' kick settles in game time.
    const float settle = kickRecovery * engine::Time::fixedDeltaTime();
    for (float* kick : {&look.recoilX, &look.recoilY})
        *kick = *kick > settle ? *kick - settle : (*kick < -settle ? *kick + settle : 0);
    if (delta == 0 || !std::isfinite(delta)) return;
    // The look sets the camera's world orientation itself; a camera carried by
    // the body must not turn a second time with it.
    engine::Transform* v = view.get();
    const bool carried = v && Within(v->gameObject(), gameObject());
    const engine::Quaternion keep = carried ? v->rotation() : engine::Quaternion::identity();
    transform()->Rotate({0, delta, 0});
    if (carried) v->setRotation(keep);
}

void PlayerController::PlaceView() {
    engine::Transform* v = view.get();
    if (v && Within(v->gameObject(), gameObject())) v->localRotation = engine::Quaternion::identity();
    LookContract* look = hooks.smoothMouseLook();
    if (!look) return;
    // The angles count from the look's base orientation: the body's yaw from
    // there is the new yaw, level.
    look->rotationX = engine::DeltaAngle(look->originalRotation.eulerAngles().y, transform()->eulerAngles().y);
    look->rotationY = 0;
    look->horizontalDelta = 0;
    look->recoilX = 0;
    look->recoilY = 0;
    look->playerMovedTime = engine::Time::time();
}

void PlayerController::Update() {
    ReadLook();
    if (dead_) return;
    engine::RaycastHit hit;
    bool detected = false;
    if (ViewRay(aimRange, hit) && TaggedEnemy(hit.gameObject())) {
        ai::AgentHealth* body = BodyOf(hit.gameObject());
        detected = !body || !body->isDead();
    }
    hooks.setEnemyDetected(detected);
    // The fire button fires while it is held; the weapon keeps its own rate.
    const bool fireHeld = readTouch && touch::TouchInput::GetButton("Fire");
    if (fireHeld || (detected && hooks.autoShoot())) Fire();
}

bool PlayerController::Fire() {
    if (dead_) return false;
    WeaponInventory* inv = weapons.get();
    return inv && inv->FireCurrent();
}

void PlayerController::FixedUpdate() {
    if (LookContract* look = hooks.smoothMouseLook()) FollowLook(*look);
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
