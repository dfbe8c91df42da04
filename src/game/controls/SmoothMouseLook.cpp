#include "game/controls/SmoothMouseLook.h"

#include <cmath>

#include "engine/PlayerPrefs.h"
#include "engine/Rigidbody.h"
#include "engine/Time.h"
#include "game/state/SavedData.h"
#include "packages/player/PlayerController.h"
#include "packages/touch/TouchInput.h"
#include "packages/tween/Tweener.h"

namespace game {

namespace {
// Game time after the player re-places the view during which a drag sets the
// camera at once, so a respawn does not swing the view across the map.
constexpr double kLookNoSmoothingAfterMove = 0.1;
constexpr float kLookPullTweenSeconds = 0.3f;
constexpr double kLookPullWaitSeconds = 0.4;

engine::Quaternion LookLevelled(engine::Vector3 euler) { return engine::Quaternion::Euler(euler.x, euler.y, 0); }
}  // namespace

float SmoothMouseLook::ClampAngle(float angle, float min, float max) {
    return engine::Clamp(std::fmod(angle, 360.0f), min, max);
}

SmoothMouseLook::LookAngles SmoothMouseLook::AnglesToward(engine::Vector3 point) const {
    // Into the frame the angles count from: the conjugate undoes the base orientation.
    const engine::Quaternion& q = originalRotation;
    const engine::Vector3 d = engine::Quaternion{-q.x, -q.y, -q.z, q.w} * (point - transform()->position());
    const float flat = std::sqrt(d.x * d.x + d.z * d.z);
    return {std::atan2(d.x, d.z) * engine::kRad2Deg, std::atan2(d.y, flat) * engine::kRad2Deg};
}

void SmoothMouseLook::Awake() {
    if (!controller) {
        if (!player)
            if (auto* found = gameObject()->GetComponentInParent<player::PlayerController>()) player = found->gameObject();
        if (player) controller = player->GetComponent<player::PlayerController>();
    }
    // The player turns its body with these angles and re-places the view through them.
    if (player::PlayerController* pc = controller.get())
        pc->hooks.smoothMouseLook.Wire(this, [this]() -> player::LookContract* { return this; });
}

void SmoothMouseLook::Start() {
    // A record without the setting (a first run that skipped the menu) looks
    // at the slider's first value: 0 would leave the look area turning nothing.
    float saved = engine::PlayerPrefs::GetFloat(SavedData::kCameraSenstivity, kMissingSensitivity);
    if (!std::isfinite(saved)) saved = kMissingSensitivity;
    sensitivity = saved;
    if (auto* body = GetComponent<engine::Rigidbody>()) body->constraints |= engine::RigidbodyConstraints::FreezeRotation;
    const engine::Transform* parent = transform()->parent();
    originalRotation = parent ? LookLevelled(parent->eulerAngles()) : engine::Quaternion::identity();
    sensitivityAmt = sensitivity;
    if (touch::TouchInput* controls = touch::TouchInput::current()) controls->cursorVisible = false;
}

void SmoothMouseLook::Update() {
    const float scale = engine::Time::timeScale();
    const float frame = engine::Time::smoothDeltaTime();
    if (scale <= 0 || frame <= 0) {
        // Paused: the player needs the pointer for the panels.
        if (touch::TouchInput* controls = touch::TouchInput::current()) {
            controls->cursorLocked = false;
            controls->cursorVisible = true;
        }
        return;
    }
    player::PlayerController* pc = controller.get();
    float lookX = pc ? pc->input.lookX : 0;
    float lookY = pc ? pc->input.lookY : 0;
    if (!std::isfinite(lookX)) lookX = 0;
    if (!std::isfinite(lookY)) lookY = 0;

    const float previousYaw = rotationX;
    const float previousPitch = rotationY;
    if (!dzAiming) {
        rotationX += lookX * sensitivityAmt * scale;
        rotationY += (invertVerticalLook ? -lookY : lookY) * sensitivityAmt * scale;
    }
    // A sensitivity from an edited record can overflow a turn; the view keeps
    // its angles rather than losing them to a non-number.
    if (!std::isfinite(rotationX)) rotationX = previousYaw;
    if (!std::isfinite(rotationY)) rotationY = previousPitch;
    if (maximumY - lookY * sensitivityAmt * scale < recoilY) {
        rotationY += recoilY;
        recoilY = 0;
    }
    if (maximumX - lookX * sensitivityAmt * scale < recoilX) {
        rotationX += recoilX;
        recoilX = 0;
    }
    rotationX = ClampAngle(rotationX, minimumX, maximumX);
    rotationY = ClampAngle(rotationY, minimumY - recoilY, maximumY - recoilY);
    inputY = rotationY + recoilY;
    xQuaternion = engine::Quaternion::AngleAxis(rotationX + recoilX, engine::Vector3::up());
    yQuaternion = engine::Quaternion::AngleAxis(rotationY + recoilY, -engine::Vector3::right());
    horizontalDelta = engine::DeltaAngle(previousYaw, rotationX);
    if (thirdPerson) return;

    engine::Transform& cam = camera();
    const bool dragging = touch::TouchInput::GetAxis("Mouse X") != 0 || touch::TouchInput::GetAxis("Mouse Y") != 0;
    if (dragging) {
        lookAt = false;
        doing = true;
        if (pc && !pc->Enemy_In_Target) pc->InTarget = false;
        const engine::Quaternion target = originalRotation * xQuaternion * yQuaternion;
        if (engine::Time::time() > playerMovedTime + kLookNoSmoothingAfterMove)
            cam.setRotation(engine::Quaternion::Slerp(cam.rotation(), target, smoothSpeed * frame * 60 / scale));
        else
            cam.setRotation(target);
        cam.setRotation(LookLevelled(cam.eulerAngles()));
        return;
    }
    if (!pc || engine::PlayerPrefs::GetInt(SavedData::kAutoAimAssist) != 1) return;
    engine::GameObject* enemy = pc->Enemy_In_Target.get();
    if (!enemy || pc->TimetoAgainLock != 0 || !pc->InTarget) return;
    if (lookAt) {
        cam.LookAt(enemy->transform()->position());
    } else if (doing) {
        doing = false;
        StartCoroutine(AimingRoutine(enemy->transform()->position()));
    }
}

engine::Routine SmoothMouseLook::AimingRoutine(engine::Vector3 target) {
    tween::Tweener::LookAt(gameObject(), target, kLookPullTweenSeconds);
    co_await engine::WaitForSeconds(kLookPullWaitSeconds);
    lookAt = true;
    doing = false;
}

}  // namespace game
