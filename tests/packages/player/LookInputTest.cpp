// The player's side of the look: the input state made from the look area, the
// body that turns with the look's yaw, the view a respawn re-places, and the
// fire button held.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "PlayerTestSupport.h"
#include "engine/Engine.h"
#include "packages/player/LookContract.h"
#include "packages/touch/TouchInput.h"

namespace {

// The game's look as the player sees it: the contract's fields and nothing more.
class LookStandIn : public engine::Component, public player::LookContract {};

struct LookInput : playertest::PlayerWorld {
    touch::TouchInput* controls = nullptr;
    engine::GameObject* camera = nullptr;
    LookStandIn* look = nullptr;

    void SetUp() override {
        // The base set-up has to run first, because the camera is attached to its rig.
        PlayerWorld::SetUp();
        controls = engine::GameObject::Create("TouchControls")->AddComponent<touch::TouchInput>();
        camera = engine::GameObject::Create("MainCamera", rig.body);
        rig.controller->view = camera->transform();
        look = camera->AddComponent<LookStandIn>();
        rig.controller->hooks.smoothMouseLook.Wire(look, [this]() -> player::LookContract* { return look; });
    }
    player::PlayerController& pc() { return *rig.controller; }
    float BodyYaw() { return rig.body->transform()->eulerAngles().y; }
};

TEST_F(LookInput, TheLookAreasDragIsTheInputScaledWithItsDeadZoneAndGarbageTurnsNothing) {
    StartPlayer();
    struct Case {
        float drag, scale, deadZone, expected;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // Scaling turns 0.5 into 1.0 at a scale of 2. A drag of 0.04 falls inside the 0.05 dead zone
    // and gives 0, while -0.06 passes whole, without the zone being taken off. NaN and both
    // infinities give 0.
    for (const Case c : {Case{0.5f, 1, 0, 0.5f}, Case{0.5f, 2, 0, 1.0f}, Case{-0.5f, 2, 0, -1.0f},
                         Case{0.04f, 1, 0.05f, 0}, Case{-0.06f, 1, 0.05f, -0.06f}, Case{nan, 1, 0, 0},
                         Case{inf, 1, 0, 0}, Case{-inf, 1, 0, 0}}) {
        pc().lookScale = c.scale;
        pc().lookDeadZone = c.deadZone;
        controls->SetAxis("Mouse X", c.drag);
        // The opposite sign on the other axis shows up any mix-up of the two.
        controls->SetAxis("Mouse Y", -c.drag);
        w.Step();
        EXPECT_FLOAT_EQ(pc().input.lookX, c.expected) << "drag " << c.drag;
        EXPECT_FLOAT_EQ(pc().input.lookY, c.expected == 0 ? 0 : -c.expected) << "drag " << c.drag;
    }
}

TEST_F(LookInput, ZoomIsReadFromItsAxisOrItsHeldButton) {
    StartPlayer();
    controls->SetAxis("Zoom", 0.25f);
    w.Step();
    EXPECT_FLOAT_EQ(pc().input.zoom, 0.25f);
    // The axis still stands at 0.25, so the held button has to win and give full zoom.
    controls->SetButton("Zoom", true);
    w.Step();
    EXPECT_FLOAT_EQ(pc().input.zoom, 1);
    controls->SetButton("Zoom", false);
    controls->SetAxis("Zoom", 7);
    w.Step();
    EXPECT_FLOAT_EQ(pc().input.zoom, 1) << "never past full";
}

TEST_F(LookInput, WithoutTouchReadingWhoeverDrivesThePlayerWritesTheInput) {
    StartPlayer();
    pc().readTouch = false;
    // Stands for a value written by another driver. It must survive ten steps although the look
    // area reports a drag of 1.
    pc().input.lookX = 0.75f;
    controls->SetAxis("Mouse X", 1);
    controls->SetButton("Fire", true);
    const int rounds = slot(inv().currentWeapon).ammo;
    w.Step(10);
    EXPECT_EQ(pc().input.lookX, 0.75f);
    EXPECT_EQ(slot(inv().currentWeapon).ammo, rounds) << "nor does the fire button fire";
}

TEST_F(LookInput, HoldingFireFiresAtTheWeaponsOwnRate) {
    StartPlayer();
    player::WeaponUnit& gun = slot(inv().currentWeapon);
    gun.fireInterval = 0.1f;
    const int rounds = gun.ammo;
    controls->SetButton("Fire", true);
    w.Step(30);  // half a second
    // Shots fall at 0, 0.1, 0.2, 0.3 and 0.4 s, so half a second holds five.
    EXPECT_EQ(rounds - gun.ammo, 5);
    controls->SetButton("Fire", false);
    w.Step(30);
    EXPECT_EQ(rounds - gun.ammo, 5);
}

TEST_F(LookInput, TheBodyTurnsByEachYawChangeOnceAndACarriedCameraKeepsItsOrientation) {
    StartPlayer();
    const float start = BodyYaw();
    const engine::Quaternion view = engine::Quaternion::Euler(10, 40, 0);
    // Sets the camera's orientation in the world. Being a child of the body, it would swing 30
    // degrees with the turn unless that is undone.
    camera->transform()->setRotation(view);
    look->horizontalDelta = 30;
    w.Step();
    // DeltaAngle gives the shortest difference, so the check holds even if the yaw wraps past 360.
    EXPECT_NEAR(engine::DeltaAngle(start, BodyYaw()), 30, 1e-3);
    EXPECT_LT(engine::Vector3::Distance(camera->transform()->forward(), view * engine::Vector3::forward()), 1e-4f);
    // The controller clears the delta once applied. If it stayed, the next five steps would turn
    // the body by 30 degrees each.
    EXPECT_EQ(look->horizontalDelta, 0) << "taken";
    w.Step(5);
    EXPECT_NEAR(engine::DeltaAngle(start, BodyYaw()), 30, 1e-3);
    // Paused, nothing turns however the delta stands.
    look->horizontalDelta = 10;
    w.SetTimeScale(0);
    w.Step(5);
    EXPECT_NEAR(engine::DeltaAngle(start, BodyYaw()), 30, 1e-3);
    w.SetTimeScale(1);
}

TEST_F(LookInput, ADeathmatchRespawnRePlacesTheViewAndReBasesTheAngles) {
    StartPlayer();
    mission->player->hooks.isTdm.Wire([] { return true; });
    // Stands for the game's spawn, which leaves the body facing a yaw of 250.
    mission->player->hooks.activateNewPlayer.Wire([this] {
        rig.body->transform()->setRotation(engine::Quaternion::Euler(0, 250, 0));
    });
    look->originalRotation = engine::Quaternion::Euler(0, 200, 0);
    // Leftovers from before the death: angles, recoil and a tilted camera that the respawn has to
    // replace.
    look->rotationX = 300;
    look->rotationY = 40;
    look->recoilX = 1;
    look->recoilY = 2;
    camera->transform()->localRotation = engine::Quaternion::Euler(-40, 60, 0);
    pc().TakeDamage(1000);
    // Waits out the respawn delay at 60 frames a second, with two frames to spare.
    w.Step(int(pc().respawnDelay * 60) + 2);
    ASSERT_FALSE(pc().isDead());
    // The look's angle counts from its original rotation, so a yaw of 250 over a base of 200 gives
    // 50.
    EXPECT_NEAR(look->rotationX, 50, 1e-3) << "the new spawn's yaw, from the look's base";
    EXPECT_EQ(look->rotationY, 0);
    EXPECT_EQ(look->recoilX, 0);
    EXPECT_EQ(look->recoilY, 0);
    EXPECT_NEAR(look->playerMovedTime, engine::Time::time(), 0.05) << "just now: the next drag is not smoothed";
    EXPECT_LT(engine::Vector3::Distance(camera->transform()->forward(), rig.body->transform()->forward()), 1e-4f);
}

}  // namespace

namespace {

TEST_F(LookInput, AShotKicksTheViewUpAndTheKickSettlesInGameTime) {
    StartPlayer();
    player::WeaponUnit& gun = slot(inv().currentWeapon);
    gun.kick = 1.5f;
    gun.fireInterval = 0.1f;
    pc().kickRecovery = 6;  // 0.1 degrees a frame
    controls->SetButton("Fire", true);
    w.Step(6);  // one shot a tenth of a second: the first at once, then five frames of settling
    controls->SetButton("Fire", false);
    // The first frame adds 1.5 and the next five take off 0.1 each, leaving 1.0. The next shot
    // would be due on the seventh frame, after the button is let go.
    EXPECT_NEAR(look->recoilY, 1.0f, 1e-4);
    w.Step(9);
    EXPECT_NEAR(look->recoilY, 0.1f, 1e-4);
    // 0.1 is left and two frames could take off 0.2, so the kick has to stop at exactly zero and
    // not pull the view down.
    w.Step(2);
    EXPECT_EQ(look->recoilY, 0) << "settled, never past";
    gun.kick = 0;
    controls->SetButton("Fire", true);
    w.Step(30);
    EXPECT_EQ(look->recoilY, 0) << "a gun without kick";
}

}  // namespace
