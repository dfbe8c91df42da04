// The look of the player rig's camera in a built map scene: the look area's
// drag turns the camera and the body, by the saved sensitivity.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/PlayerPrefs.h"
#include "game/controls/SmoothMouseLook.h"
#include "game/state/SavedData.h"
#include "engine/Animator.h"
#include "game/controls/returnBoolean.h"
#include "game/mission/GameManager.h"
#include "packages/player/WeaponInventory.h"
#include "packages/player/PlayerController.h"
#include "packages/touch/TouchInput.h"
#include "scenes/MapSceneFixture.h"

namespace {

using game::SmoothMouseLook;

class AimLookScene : public maptest::MapSceneTest {
protected:
    SmoothMouseLook* look() const { return engine::FindObjectOfType<SmoothMouseLook>(); }
    player::PlayerController* controller() const { return engine::FindObjectOfType<player::PlayerController>(); }
    // Dereferences the static instance, so it may be called only once a mission scene with its
    // controls has been built.
    touch::TouchInput& controls() const { return *touch::TouchInput::instance; }
    // Campaign level 4 hands the view to the player at once.
    void Play() {
        Mission(game::GameMode::LevelBased, 0, 4);
        w.Step();
    }
    float Yaw(const engine::Transform& t) const { return t.eulerAngles().y; }
};

TEST_F(AimLookScene, TheCameraOfTheRigIsThePlayersViewAndADragTurnsItAndTheBodyBySensitivity) {
    // Saved before Play, so that the setting is already there when the scene's look component
    // takes it up.
    engine::PlayerPrefs::SetFloat(game::SavedData::kCameraSenstivity, 3.0f);
    Play();
    SmoothMouseLook* cam = look();
    ASSERT_NE(cam, nullptr);
    player::PlayerController* pc = controller();
    EXPECT_EQ(pc->view.get(), cam->transform());
    EXPECT_EQ(cam->sensitivityAmt, 3.0f);
    // The spawn may face any way, so turns are measured from this yaw, and through DeltaAngle so
    // that passing 360 degrees does no harm.
    const float bodyYaw = Yaw(*pc->transform());
    const engine::Vector3 right = pc->transform()->right();
    EXPECT_NEAR(engine::DeltaAngle(Yaw(*cam->transform()), bodyYaw), 0, 1e-3);

    controls().SetAxis("Mouse X", 1);  // 3 degrees a frame to the right
    w.Step(10);
    controls().SetAxis("Mouse X", 0);
    // The unsmoothed angle: 10 frames of 3 degrees. The camera's own yaw follows it more slowly,
    // hence the wide bounds below.
    EXPECT_NEAR(cam->rotationX, 30, 1e-3);
    // Smoothed, the camera is on its way; the body has turned with the angles
    // up to the frame before.
    const float camTurn = engine::DeltaAngle(bodyYaw, Yaw(*cam->transform()));
    EXPECT_GT(camTurn, 15);
    EXPECT_LT(camTurn, 30);
    EXPECT_GT(engine::Vector3::Dot(cam->transform()->forward(), right), 0.2f) << "a drag to the right looks right";
    // One more frame with the stick at rest lets the body reach the full 30 degrees.
    w.Step();
    EXPECT_NEAR(engine::DeltaAngle(bodyYaw, Yaw(*pc->transform())), 30, 1e-2);
    EXPECT_NEAR(engine::DeltaAngle(bodyYaw, Yaw(*cam->transform())), camTurn, 1e-3)
        << "the body's turn does not carry the camera round a second time";
}

TEST_F(AimLookScene, ARecordWithoutTheSettingLooksAtTheSlidersFirstValue) {
    Play();
    // No sensitivity is saved in this test, so 2 is the default. Five frames of drag then make 5 *
    // 2 = 10 degrees of pitch.
    EXPECT_EQ(look()->sensitivity, 2.0f);
    EXPECT_EQ(look()->sensitivityAmt, 2.0f);
    controls().SetAxis("Mouse Y", 1);
    w.Step(5);
    EXPECT_NEAR(look()->rotationY, 10, 1e-3);
    EXPECT_GT(look()->transform()->forward().y, 0) << "a drag up looks up";
}

TEST_F(AimLookScene, APauseHoldsTheViewAndShowsTheCursor) {
    Play();
    EXPECT_FALSE(controls().cursorVisible) << "hidden for play";
    const engine::Quaternion before = look()->transform()->rotation();
    w.SetTimeScale(0);  // what the pause panel and the end panels do
    controls().SetAxis("Mouse X", 1);
    w.Step(10);
    // Frames are still stepped with the drag held, but at time scale 0 none of it is added up, so
    // the view has nothing to catch up on later.
    EXPECT_EQ(look()->rotationX, 0);
    EXPECT_EQ(look()->transform()->rotation(), before);
    EXPECT_TRUE(controls().cursorVisible);
    w.SetTimeScale(1);
}

TEST_F(AimLookScene, WithAimAssistOnTheCameraIsPulledOntoAnEnemySoldierAfterTheFirstDrag) {
    Play();
    gm()->AutoAimSettings(true);
    player::PlayerController* pc = controller();
    // A reference to the live transform: it gives the starting pose for placing the soldier, and
    // the turned view in the last check.
    const engine::Transform& cam = *look()->transform();
    // A soldier straight ahead of the eyes, a little to the right so the
    // assist ray (which leaves right of the eyes) meets its lock zone.
    const engine::Vector3 feet = cam.position() + cam.forward() * 6 + cam.right() * 0.5f - engine::Vector3{0, 1.2f, 0};
    engine::GameObject* soldier = engine::Instantiate(gm()->Enemies.at(0), feet, pc->transform()->rotation());
    const engine::GameObject* zone = soldier->transform()->Find("LockZone")->gameObject();
    // Gives the aim assist time to find the soldier; having a target must not yet pull the view.
    w.Step(30);
    EXPECT_EQ(pc->Enemy_In_Target.get(), zone);
    EXPECT_FALSE(look()->lookAt) << "no drag yet: no pull";
    // Enough to count as a drag but far too little to turn the view, so the turn measured below
    // comes from the assist.
    controls().SetAxis("Mouse X", 1e-6f);
    w.Step();
    controls().SetAxis("Mouse X", 0);
    w.Step(30);
    EXPECT_TRUE(look()->lookAt);
    // Taken after the pull has run, so the direction is to where the lock zone is now, even if the
    // soldier has moved.
    const engine::Vector3 to = (zone->transform()->position() - cam.position()).normalized();
    // Both vectors have length 1, so the dot product is the cosine of the angle between them:
    // above 0.999 means within about 2.6 degrees.
    EXPECT_GT(engine::Vector3::Dot(cam.forward(), to), 0.999f) << "the camera faces the soldier's lock zone";
}

TEST_F(AimLookScene, TheHudsCrosshairPulsesWhileFiringExceptWithTheSlot11Weapon) {
    Play();
    engine::GameObject* cross = Find("Canvas/HUD/CrossHair");
    ASSERT_NE(cross, nullptr);
    engine::Animator* anim = cross->GetComponent<engine::Animator>();
    ASSERT_NE(anim, nullptr);
    controls().SetButton("Fire", true);
    w.Step();
    EXPECT_TRUE(anim->GetBool("shoot"));
    EXPECT_TRUE(game::returnBoolean::RayChek) << "the fire button's held flag";
    controls().SetButton("Fire", false);
    w.Step();
    EXPECT_FALSE(game::returnBoolean::RayChek);

    // Cleared by hand, so that a value left from the first weapon's firing cannot decide the last
    // check.
    anim->SetBool("shoot", false);
    player::WeaponInventory* inv = gm()->playerWeapons.get();
    // Ownership comes first, because selecting by number refuses a weapon the player does not own.
    inv->weapon(11)->owned = true;
    ASSERT_TRUE(inv->SelectWeapon(11));
    controls().SetButton("Fire", true);
    w.Step(5);
    EXPECT_FALSE(anim->GetBool("shoot"));
}

TEST_F(AimLookScene, ADeathmatchRespawnLooksWhereTheNewSpawnPointFaces) {
    Mission(game::GameMode::TDM, 2, 1);
    w.Step();
    player::PlayerController* pc = controller();
    controls().SetAxis("Mouse X", 1);
    controls().SetAxis("Mouse Y", 1);
    w.Step(20);
    controls().SetAxis("Mouse X", 0);
    controls().SetAxis("Mouse Y", 0);
    // The view must be well away from level here, or the zero after the respawn would prove
    // nothing.
    ASSERT_GT(look()->rotationY, 30);
    // One point more than the player has left, so a single hit is enough.
    pc->TakeDamage(pc->hitPoints + 1);
    // The respawn delay in frames, with two to spare for the new pose to be applied.
    w.Step(Frames(pc->respawnDelay) + 2);
    ASSERT_FALSE(pc->isDead());
    EXPECT_EQ(look()->rotationY, 0);
    const engine::Transform& cam = *look()->transform();
    // Within about 0.8 degrees of the body's facing, so neither the old yaw nor the old pitch is
    // left in the camera.
    EXPECT_GT(engine::Vector3::Dot(cam.forward(), pc->transform()->forward()), 0.9999f);
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

}  // namespace
