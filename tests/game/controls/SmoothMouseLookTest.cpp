// The camera look on its own: a player body, its camera with the look, and the
// touch controls a front end writes. Sensitivity 2 (the record has none), so a
// drag of 1 is 2 degrees a frame.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Engine.h"
#include "engine/PlayerPrefs.h"
#include "game/controls/SmoothMouseLook.h"
#include "game/state/SavedData.h"
#include "packages/player/PlayerController.h"
#include "packages/touch/TouchInput.h"

namespace {

using game::SmoothMouseLook;

// Tests a camera look that adds drags to two angles and turns the camera towards them. Drag writes
// the touch axes and steps the world; the look scales them into rotationX and rotationY, and the
// wanted orientation is originalRotation times the yaw and then the pitch quaternion. Lock fills
// in the controller fields for a locked enemy by hand, so the pull towards it runs without any aim
// ray. The look needs one step to start, which the fixture makes, and the frame counts assume 60
// frames a second.
float LookAngleBetween(engine::Quaternion a, engine::Quaternion b) { return engine::Quaternion::Angle(a, b); }
// The same orientation up to float rounding (an angle from acos is too coarse for that).
bool LookSame(engine::Quaternion a, engine::Quaternion b) {
    // A quaternion and its negative are the same rotation, hence the absolute value. For unit
    // quaternions the sum is the cosine of half the angle, so the bound allows about 0.16 degrees.
    return std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w) > 1 - 1e-6f;
}

class LookFixture : public testing::Test {
protected:
    engine::World w;
    touch::TouchInput* controls = nullptr;
    player::PlayerController* pc = nullptr;
    SmoothMouseLook* look = nullptr;
    engine::GameObject* cam = nullptr;

    LookFixture() {
        controls = engine::GameObject::Create("TouchControls")->AddComponent<touch::TouchInput>();
        engine::GameObject* body = engine::GameObject::Create("Player");
        // A base other than the identity shows whether the look really builds on its parent's
        // rotation.
        body->transform()->setRotation(engine::Quaternion::Euler(0, 90, 0));  // a spawn point facing east
        pc = body->AddComponent<player::PlayerController>();
        cam = engine::GameObject::Create("MainCamera", body);
        cam->transform()->localPosition = {0, 1.6f, 0};
        look = cam->AddComponent<SmoothMouseLook>();
        pc->view = cam->transform();
        w.Step();  // starts: sensitivity read, base orientation taken
    }
    // Puts time back after the test that pauses it.
    ~LookFixture() override { w.SetTimeScale(1); }

    void Drag(float x, float y, int frames = 1) {
        controls->SetAxis("Mouse X", x);
        controls->SetAxis("Mouse Y", y);
        w.Step(frames);
        // The axes go back to zero, so steps made after a drag add no more turn.
        controls->SetAxis("Mouse X", 0);
        controls->SetAxis("Mouse Y", 0);
    }
    engine::Quaternion Camera() const { return cam->transform()->rotation(); }
    // An enemy the assist ray has locked, `ahead` metres in front of the body and 3 to its left.
    engine::GameObject* Lock(float ahead = 10) {
        engine::GameObject* enemy = engine::GameObject::Create("LockZone");
        const engine::Transform& b = *pc->transform();
        // 3 to the left at 10 ahead is about 16.7 degrees off the body's forward, far more than
        // Facing forgives. The 1.6 is the camera's own height, so the pull is a turn in yaw with
        // no pitch.
        enemy->transform()->setPosition(b.position() + b.forward() * ahead - b.right() * 3 + engine::Vector3{0, 1.6f, 0});
        pc->Enemy_In_Target = enemy;
        pc->InTarget = true;
        pc->TimetoAgainLock = 0;
        return enemy;
    }
    bool Facing(const engine::GameObject* target) const {
        const engine::Vector3 to = (target->transform()->position() - cam->transform()->position()).normalized();
        // 0.9999 lets the camera be off by about 0.8 degrees.
        return engine::Vector3::Dot(cam->transform()->forward(), to) > 0.9999f;
    }
};

TEST_F(LookFixture, StartReadsTheSensitivityHidesTheCursorAndTakesTheParentAsBase) {
    EXPECT_EQ(look->sensitivity, 2.0f) << "no saved value: the slider's first value";
    EXPECT_EQ(look->sensitivityAmt, 2.0f);
    EXPECT_FALSE(controls->cursorVisible);
    EXPECT_TRUE(LookSame(look->originalRotation, pc->transform()->rotation()));
}

// The saved value is read on start, so each case writes it before the look's first step. Zero is a
// valid setting and is kept, while NaN and infinity fall back to 2.
TEST(LookSensitivity, ASavedSensitivityIsUsedAndAnUnreadableOneCountsAsMissing) {
    struct Case {
        float saved;
        float expected;
    };
    for (const Case c : {Case{3.5f, 3.5f}, Case{0.0f, 0.0f}, Case{std::nanf(""), 2.0f}, Case{INFINITY, 2.0f}}) {
        engine::World w;
        engine::PlayerPrefs::SetFloat(game::SavedData::kCameraSenstivity, c.saved);
        auto* look = engine::GameObject::Create("MainCamera")->AddComponent<SmoothMouseLook>();
        w.Step();
        EXPECT_EQ(look->sensitivityAmt, c.expected) << "saved " << c.saved;
    }
}

TEST_F(LookFixture, AnOverflowingSensitivityKeepsTheAnglesAndTheCameraNumbers) {
    // One frame's turn of 3e38 still fits a float, whose maximum is about 3.4e38, but two of them
    // simply added would be infinite.
    look->sensitivityAmt = 3e38f;
    Drag(1, -1, 3);
    EXPECT_TRUE(std::isfinite(look->rotationX));
    EXPECT_TRUE(std::isfinite(look->rotationY));
    const engine::Quaternion q = Camera();
    EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w));
}

TEST_F(LookFixture, ADragMovesTheAnglesAtOnceAndTheCameraSmoothlyTowardsThem) {
    w.Step(10);  // past the first 0.1 s, where the camera is set straight
    Drag(1, 0.5f);
    EXPECT_FLOAT_EQ(look->rotationX, 2);
    EXPECT_FLOAT_EQ(look->rotationY, 1);
    EXPECT_FLOAT_EQ(look->horizontalDelta, 2);
    EXPECT_FLOAT_EQ(look->inputY, 1);
    // The order matters: pitch is applied about the axis that yaw has already turned, which keeps
    // roll out of the view.
    const engine::Quaternion target = look->originalRotation * look->xQuaternion * look->yQuaternion;
    const float left = LookAngleBetween(Camera(), target);
    EXPECT_GT(left, 0.5f) << "smoothed: part of the way";
    // Yaw 2 and pitch 1 make a turn of about 2.2 degrees. The camera must have covered some of it
    // and still lack more than 0.5.
    EXPECT_LT(left, LookAngleBetween(look->originalRotation, target));
    EXPECT_NEAR(engine::DeltaAngle(0, Camera().eulerAngles().z), 0, 1e-3) << "no roll";
    // A drag that adds nothing still settles the camera on the angles.
    Drag(1e-9f, 0, 60);
    EXPECT_TRUE(LookSame(Camera(), target));
}

// 359 + 2 gives 361, which wraps to 1, and the delta stays 2. Downwards, -359 - 2 gives -361 and
// wraps to -1, so the angle can lie on either side of zero.
TEST_F(LookFixture, YawPast360WrapsAndItsDeltaIsTheShortWayRound) {
    look->rotationX = 359;
    Drag(1, 0);
    EXPECT_NEAR(look->rotationX, 1, 1e-4);
    EXPECT_NEAR(look->horizontalDelta, 2, 1e-4) << "not -358";
    look->rotationX = -359;
    Drag(-1, 0);
    EXPECT_NEAR(look->rotationX, -1, 1e-4) << "the remainder keeps the sign";
    EXPECT_NEAR(look->horizontalDelta, -2, 1e-4);
}

// The limit of 85 is for the angle plus the kick. With 5 pending the angle stops at 85 - 5 = 80
// going up and at -85 - 5 = -90 going down, so the view itself stays within 85 both ways.
TEST_F(LookFixture, PitchStopsAtTheLimitMinusThePendingKick) {
    pc->kickRecovery = 0;  // the kick stays pending
    look->recoilY = 5;
    Drag(0, 1, 60);  // 120 degrees up asked
    EXPECT_FLOAT_EQ(look->rotationY, 80);
    EXPECT_FLOAT_EQ(look->inputY, 85) << "the view itself stops at the limit";
    EXPECT_FLOAT_EQ(look->recoilY, 5);
    Drag(0, -1, 120);
    EXPECT_FLOAT_EQ(look->rotationY, -90) << "down: -85 - 5";
    // A drag so big that the kick no longer fits under the limit takes it into the angles.
    look->rotationY = 0;
    // 45 times 2 asks for 90 degrees in one frame. The kick ends at 0 and the angle at 85, so
    // their sum still keeps to the limit.
    Drag(0, 45);
    EXPECT_FLOAT_EQ(look->recoilY, 0);
    EXPECT_FLOAT_EQ(look->rotationY, 85);
}

TEST_F(LookFixture, WithinATenthOfASecondOfARePlacedViewADragSetsTheCameraStraight) {
    // Half a second passes first, so that the straight-set window after the start is over and the
    // new playerMovedTime is what counts.
    w.Step(30);
    look->playerMovedTime = engine::Time::time();
    Drag(5, 0);
    const engine::Quaternion target = look->originalRotation * look->xQuaternion * look->yQuaternion;
    EXPECT_TRUE(LookSame(Camera(), target));
    w.Step(6);  // 0.1 s has gone
    // This drag asks for 10 degrees again, and more than 1 of them must still be missing after its
    // frame.
    Drag(5, 0);
    const engine::Quaternion next = look->originalRotation * look->xQuaternion * look->yQuaternion;
    EXPECT_GT(LookAngleBetween(Camera(), next), 1.0f) << "smoothed again";
}

TEST_F(LookFixture, APauseLeavesAnglesAndCameraAloneAndShowsTheCursor) {
    Drag(1, 1, 3);
    // Locked beforehand, so that the pause is seen to release it.
    controls->cursorLocked = true;
    const engine::Quaternion before = Camera();
    const float x = look->rotationX, y = look->rotationY;
    w.SetTimeScale(0);
    Drag(1, 1, 10);
    EXPECT_EQ(look->rotationX, x);
    EXPECT_EQ(look->rotationY, y);
    EXPECT_EQ(Camera(), before);
    EXPECT_TRUE(controls->cursorVisible);
    EXPECT_FALSE(controls->cursorLocked);
}

// Ten frames of 2 degrees make 20. The body takes a frame's yaw one frame later, and the camera is
// its child, so the look has to make up for that turn or the camera would gain it twice.
TEST_F(LookFixture, TheBodyTurnsWithTheYawAndDoesNotCarryTheCameraRoundAgain) {
    const float bodyYaw = pc->transform()->eulerAngles().y;
    Drag(1, 0, 10);
    const engine::Quaternion cameraThen = Camera();
    w.Step();  // the last frame's turn reaches the body
    EXPECT_NEAR(engine::DeltaAngle(bodyYaw, pc->transform()->eulerAngles().y), 20, 1e-3);
    EXPECT_TRUE(LookSame(Camera(), cameraThen));
    w.Step(5);
    EXPECT_NEAR(engine::DeltaAngle(bodyYaw, pc->transform()->eulerAngles().y), 20, 1e-3) << "a turn is taken once";
}

// The dzAiming drags come first and leave the yaw at 0, so the three frames of 2 degrees in third
// person give 6.
TEST_F(LookFixture, ModesThatKeepTheCameraOrTheAngles) {
    look->dzAiming = true;
    Drag(1, 1, 3);
    EXPECT_EQ(look->rotationX, 0) << "dzAiming: the input leaves the angles alone";
    look->dzAiming = false;
    look->thirdPerson = true;
    const engine::Quaternion before = Camera();
    Drag(1, 0, 3);
    EXPECT_FLOAT_EQ(look->rotationX, 6) << "the angles still update in third person";
    EXPECT_TRUE(LookSame(Camera(), before));
}

TEST_F(LookFixture, WithAimAssistOffALockMovesNothing) {
    engine::PlayerPrefs::SetInt(game::SavedData::kAutoAimAssist, 0);
    // This drag arms the pull, so the switched-off setting is what has to stop it.
    Drag(1, 0);
    Lock();
    const engine::Quaternion before = Camera();
    w.Step(60);
    EXPECT_TRUE(LookSame(Camera(), before));
}

// A drag is what arms the pull, so a lock alone, even with the assist on, moves nothing in a whole
// second.
TEST_F(LookFixture, ALockBeforeTheFirstDragDoesNotPull) {
    engine::PlayerPrefs::SetInt(game::SavedData::kAutoAimAssist, 1);
    Lock();
    const engine::Quaternion before = Camera();
    w.Step(60);
    EXPECT_TRUE(LookSame(Camera(), before));
    EXPECT_FALSE(look->lookAt);
}

TEST_F(LookFixture, AfterADragALockIsPulledOntoThenFollowedUntilTheNextDrag) {
    engine::PlayerPrefs::SetInt(game::SavedData::kAutoAimAssist, 1);
    Drag(1, 0);
    EXPECT_TRUE(look->doing);
    const float x = look->rotationX, y = look->rotationY;
    engine::GameObject* enemy = Lock();
    // Starting the pull clears doing, so one drag arms one pull.
    w.Step();  // the pull starts
    EXPECT_FALSE(look->doing);
    EXPECT_FALSE(look->lookAt);
    // The turn ends before lookAt is set: 18 frames reach 0.3 s and 6 more reach 0.4 s. From then
    // on the camera is aimed anew each frame, which the moved enemy below checks.
    w.Step(18);  // the 0.3 s turn is over
    EXPECT_TRUE(Facing(enemy));
    EXPECT_FALSE(look->lookAt);
    w.Step(6);  // 0.4 s after the pull: locked on
    EXPECT_TRUE(look->lookAt);
    enemy->transform()->Translate({2, 0, 0});
    w.Step();
    EXPECT_TRUE(Facing(enemy)) << "followed every frame";
    EXPECT_EQ(look->rotationX, x) << "the pull leaves the player's own angles";
    EXPECT_EQ(look->rotationY, y);

    // A lost lock stops the following; lookAt stays, so the next lock is followed at once.
    pc->InTarget = false;
    // This move shifts the target's bearing by about 2 degrees, more than the 0.8 that Facing
    // forgives, so a camera left alone no longer faces it.
    enemy->transform()->Translate({2, 0, 0});
    w.Step();
    EXPECT_FALSE(Facing(enemy));
    pc->InTarget = true;
    w.Step();
    EXPECT_TRUE(Facing(enemy));

    // The next drag takes the camera back towards the player's angles.
    const engine::Quaternion own = look->originalRotation * look->xQuaternion * look->yQuaternion;
    const float away = LookAngleBetween(Camera(), own);
    Drag(1e-9f, 0);
    EXPECT_FALSE(look->lookAt);
    EXPECT_TRUE(look->doing);
    EXPECT_LT(LookAngleBetween(Camera(), own), away);
}

TEST_F(LookFixture, ADragWithNoLockedEnemyClearsTheOnTargetFlagAndAGoneTargetStopsThePull) {
    engine::PlayerPrefs::SetInt(game::SavedData::kAutoAimAssist, 1);
    pc->InTarget = true;
    Drag(1, 0);
    EXPECT_FALSE(pc->InTarget);
    engine::GameObject* enemy = Lock();
    // Destroyed before a step, the target is already gone when the look next runs, so no pull
    // starts and doing stays set by the drag.
    w.Destroy(enemy);
    w.Step(60);
    EXPECT_FALSE(look->lookAt) << "no target: no pull started";
    EXPECT_TRUE(look->doing);
}

TEST_F(LookFixture, TheAnglesTowardAPointAreTheOnesThatFaceIt) {
    w.Step(10);
    struct Case {
        engine::Vector3 offset;  // from the camera, in the body's frame: right, up, ahead
    };
    const engine::Transform& body = *pc->transform();
    // Straight ahead, a right angle, behind and above, and steeply below. The last needs a pitch
    // of about -79 degrees, still inside the limit of 85.
    for (const Case c : {Case{{0, 0, 10}}, Case{{10, 0, 0}}, Case{{-3, 4, -8}}, Case{{0, -5, 1}}}) {
        engine::GameObject* target = engine::GameObject::Create("Target");
        // The body reference is live and the body follows the yaw, so a later offset is measured
        // from wherever the earlier cases left it facing.
        target->transform()->setPosition(cam->transform()->position() + body.right() * c.offset.x +
                                         engine::Vector3::up() * c.offset.y + body.forward() * c.offset.z);
        const SmoothMouseLook::LookAngles a = look->AnglesToward(target->transform()->position());
        // AnglesToward just returns the angles. Writing them, marking the view as newly placed and
        // dragging by almost nothing makes the look apply them in one frame.
        look->rotationX = a.yaw;
        look->rotationY = a.pitch;
        look->playerMovedTime = engine::Time::time();  // set straight, no smoothing
        Drag(1e-9f, 0);
        EXPECT_TRUE(Facing(target)) << c.offset.x << " " << c.offset.y << " " << c.offset.z << ": yaw " << a.yaw
                                    << " pitch " << a.pitch;
        w.Destroy(target);
    }
}

}  // namespace
