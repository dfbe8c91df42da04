// The aim-assist lock and the automatic fire in a built map scene, far below
// the map where nothing else stands: an aim point of our own that we turn
// between a lock zone, a wall and the open sky.
#include <gtest/gtest.h>

#include "engine/BoxCollider.h"
#include "engine/Engine.h"
#include "engine/PlayerPrefs.h"
#include "engine/SphereCollider.h"
#include "game/controls/AutoFire.h"
#include "game/controls/RayForAiming.h"
#include "game/state/SavedData.h"
#include "packages/player/PlayerController.h"
#include "packages/player/WeaponInventory.h"
#include "packages/touch/TouchButton.h"
#include "scenes/AimControls.h"
#include "scenes/MapSceneFixture.h"

namespace {

using game::GameMode;

// Drives the player's aim by hand in a running mission and checks which lock, delay and
// fire-button state comes out. SetUp replaces the controller's RightSidePoint with a transform of
// the test's own, and puts a trigger ball 10 ahead of it and a wall 10 to its right. AimAt turns
// that transform and steps the world, after which the tests read Enemy_In_Target, InTarget,
// TimetoAgainLock and the touch sharing of the fire buttons. The last test leaves this aim alone
// and gives a separate AutoFire its own shooter and target.
const engine::Vector3 kAimFrom{0, -500, 0};
// Straight ahead (+z) a lock zone; to the right (+x) a wall; down, nothing at all
// (up is the map's ground, seen from below).
const engine::Vector3 kAimAtLock{0, 0, 1}, kAimAtWall{1, 0, 0}, kAimAtSky{0, -1, 0};

class AimAssist : public maptest::MapSceneTest {
protected:
    game::GameManager* g = nullptr;
    player::PlayerController* pc = nullptr;
    engine::GameObject* aim = nullptr;
    engine::GameObject* lockZone = nullptr;

    void SetUp() override {
        g = Mission(GameMode::LevelBased, 0, 4);
        ASSERT_NE(g, nullptr);
        // Starts run here, so that the changes below to the setting and the aim point come after
        // the mission's own set-up.
        w.Step();
        g->AutoAimSettings(true);
        pc = engine::FindObjectOfType<player::PlayerController>();
        aim = engine::GameObject::Create("TestAim");
        aim->transform()->setPosition(kAimFrom);
        pc->RightSidePoint = aim->transform();
        lockZone = Zone("EnemyLock", kAimFrom + kAimAtLock * 10, "lock", scenes::kAimLockLayer);
        engine::GameObject* wall = engine::GameObject::Create("Wall");
        wall->transform()->setPosition(kAimFrom + kAimAtWall * 10);
        wall->AddComponent<engine::BoxCollider>()->size = {1, 4, 4};
    }
    engine::GameObject* Zone(const std::string& name, engine::Vector3 at, const std::string& tag, int layer) {
        engine::GameObject* zone = engine::GameObject::Create(name);
        zone->transform()->setPosition(at);
        zone->setTag(tag);
        zone->setLayer(layer);
        // The ball is a trigger, so the aim has to count triggers as hits for a lock to happen.
        auto* ball = zone->AddComponent<engine::SphereCollider>();
        ball->radius = 0.6f;
        ball->isTrigger = true;
        return zone;
    }
    // The rotation is set before the step, so the first frame already sees the new direction.
    void AimAt(engine::Vector3 direction, int frames = 1) {
        aim->transform()->setRotation(engine::Quaternion::LookRotation(direction));
        w.Step(frames);
    }
    // Every fire button of the controller shares its touches.
    bool Sharing() const {
        // An empty list would give true, so the first test pins the number of buttons at two.
        bool all = true;
        for (const auto& button : g->FireButtons) all = all && button->GetComponent<touch::TouchButton>()->touchSharing();
        return all;
    }
    // Both halves are needed: the target reference and the flag can disagree, as they do after the
    // target is destroyed.
    bool Locked(engine::GameObject* on) const { return pc->Enemy_In_Target.get() == on && pc->InTarget; }
};

TEST_F(AimAssist, TheSceneLocksOntoAnEnemySoldiersZoneAndTheFireButtonsAreTheHuds) {
    ASSERT_EQ(g->FireButtons.size(), 2u);
    EXPECT_EQ(g->FireButtons[0]->name(), "FireButton");
    ASSERT_TRUE(g->AimingDirection);
    // The soldier is set 1.2 below the aim height so that its LockZone child, and not its origin,
    // meets the level aim.
    engine::GameObject* soldier = engine::Instantiate(g->Enemies.at(0), kAimFrom + engine::Vector3{0, -1.2f, -10}, engine::Quaternion::identity());
    AimAt({0, 0, -1});
    EXPECT_EQ(pc->Enemy_In_Target.get(), soldier->transform()->Find("LockZone")->gameObject());
    EXPECT_TRUE(pc->InTarget);
    EXPECT_FALSE(Sharing()) << "locked, the fire buttons keep their touches";
}

// Timeline at 60 frames a second: the wall starts the count at 2, 60 frames on the other lock
// bring it to 1, 60 paused frames leave it there, 59 more leave about 1/60, and the last three
// carry it to 0 and take the lock.
TEST_F(AimAssist, FromALockToAWallCoolsForTwoSecondsEvenOverAnotherLock) {
    AimAt(kAimAtLock);
    EXPECT_TRUE(Locked(lockZone));
    AimAt(kAimAtWall);
    EXPECT_EQ(pc->TimetoAgainLock, 2);
    EXPECT_FALSE(pc->Enemy_In_Target);
    EXPECT_FALSE(pc->InTarget);
    EXPECT_TRUE(Sharing());
    engine::GameObject* other = Zone("OtherLock", kAimFrom + engine::Vector3{0, 0, -10}, "lock", scenes::kAimLockLayer);
    AimAt({0, 0, -1}, 60);
    EXPECT_FALSE(pc->Enemy_In_Target) << "a lock hit while cooling is ignored";
    EXPECT_TRUE(Sharing());
    EXPECT_NEAR(pc->TimetoAgainLock, 1, 1e-3);
    w.SetTimeScale(0);
    w.Step(60);
    EXPECT_NEAR(pc->TimetoAgainLock, 1, 1e-3) << "paused, the delay waits";
    w.SetTimeScale(1);
    w.Step(59);
    EXPECT_GT(pc->TimetoAgainLock, 0);
    EXPECT_FALSE(pc->Enemy_In_Target);
    w.Step(3);  // the count reaches 0 (frame times add up in floats), then the next hit locks
    EXPECT_EQ(pc->TimetoAgainLock, 0);
    EXPECT_TRUE(Locked(other)) << "free again";
}

// Aim that meets nothing drops the target but does not start the delay, so the zone can be locked
// again on the very next frame.
TEST_F(AimAssist, FromALockToTheSkyIsFreeAtOnce) {
    AimAt(kAimAtLock);
    AimAt(kAimAtSky);
    EXPECT_FALSE(pc->Enemy_In_Target);
    EXPECT_FALSE(pc->InTarget);
    EXPECT_EQ(pc->TimetoAgainLock, 0);
    EXPECT_FALSE(Sharing()) << "the sky leaves the buttons as they were";
    AimAt(kAimAtLock);
    EXPECT_TRUE(Locked(lockZone));
}

// The reference empties by itself when its object is destroyed, while InTarget waits for a hit.
// Since no target is held when the wall is hit, the two-second delay does not start.
TEST_F(AimAssist, ADestroyedLockIsNoTargetAndTheFlagClearsOnTheNextHit) {
    AimAt(kAimAtLock);
    w.Destroy(lockZone);
    AimAt(kAimAtSky);
    EXPECT_FALSE(pc->Enemy_In_Target) << "the camera's pull has nothing to pull to";
    EXPECT_TRUE(pc->InTarget) << "the open sky clears nothing";
    AimAt(kAimAtWall);
    EXPECT_FALSE(pc->InTarget);
    EXPECT_EQ(pc->TimetoAgainLock, 0) << "a target gone is not a lock lost";
}

TEST_F(AimAssist, WithAimAssistOffTheLockFreezes) {
    AimAt(kAimAtLock);
    AimAt(kAimAtWall);
    g->AutoAimSettings(false);
    // 180 frames are 3 s, longer than the delay of 2 s, so a count still running would have
    // reached 0 and let the lock be taken.
    AimAt(kAimAtLock, 180);
    EXPECT_EQ(pc->TimetoAgainLock, 2) << "neither counted down nor taken";
    EXPECT_FALSE(pc->Enemy_In_Target);
}

TEST_F(AimAssist, TheAimingDirectionFacesTheAimPoint) {
    engine::GameObject* point = engine::GameObject::Create("AimPointHere");
    point->transform()->setPosition(g->AimingDirection->position() + engine::Vector3{5, 0, 0});
    pc->hitPoint = point->transform();
    w.Step();
    // A dot product above 0.999 allows about 2.6 degrees of error.
    EXPECT_GT(engine::Vector3::Dot(g->AimingDirection->forward(), {1, 0, 0}), 0.999f);
}

TEST_F(AimAssist, AutoFireAsksTheWeaponInHandWhileItsRayRestsOnAnEnemy) {
    engine::GameObject* rigFire = Find("PlayerRig/Player/MainCamera/AutoFire");
    ASSERT_NE(rigFire, nullptr);
    EXPECT_FALSE(rigFire->activeSelf()) << "the mission's switch drives the player's own fire instead";

    player::WeaponInventory* inv = g->playerWeapons.get();
    player::WeaponUnit* gun = inv->current();
    ASSERT_NE(gun, nullptr);
    engine::GameObject* shooter = engine::GameObject::Create("AutoFireTest");
    // The shooter keeps its default rotation and looks along +z, so the target 10 ahead is on its
    // ray. Between the two half-second runs just the tag changes, which makes the tag the cause of
    // the ammo falling.
    shooter->transform()->setPosition(kAimFrom + engine::Vector3{0, 0, -50});
    shooter->AddComponent<game::AutoFire>()->weapons = inv;
    engine::GameObject* target = engine::GameObject::Create("Target");
    target->transform()->setPosition(kAimFrom + engine::Vector3{0, 0, -40});
    target->AddComponent<engine::BoxCollider>()->size = {2, 2, 1};
    target->setTag("Friend");
    const int before = gun->ammo;
    w.Step(30);
    EXPECT_EQ(gun->ammo, before) << "not an enemy";
    target->setTag("Enemy");
    w.Step(30);
    EXPECT_LT(gun->ammo, before);
}

}  // namespace
