// A thrown grenade: the saved count, the count text 0.3 s later, the pack offer.
#include "PlayerTestSupport.h"
#include "packages/player/WeaponSlots.h"

namespace {

using namespace player;

constexpr int kTextFrames = 18;   // 0.3 s at 60 frames a second
constexpr int kPackFrames = 600;  // 10 s

class GrenadeThrow : public playertest::PlayerWorld {
protected:
    // Starts the player with `saved` grenades carried over and the grenade in hand.
    void StartWithGrenades(int saved) {
        engine::PlayerPrefs::SetInt("GrenadeCount", saved);
        StartPlayer();
        ASSERT_TRUE(inv().SelectWeapon(kGrenadeSlot));
    }
    WeaponUnit& grenade() { return slot(kGrenadeSlot); }
};

TEST_F(GrenadeThrow, LowersTheSavedCountAndRefreshesTheTextEighteenFramesLater) {
    StartWithGrenades(2);
    ASSERT_EQ(grenade().ammo, 4);

    ASSERT_TRUE(rig.controller->Fire());
    EXPECT_EQ(grenade().ammo, 3);
    EXPECT_EQ(grenadeCount(), 1);
    EXPECT_EQ(mission->grenadeCues, 1);

    w.Step(kTextFrames - 1);
    EXPECT_EQ(mission->grenadeTexts, 0);
    w.Step();
    EXPECT_EQ(mission->grenadeTexts, 1);
    // Grenades were left: no offer follows.
    w.Step(kPackFrames + 1);
    EXPECT_EQ(mission->packOffers, 0);
}

TEST_F(GrenadeThrow, EachThrowCountsAndRefreshesOnItsOwn) {
    StartWithGrenades(0);
    ASSERT_TRUE(rig.controller->Fire());
    // Too soon for the next throw: it is refused and costs nothing.
    EXPECT_FALSE(rig.controller->Fire());
    EXPECT_EQ(grenadeCount(), -1);
    w.Step(60);
    ASSERT_TRUE(rig.controller->Fire());

    // Built-in grenades count too: the saved offset goes below zero.
    EXPECT_EQ(grenadeCount(), -2);
    EXPECT_EQ(grenade().ammo, 0);
    w.Step(kTextFrames);
    EXPECT_EQ(mission->grenadeTexts, 2);
}

TEST_F(GrenadeThrow, NoGrenadeLeftIsNoThrow) {
    StartWithGrenades(-2);
    ASSERT_EQ(grenade().ammo, 0);

    EXPECT_FALSE(rig.controller->Fire());
    w.Step(kTextFrames);

    EXPECT_EQ(grenadeCount(), -2);
    EXPECT_EQ(mission->grenadeTexts, 0);
    EXPECT_EQ(mission->grenadeCues, 0);
}

TEST_F(GrenadeThrow, LastGrenadeSwapsToTheBackupAndOffersAPackTenSecondsAfterTheText) {
    StartWithGrenades(-1);
    ASSERT_EQ(grenade().ammo, 1);

    ASSERT_TRUE(rig.controller->Fire());
    EXPECT_EQ(inv().currentWeapon, inv().backupWeapon);
    EXPECT_FALSE(grenade().gameObject()->activeSelf());

    // Put away, the grenade weapon still refreshes the text and asks.
    w.Step(kTextFrames);
    EXPECT_EQ(mission->grenadeTexts, 1);
    w.Step(kPackFrames - 1);
    EXPECT_EQ(mission->packOffers, 0);
    w.Step();
    EXPECT_EQ(mission->packOffers, 1);

    // Empty again later in the mission: the offer is not repeated.
    grenade().ammo = 1;
    ASSERT_TRUE(inv().SelectWeapon(kGrenadeSlot));
    ASSERT_TRUE(rig.controller->Fire());
    w.Step(kTextFrames + kPackFrames);
    EXPECT_EQ(mission->grenadeTexts, 2);
    EXPECT_EQ(mission->packOffers, 1);
}

TEST_F(GrenadeThrow, GrenadesRegainedWithinTheTenSecondsCancelTheOffer) {
    StartWithGrenades(-1);
    ASSERT_TRUE(rig.controller->Fire());
    w.Step(kTextFrames);
    grenade().ammo += 5;  // a grenade pack bought in the meantime

    w.Step(kPackFrames);

    EXPECT_EQ(mission->packOffers, 0);
}

}  // namespace
