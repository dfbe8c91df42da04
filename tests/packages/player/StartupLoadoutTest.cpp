// The weapons the player starts a mission with and gets back at a respawn.
#include "PlayerTestSupport.h"
#include "packages/player/WeaponSlots.h"

namespace {

using namespace player;
using playertest::PlayerWorld;

struct StartCase {
    const char* name;
    bool sniperOn;
    bool grenadeMode;
    int currentGun;
    int savedGrenades;
    int first;
    int backup;
    int grenadeAmmo;
};

// The grenade weapon carries 2 grenades of its own; the rig's backup weapon is the knife.
const StartCase kStartCases[] = {
    {"SniperLevel", true, false, 3, 0, kSniperSlot, kMinigunPartnerSlot, 2},
    {"SniperLevelOfAGrenadeMission", true, true, 0, 1, kSniperSlot, kMinigunPartnerSlot, 3},
    {"KnifeAndGrenade", false, true, 4, 3, kGrenadeSlot, kKnifeSlot, 1003},
    {"EquippedGunZero", false, false, 0, 0, 2, kKnifeSlot, 2},
    {"EquippedGunFiveWithSavedGrenades", false, false, 5, 4, 7, kKnifeSlot, 6},
    {"ShortRangeGun", false, false, 1, 0, kShortRangeSlot, kKnifeSlot, 2},
    {"CountBelowZeroEmptiesTheGrenades", false, false, 0, -7, 2, kKnifeSlot, 0},
};

void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class StartLoadout : public PlayerWorld, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartLoadout, TakesTheFirstWeaponWithAThousandRounds) {
    const StartCase& c = GetParam();
    mission->sniper = c.sniperOn;
    mission->grenade = c.grenadeMode;
    mission->gun = c.currentGun;
    engine::PlayerPrefs::SetInt("GrenadeCount", c.savedGrenades);
    // As a scene might author it: the sniper rifle out of the cycle and the total.
    slot(kSniperSlot).selectable = false;
    slot(kSniperSlot).countedInTotal = false;
    const int totalBefore = inv().WeaponTotal();

    StartPlayer();

    EXPECT_EQ(inv().firstWeapon, c.first);
    EXPECT_EQ(inv().backupWeapon, c.backup);
    EXPECT_EQ(inv().currentWeapon, c.first);
    WeaponUnit& first = slot(c.first);
    EXPECT_TRUE(first.owned);
    EXPECT_TRUE(first.selectable);
    EXPECT_TRUE(first.gameObject()->activeSelf());
    EXPECT_EQ(playertest::ActiveWeaponObjects(inv()), 1);
    if (c.first != kGrenadeSlot) {
        EXPECT_EQ(first.ammo, kFirstWeaponRounds);
    }
    EXPECT_EQ(slot(kGrenadeSlot).ammo, c.grenadeAmmo);
    if (c.sniperOn) {
        EXPECT_TRUE(slot(kSniperSlot).countedInTotal);
        EXPECT_EQ(inv().WeaponTotal(), totalBefore + 1);
    }
    // Reading the saved count does not change it.
    EXPECT_EQ(grenadeCount(), c.savedGrenades);
    EXPECT_EQ(w.log().Count(engine::LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(Player, StartLoadout, ::testing::ValuesIn(kStartCases),
                         [](const auto& info) { return std::string(info.param.name); });

using StartLoadoutFaults = PlayerWorld;

TEST_F(StartLoadoutFaults, GunWithoutASlotStartsWithGunZeroAndSaysSo) {
    mission->gun = kWeaponSlotCount;  // past the last slot
    StartPlayer();
    EXPECT_EQ(inv().currentWeapon, SlotOfGun(0));
    EXPECT_EQ(slot(SlotOfGun(0)).ammo, kFirstWeaponRounds);
    EXPECT_TRUE(w.log().Contains("has no weapon slot"));
}

struct RespawnCase {
    const char* name;
    bool grenadeMode;
    int currentGun;
    int first;
    int backup;
};

const RespawnCase kRespawnCases[] = {
    {"TeamDeathmatch", false, 3, 5, kKnifeSlot},
    {"GrenadeMission", true, 0, kGrenadeRespawnSlot, kMinigunPartnerSlot},
};

void PrintTo(const RespawnCase& c, std::ostream* os) { *os << c.name; }

class RespawnLoadout : public PlayerWorld, public ::testing::WithParamInterface<RespawnCase> {};

TEST_P(RespawnLoadout, TakesTheRespawnWeaponWithAThousandRounds) {
    const RespawnCase& c = GetParam();
    StartPlayer();
    ASSERT_EQ(inv().currentWeapon, SlotOfGun(0));
    // The respawn reads the hooks again rather than remembering the start.
    mission->grenade = c.grenadeMode;
    mission->gun = c.currentGun;
    slot(c.first).ammo = 7;

    rig.controller->ResetWeapons();

    EXPECT_EQ(inv().firstWeapon, c.first);
    EXPECT_EQ(inv().backupWeapon, c.backup);
    EXPECT_EQ(inv().currentWeapon, c.first);
    EXPECT_TRUE(slot(c.first).owned);
    EXPECT_EQ(slot(c.first).ammo, kFirstWeaponRounds);
    EXPECT_EQ(playertest::ActiveWeaponObjects(inv()), 1);
}

INSTANTIATE_TEST_SUITE_P(Player, RespawnLoadout, ::testing::ValuesIn(kRespawnCases),
                         [](const auto& info) { return std::string(info.param.name); });

using RespawnGrenades = PlayerWorld;

TEST_F(RespawnGrenades, SavedGrenadesAreNotCountedTwice) {
    engine::PlayerPrefs::SetInt("GrenadeCount", 3);
    StartPlayer();
    ASSERT_EQ(slot(kGrenadeSlot).ammo, 5);
    ASSERT_TRUE(inv().SelectWeapon(kGrenadeSlot));
    ASSERT_TRUE(rig.controller->Fire());
    ASSERT_EQ(slot(kGrenadeSlot).ammo, 4);

    rig.controller->ResetWeapons();

    // Built-in 2 plus the saved 2 left: the grenades the player still had.
    EXPECT_EQ(grenadeCount(), 2);
    EXPECT_EQ(slot(kGrenadeSlot).ammo, 4);
}

// The controller's Start must come after the game's wake and enable, whatever
// order the scene creates them in, and with the rig shown by the game itself.
class StartupOrder : public ::testing::Test {
protected:
    engine::World w;
};

TEST_F(StartupOrder, PlayerCreatedBeforeTheGameSeesTheGamesDecisions) {
    w.BeginBuild();
    PlayerRig rig = BuildPlayerRig();
    auto* mission = engine::GameObject::Create("GameManager")->AddComponent<playertest::FakeMission>();
    mission->player = rig.controller;
    mission->sniperAtEnable = true;
    w.EndBuild();
    // Awake and OnEnable have run everywhere, Start nowhere: nothing in hand yet.
    EXPECT_EQ(rig.inventory->currentWeapon, -1);

    w.Step();

    EXPECT_EQ(rig.inventory->currentWeapon, kSniperSlot);
}

TEST_F(StartupOrder, RigShownByTheGameAtWakeStartsInTheNextFrame) {
    w.BeginBuild();
    auto* mission = engine::GameObject::Create("GameManager")->AddComponent<playertest::FakeMission>();
    PlayerRig rig = BuildPlayerRig(nullptr, /*active=*/false);
    mission->player = rig.controller;
    mission->rigToShow = rig.rig;
    // The rig wakes inside the game's Awake, before the game's OnEnable decides.
    mission->sniperAtEnable = true;
    w.EndBuild();
    ASSERT_TRUE(rig.body->activeInHierarchy());

    w.Step();

    EXPECT_EQ(rig.inventory->currentWeapon, kSniperSlot);
}

}  // namespace
