// The look of the player rig's camera in a built map scene: the look area's
// drag turns the camera and the body, by the saved sensitivity.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/PlayerPrefs.h"
#include "game/controls/SmoothMouseLook.h"
#include "game/state/SavedData.h"
#include "packages/player/PlayerController.h"
#include "packages/touch/TouchInput.h"
#include "scenes/MapSceneFixture.h"

namespace {

using game::SmoothMouseLook;

class AimLookScene : public maptest::MapSceneTest {
protected:
    SmoothMouseLook* look() const { return engine::FindObjectOfType<SmoothMouseLook>(); }
    player::PlayerController* controller() const { return engine::FindObjectOfType<player::PlayerController>(); }
    touch::TouchInput& controls() const { return *touch::TouchInput::instance; }
    // Campaign level 4 hands the view to the player at once.
    void Play() {
        Mission(game::GameMode::LevelBased, 0, 4);
        w.Step();
    }
    float Yaw(const engine::Transform& t) const { return t.eulerAngles().y; }
};

TEST_F(AimLookScene, TheCameraOfTheRigIsThePlayersViewAndADragTurnsItAndTheBodyBySensitivity) {
    engine::PlayerPrefs::SetFloat(game::SavedData::kCameraSenstivity, 3.0f);
    Play();
    SmoothMouseLook* cam = look();
    ASSERT_NE(cam, nullptr);
    player::PlayerController* pc = controller();
    EXPECT_EQ(pc->view.get(), cam->transform());
    EXPECT_EQ(cam->sensitivityAmt, 3.0f);
    const float bodyYaw = Yaw(*pc->transform());
    const engine::Vector3 right = pc->transform()->right();
    EXPECT_NEAR(engine::DeltaAngle(Yaw(*cam->transform()), bodyYaw), 0, 1e-3);

    controls().SetAxis("Mouse X", 1);  // 3 degrees a frame to the right
    w.Step(10);
    controls().SetAxis("Mouse X", 0);
    EXPECT_NEAR(cam->rotationX, 30, 1e-3);
    // Smoothed, the camera is on its way; the body has turned with the angles
    // up to the frame before.
    const float camTurn = engine::DeltaAngle(bodyYaw, Yaw(*cam->transform()));
    EXPECT_GT(camTurn, 15);
    EXPECT_LT(camTurn, 30);
    EXPECT_GT(engine::Vector3::Dot(cam->transform()->forward(), right), 0.2f) << "a drag to the right looks right";
    w.Step();
    EXPECT_NEAR(engine::DeltaAngle(bodyYaw, Yaw(*pc->transform())), 30, 1e-2);
    EXPECT_NEAR(engine::DeltaAngle(bodyYaw, Yaw(*cam->transform())), camTurn, 1e-3)
        << "the body's turn does not carry the camera round a second time";
}

TEST_F(AimLookScene, ARecordWithoutTheSettingLooksAtTheSlidersFirstValue) {
    Play();
    EXPECT_EQ(look()->sensitivity, 2.0f);
    EXPECT_EQ(look()->sensitivityAmt, 2.0f);
    controls().SetAxis("Mouse Y", 1);
    w.Step(5);
    EXPECT_NEAR(look()->rotationY, 10, 1e-3);
    EXPECT_GT(look()->transform()->forward().y, 0) << "a drag up looks up";
}

}  // namespace
