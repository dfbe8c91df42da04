// What the player does with hooks nobody wired, or wired by a component that is gone.
#include "PlayerTestSupport.h"
#include "packages/player/WeaponSlots.h"

namespace {

using namespace player;

TEST(PlayerHooksUnwired, PlayerStartsWithGunZeroAndThrowsWithoutAnyoneToTell) {
    engine::World w;
    PlayerRig rig = BuildPlayerRig();

    w.Step();
    ASSERT_EQ(rig.inventory->currentWeapon, SlotOfGun(0));
    EXPECT_EQ(rig.inventory->weapon(SlotOfGun(0))->ammo, kFirstWeaponRounds);
    ASSERT_TRUE(rig.inventory->SelectWeapon(kGrenadeSlot));
    ASSERT_TRUE(rig.controller->Fire());
    w.Step(60);
    ASSERT_TRUE(rig.controller->Fire());
    w.Step(18 + 600);  // the text refresh and the pack offer, both unwired

    EXPECT_EQ(engine::PlayerPrefs::GetInt("GrenadeCount"), -2);
    EXPECT_EQ(w.log().Count(engine::LogLevel::Error), 0);
}

class PlayerHooksOwnerGone : public playertest::PlayerWorld {};

TEST_F(PlayerHooksOwnerGone, SlotsReadAsUnwiredOnceTheirOwnerIsDestroyed) {
    mission->gun = 5;
    StartPlayer();
    ASSERT_EQ(inv().currentWeapon, SlotOfGun(5));
    ASSERT_TRUE(inv().SelectWeapon(kGrenadeSlot));
    ASSERT_TRUE(rig.controller->Fire());
    w.Step(18);
    ASSERT_EQ(mission->grenadeTexts, 1);

    engine::GameObject* missionObject = mission->gameObject();
    w.Destroy(missionObject);
    w.Step();
    EXPECT_FALSE(rig.controller->hooks.currentGun.wired());

    w.Step(60);
    ASSERT_TRUE(rig.controller->Fire());
    w.Step(18 + 600);
    rig.controller->ResetWeapons();

    // The respawn falls back to gun 0; the throw told nobody and nothing failed.
    EXPECT_EQ(inv().currentWeapon, SlotOfGun(0));
    EXPECT_EQ(w.log().Count(engine::LogLevel::Error), 0);
}

// The slot itself, as every package uses it.
TEST(HookSlot, AnswersItsDefaultUntilWiredAndOneHandlerAtATime) {
    engine::World w;
    engine::Hook<int(int)> doubled{-1};
    EXPECT_FALSE(doubled.wired());
    EXPECT_EQ(doubled(4), -1);

    doubled.Wire([](int v) { return v * 2; });
    EXPECT_EQ(doubled(4), 8);
    doubled.Wire([](int v) { return v * 3; });  // replaces, does not add
    EXPECT_EQ(doubled(4), 12);
    doubled.Unwire();
    EXPECT_EQ(doubled(4), -1);
}

TEST(HookSlot, AVoidSlotWithADeadOrNullOwnerIsNeverCalled) {
    engine::World w;
    int calls = 0;
    engine::Hook<void(float)> damage;
    damage(1.0f);  // unwired: nothing

    auto* owner = engine::GameObject::Create("Owner");
    damage.Wire(owner, [&](float v) { calls += int(v); });
    damage(2.0f);
    EXPECT_EQ(calls, 2);

    w.Destroy(owner);
    w.Step();
    damage(5.0f);
    EXPECT_EQ(calls, 2);

    damage.Wire(nullptr, [&](float v) { calls += int(v); });
    damage(5.0f);
    EXPECT_EQ(calls, 2);
}

}  // namespace
