// Taking weapons in hand by number and by the cycle, and firing what is in hand.
#include "PlayerTestSupport.h"
#include "packages/player/WeaponSlots.h"

namespace {

using namespace player;

class WeaponSelection : public playertest::PlayerWorld {
protected:
    void SetUp() override {
        PlayerWorld::SetUp();
        StartPlayer();  // gun 0 in hand; knife, medkit animation and grenade owned
        ASSERT_EQ(inv().currentWeapon, SlotOfGun(0));
    }
};

TEST_F(WeaponSelection, ByNumberRefusesWhatThePlayerDoesNotOwn) {
    for (int refused : {kSniperSlot, kMinigunSlot, -1, kWeaponSlotCount}) {
        EXPECT_FALSE(inv().SelectWeapon(refused)) << refused;
        EXPECT_EQ(inv().currentWeapon, SlotOfGun(0)) << refused;
    }
    EXPECT_TRUE(slot(SlotOfGun(0)).gameObject()->activeSelf());

    EXPECT_TRUE(inv().SelectWeapon(kKnifeSlot));
    EXPECT_EQ(inv().currentWeapon, kKnifeSlot);
    EXPECT_TRUE(slot(kKnifeSlot).gameObject()->activeSelf());
    EXPECT_FALSE(slot(SlotOfGun(0)).gameObject()->activeSelf());
}

TEST_F(WeaponSelection, ByNumberTakesAnOwnedWeaponOutsideTheCycle) {
    // The medkit animation is owned but out of the cycle; the medkit takes it by number.
    ASSERT_FALSE(slot(kMedkitSlot).selectable);
    EXPECT_TRUE(inv().SelectWeapon(kMedkitSlot));
    EXPECT_FALSE(rig.controller->Fire());
}

TEST_F(WeaponSelection, CycleSkipsWhatIsNotOwnedOrNotSelectableAndWrapsRound) {
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(inv().SelectNextWeapon());
        seen.push_back(inv().currentWeapon);
    }
    EXPECT_EQ(seen, (std::vector<int>{kGrenadeSlot, kKnifeSlot, SlotOfGun(0), kGrenadeSlot}));
}

TEST_F(WeaponSelection, CycleWithOneWeaponStays) {
    for (int s = 0; s < inv().slotCount(); ++s)
        if (s != SlotOfGun(0)) slot(s).owned = false;
    EXPECT_FALSE(inv().SelectNextWeapon());
    EXPECT_EQ(inv().currentWeapon, SlotOfGun(0));
}

TEST_F(WeaponSelection, AGunSpendsOneRoundAShotAtItsOwnRate) {
    WeaponUnit& gun = slot(SlotOfGun(0));
    ASSERT_TRUE(rig.controller->Fire());
    EXPECT_FALSE(rig.controller->Fire());
    EXPECT_EQ(gun.ammo, kFirstWeaponRounds - 1);

    gun.ammo = 1;
    w.Step(60);
    ASSERT_TRUE(rig.controller->Fire());
    // Dry: the backup weapon (the knife) is taken in hand, and it needs no rounds.
    EXPECT_EQ(inv().currentWeapon, kKnifeSlot);
    w.Step(60);
    EXPECT_TRUE(rig.controller->Fire());
}

// The knife-and-grenade mission's own loadout, set by the game at wake, leaves
// only the knife and the grenade to cycle through.
TEST(WeaponSelectionKnifeAndGrenade, OnlyTheKnifeAndTheGrenadeCanBeSelected) {
    engine::World w;
    w.BeginBuild();
    PlayerRig rig = BuildPlayerRig();
    auto* mission = engine::GameObject::Create("GameManager")->AddComponent<playertest::FakeMission>();
    mission->player = rig.controller;
    mission->grenade = true;
    w.EndBuild();
    WeaponInventory& inv = *rig.inventory;
    inv.firstWeapon = kGrenadeSlot;
    inv.backupWeapon = kKnifeSlot;
    for (int s = 0; s < inv.slotCount(); ++s) inv.weapon(s)->owned = false;
    inv.weapon(kGrenadeRespawnSlot)->selectable = false;
    for (int s : {kGrenadeSlot, kKnifeSlot}) {
        inv.weapon(s)->owned = true;
        inv.weapon(s)->selectable = true;
    }

    w.Step();

    EXPECT_EQ(inv.currentWeapon, kGrenadeSlot);
    EXPECT_EQ(inv.WeaponTotal(), 2);
    ASSERT_TRUE(inv.SelectNextWeapon());
    EXPECT_EQ(inv.currentWeapon, kKnifeSlot);
    ASSERT_TRUE(inv.SelectNextWeapon());
    EXPECT_EQ(inv.currentWeapon, kGrenadeSlot);
    EXPECT_FALSE(inv.SelectWeapon(SlotOfGun(0)));
}

}  // namespace
