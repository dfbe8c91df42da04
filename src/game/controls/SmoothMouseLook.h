#pragma once
// The first-person camera's look: sits on the camera of the player rig. It adds
// the player's look input (times the saved sensitivity) to the accumulated yaw
// and pitch, keeps the pitch within its limits, folds the weapon kick in, and
// while the look area is dragged turns the camera smoothly towards those
// angles. While it is not dragged and aim assist is on, it pulls the camera onto
// the enemy the assist ray has locked (RayForAiming) and then follows it.
//
// The angles and the kick are the contract with the player package
// (player::LookContract): the body turns with `horizontalDelta`, a respawn
// re-places the view through them.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "packages/player/LookContract.h"

namespace player {
class PlayerController;
struct InputState;
}

namespace game {

class SmoothMouseLook : public engine::Component, public player::LookContract {
public:
    // Also the look's reading of a record that has none: the menu slider's first value.
    static constexpr float kMissingSensitivity = 2.0f;

    float sensitivity = 4;
    float minimumX = -360, maximumX = 360;
    float minimumY = -85, maximumY = 85;
    engine::Quaternion xQuaternion = engine::Quaternion::identity();
    engine::Quaternion yQuaternion = engine::Quaternion::identity();
    float smoothSpeed = 0.35f;  // share of the way to the target per 1/60 s
    bool invertVerticalLook = false;
    bool lookAt = false;  // locked onto the target: the camera follows it every frame
    bool doing = false;   // a drag since the last pull, so a new pull may start

    // The player; found above the camera when unset. Its controller holds the
    // input state and the aim-assist lock.
    engine::Ref<engine::GameObject> player;
    engine::Ref<player::PlayerController> controller;

    void Awake() override;
    void Start() override;
    void Update() override;

    // The remainder of `angle` over 360 (keeping its sign), within [min, max].
    static float ClampAngle(float angle, float min, float max);

    // The yaw and pitch, counted as `rotationX` / `rotationY` count them, at
    // which the camera looks straight at `point`: what a player (or the
    // autopilot) drags the look area towards. The drag of one frame that
    // moves the angles by (dx, dy) is (dx, dy) / (sensitivityAmt × time scale).
    struct LookAngles {
        float yaw = 0, pitch = 0;
    };
    LookAngles AnglesToward(engine::Vector3 point) const;

private:
    engine::Routine AimingRoutine(engine::Vector3 target);
    engine::Transform& camera() { return *transform(); }
};

}  // namespace game
