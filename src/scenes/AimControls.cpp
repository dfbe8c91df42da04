#include "scenes/AimControls.h"

#include "engine/Physics.h"

#include "engine/Animator.h"
#include "engine/CapsuleCollider.h"
#include "game/controls/AutoFire.h"
#include "game/controls/CrosshairAnimation.h"
#include "game/controls/RayForAiming.h"
#include "game/controls/SmoothMouseLook.h"
#include "game/controls/returnBoolean.h"
#include "game/mission/GameManager.h"
#include "packages/player/PlayerController.h"
#include "packages/player/PlayerRig.h"
#include "packages/player/WeaponInventory.h"
#include "packages/touch/TouchButton.h"
#include "scenes/Widgets.h"

namespace scenes {

namespace {
// The assist ray leaves a little right of the eyes, as a right-handed aim does.
constexpr engine::Vector3 kAimRightSideOffset{0.2f, 0, 0};
// What the aiming direction faces: a point far down the view.
constexpr engine::Vector3 kAimPointOffset{0, 0, 100};
// A soldier's lock zone: wider than its body, so a near miss still locks,
// centred on the chest, which the camera's pull then looks at.
constexpr float kAimLockRadius = 0.6f;
constexpr float kAimLockHeight = 2.0f;
constexpr engine::Vector3 kAimLockCentre{0, 1.2f, 0};
}  // namespace

AimControlsWiring BuildAimControls(const player::PlayerRig& rig, const AimControlsParts& parts) {
    // The lock zones are for the aim ray alone: they touch and trigger
    // nothing, so the physics step never pairs them with what stands near.
    for (int layer = 0; layer < 32; ++layer) engine::Physics::IgnoreLayerCollision(kAimLockLayer, layer);
    AimControlsWiring out;
    player::PlayerController& pc = *rig.controller;
    engine::GameObject* camera = MakeObject("MainCamera", rig.body, true, {0, pc.eyeHeight, 0});
    auto* look = camera->AddComponent<game::SmoothMouseLook>();
    look->player = rig.body;
    look->controller = &pc;
    pc.view = camera->transform();

    engine::GameObject* rightSide = MakeObject("RightSidePoint", camera, true, kAimRightSideOffset);
    pc.RightSidePoint = rightSide->transform();
    auto* assist = rightSide->AddComponent<game::RayForAiming>();
    assist->controller = &pc;
    // The world and the lock zones; never the player's own body.
    assist->layr = (1 << 0) | (1 << kAimLockLayer);
    pc.hitPoint = MakeObject("AimPoint", camera, true, kAimPointOffset)->transform();
    out.AimingDirection = MakeObject("AimingDirection", camera)->transform();

    // The automatic fire the mission's switch drives is the player's own (it
    // follows "autoShoot"); this one would fire whatever the switch says, so
    // the rig carries it switched off.
    MakeObject("AutoFire", camera, false)->AddComponent<game::AutoFire>()->weapons = rig.inventory;

    if (engine::GameObject* cross = parts.crossHair) {
        if (!cross->GetComponent<engine::Animator>()) cross->AddComponent<engine::Animator>();
        cross->AddComponent<game::CrosshairAnimation>()->weapons = rig.inventory;
    }
    for (engine::GameObject* button : parts.fireButtons) {
        if (!button) continue;
        button->AddComponent<touch::TouchButton>()->buttonName = "Fire";
        out.FireButtons.emplace_back(button);
    }
    if (!parts.fireButtons.empty() && parts.fireButtons.front())
        parts.fireButtons.front()->AddComponent<game::returnBoolean>()->button = "Fire";
    return out;
}

void WireAimControls(game::GameManager& gm, const AimControlsWiring& wire) {
    gm.AimingDirection = wire.AimingDirection;
    gm.FireButtons = wire.FireButtons;
}

void AddAimLockZone(engine::GameObject* soldier) {
    engine::GameObject* zone = MakeObject("LockZone", soldier, true, kAimLockCentre);
    zone->setTag("lock");
    zone->setLayer(kAimLockLayer);
    auto* capsule = zone->AddComponent<engine::CapsuleCollider>();
    capsule->radius = kAimLockRadius;
    capsule->height = kAimLockHeight;
    capsule->isTrigger = true;
}

}  // namespace scenes
