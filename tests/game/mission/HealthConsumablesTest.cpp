// Medkits, the grenade pack and the player's hits as the mission controller
// sees them, in a real map scene.
#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "game/services/GPGSIds.h"
#include "game/state/SavedData.h"
#include "packages/ads/AdService.h"
#include "packages/gameservices/PlayServices.h"
#include "packages/player/PlayerController.h"
#include "packages/player/WeaponInventory.h"
#include "packages/player/WeaponSlots.h"
#include "game/props/CoinPickup.h"
#include "game/props/SpawnCoinsPickup.h"
#include "scenes/MapSceneFixture.h"
#include "scenes/MapTemplates.h"

namespace {

using game::GameMode;
using game::SavedData;

class Consumables : public maptest::MapSceneTest {
protected:
    game::GameManager* g = nullptr;
    player::PlayerController* pc = nullptr;

    // A saved medkit count has to be written before this call, since the mission takes it over at
    // start. A failed ASSERT in here ends StartMission and not the test that called it.
    void StartMission(GameMode mode = GameMode::LevelBased) {
        g = Mission(mode, 0, 7);
        ASSERT_NE(g, nullptr);
        w.Step();  // the player takes its loadout
        pc = Find("PlayerRig/Player")->GetComponent<player::PlayerController>();
        ASSERT_NE(pc, nullptr);
    }
    // Lines the games service logged about the health-cautious achievement.
    int HealthCautiousReports() {
        // Searches the whole log, so the result is a running total and not the number since the
        // last call.
        int n = 0;
        for (const auto& line : w.log().lines())
            if (line.text.find(game::GPGSIds::achievement_health_cautious()) != std::string::npos) ++n;
        return n;
    }
};

struct MedkitUseCase {
    float hitPoints;
    bool used;
};

class MedkitAtHealth : public Consumables, public testing::WithParamInterface<MedkitUseCase> {};

TEST_P(MedkitAtHealth, IsUsedUpToThreeQuartersAndRefusedAbove) {
    const MedkitUseCase c = GetParam();
    engine::PlayerPrefs::SetInt(SavedData::kMedKitCount, 4);
    StartMission();
    // Replaces the 4 saved plus 2 that the start gives, so the mission's count and the saved one
    // differ and each can be seen to drop by one: 2 to 1 and 4 to 3.
    g->medKitsLeft = 2;
    pc->hitPoints = c.hitPoints;
    g->useMedKit();
    EXPECT_EQ(g->medKitsLeft, c.used ? 1 : 2);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(SavedData::kMedKitCount), c.used ? 3 : 4);
    EXPECT_EQ(pc->invulnerable, c.used);
    EXPECT_EQ(g->UiBlocker->activeSelf(), c.used);
    EXPECT_EQ(g->healtFullPopup->activeSelf(), !c.used);
    w.Step(Frames(1.6f));
    EXPECT_FLOAT_EQ(pc->hitPoints, c.used ? 100 : c.hitPoints);
    EXPECT_FALSE(g->healtFullPopup->activeSelf());
}

// With 100 hit points as the full bar, 75 is the last value at which a medkit is taken and 76 the
// first at which it is refused.
INSTANTIATE_TEST_SUITE_P(Health, MedkitAtHealth, testing::Values(MedkitUseCase{75, true}, MedkitUseCase{76, false}));

TEST_F(Consumables, AMedkitHealsWithItsAnimationInHandAndGivesTheGunBack) {
    StartMission();
    g->medKitsLeft = 1;
    const int gun = g->playerWeapons->currentWeapon;
    pc->TakeDamage(60);
    g->useMedKit();
    // Invulnerable from the tap: a hit in the meantime costs nothing.
    pc->TakeDamage(30);
    // 100 less the first hit of 60 leaves 40; had the second hit of 30 counted, it would be 10.
    EXPECT_FLOAT_EQ(pc->hitPoints, 40);
    w.Step(Frames(0.2f));
    EXPECT_FLOAT_EQ(pc->hitPoints, 100);
    EXPECT_FLOAT_EQ(g->healthSlider->fillAmount(), 1.0f);
    EXPECT_EQ(g->playerWeapons->currentWeapon, player::kMedkitSlot);
    EXPECT_TRUE(g->healthPickedPopUp->activeSelf());
    EXPECT_EQ(g->medkitCountText->text, "0");
    w.Step(Frames(3.0f));
    EXPECT_EQ(g->playerWeapons->currentWeapon, gun);
    EXPECT_FALSE(g->playerWeapons->weapon(player::kMedkitSlot)->selectable);
    EXPECT_FALSE(pc->invulnerable);
    EXPECT_FALSE(g->UiBlocker->activeSelf());
    EXPECT_TRUE(g->healParticles->activeSelf());
    pc->TakeDamage(30);
    EXPECT_FLOAT_EQ(pc->hitPoints, 70);
}

TEST_F(Consumables, OnlyTheSecondMedkitOfASceneReportsHealthCautious) {
    StartMission();
    // The count reads the services' lines from the log, so their debug logging has to be on before
    // the first medkit.
    gameservices::PlayServices::Get().DebugLogEnabled(true);
    g->medKitsLeft = 3;
    // Running totals after medkits one, two and three: none, one from the second, and still one
    // after the third.
    for (int expected : {0, 1, 1}) {
        // Brings the health back under the limit of 75, without which the next medkit would be
        // refused.
        pc->hitPoints = 10;
        g->useMedKit();
        EXPECT_EQ(HealthCautiousReports(), expected) << "medkit " << g->MediKiCount_LeaderBoard;
        w.Step(Frames(3.5f));
    }
    EXPECT_EQ(g->MediKiCount_LeaderBoard, 3);
}

TEST_F(Consumables, AMedkitForAVideoRaisesOnlyTheMissionsCount) {
    engine::PlayerPrefs::SetInt(SavedData::kMedKitCount, 5);
    StartMission();
    // With no medkit left, useMedKit opens the video offer instead of healing, and the game
    // freezes.
    g->medKitsLeft = 0;
    ads::AdService::Get().Initialize(false);
    // The ad service needs frames to pass after initialising and again after loading before a
    // video is available.
    w.Step(Frames(1.5f));
    ads::AdService::Get().LoadRewarded(0);
    w.Step(Frames(2.5f));
    ASSERT_TRUE(ads::AdService::Get().IsRewardedVideoAvailable(0));
    pc->hitPoints = 10;
    g->useMedKit();
    EXPECT_TRUE(g->medKitPanel->activeSelf());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    // Tapped twice while the video shows: still one medkit.
    g->WatchRewardedVideoForMedKit();
    g->WatchRewardedVideoForMedKit();
    // Stops as soon as the reward arrives; the limit of 3000 steps keeps a missing reward from
    // looping for ever, and the next check then fails.
    for (int i = 0; i < 3000 && g->medKitsLeft == 0; ++i) w.Step();
    EXPECT_EQ(g->medKitsLeft, 1);
    EXPECT_EQ(g->medkitCountText->text, "1");
    EXPECT_FALSE(g->medKitPanel->activeSelf());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(SavedData::kMedKitCount), 5);
    // Keeps running for another 30 seconds so that a late second reward from the double tap would
    // show up.
    w.Step(Frames(30.0f));
    EXPECT_EQ(g->medKitsLeft, 1);
}

TEST_F(Consumables, AMedkitVideoClosedEarlyPaysNothingThenOrWithALaterVideo) {
    StartMission();
    g->medKitsLeft = 0;
    ads::AdService& service = ads::AdService::Get();
    service.Initialize(false);
    w.Step(Frames(1.5f));
    service.LoadRewarded(0);
    w.Step(Frames(2.5f));
    ASSERT_TRUE(service.IsRewardedVideoAvailable(0));
    pc->hitPoints = 10;
    g->useMedKit();
    service.SetRewardedOutcome(ads::RewardedOutcome::ClosedEarly);
    g->WatchRewardedVideoForMedKit();
    w.Step(Frames(40.0f));
    EXPECT_EQ(g->medKitsLeft, 0);
    // A video watched to its end later, for something else, pays no medkit.
    service.SetRewardedOutcome(ads::RewardedOutcome::Completed);
    service.LoadRewarded(0);
    w.Step(Frames(3.0f));
    ASSERT_TRUE(service.IsRewardedVideoAvailable(0));
    // Shown straight through the service and not from the medkit panel: if the abandoned request
    // were still waiting, this reward would pay it out.
    service.ShowRewardedVideo(0);
    w.Step(Frames(40.0f));
    EXPECT_EQ(g->medKitsLeft, 0);
}

struct PackCase {
    int coins;
    bool bought;
};

class GrenadePack : public Consumables, public testing::WithParamInterface<PackCase> {};

TEST_P(GrenadePack, IsBoughtForFiveThousandCoinsAndRefusedBelow) {
    const PackCase c = GetParam();
    engine::PlayerPrefs::SetInt(SavedData::kCoins, c.coins);
    engine::PlayerPrefs::SetInt(SavedData::kGrenadeCount, 1);
    StartMission();
    // Read after the start, as the pack adds to what the mission has loaded: five more rounds
    // here, and five on the saved count, 1 to 6.
    const int ammo = g->playerWeapons->weapon(player::kGrenadeSlot)->ammo;
    g->GrenadPack();
    EXPECT_TRUE(g->GrenadPackPanel->activeSelf());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    g->GrenadPackYes();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(g->GrenadPackPanel->activeSelf());
    EXPECT_EQ(g->InsufficientPanel->activeSelf(), !c.bought);
    // 5000 coins leave 0 and 12000 leave 7000, while 4999 stay untouched.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(SavedData::kCoins), c.bought ? c.coins - 5000 : c.coins);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(SavedData::kGrenadeCount), c.bought ? 6 : 1);
    EXPECT_EQ(g->playerWeapons->weapon(player::kGrenadeSlot)->ammo, c.bought ? ammo + 5 : ammo);
    if (c.bought) {
        EXPECT_EQ(g->grenadeTextCount->text, std::to_string(ammo + 5));
    }
    // Offered once per mission.
    g->GrenadPack();
    EXPECT_FALSE(g->GrenadPackPanel->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Coins, GrenadePack,
                         testing::Values(PackCase{5000, true}, PackCase{4999, false}, PackCase{12000, true}));

TEST_F(Consumables, AHitPastTheLastHitPointsLeavesTheBarEmpty) {
    StartMission();
    pc->TakeDamage(70);
    pc->TakeDamage(50);
    // 100 less 70 less 50 is -20. The controller's figure keeps the overshoot, while the player's
    // hit points and the bar stop at 0.
    EXPECT_FLOAT_EQ(g->playerHealth, -20);
    EXPECT_FLOAT_EQ(g->healthSlider->fillAmount(), 0.0f);
    EXPECT_FLOAT_EQ(pc->hitPoints, 0);
    EXPECT_TRUE(pc->isDead());
}

TEST_F(Consumables, ACoinOnTheMapPaysOnceToThePlayerWalkingIntoIt) {
    engine::PlayerPrefs::SetInt(SavedData::kCoins, 40);
    StartMission();
    engine::GameObject* place = engine::GameObject::Create("CoinPlace");
    place->transform()->setPosition({0, -400, 0});
    place->AddComponent<game::SpawnCoinsPickup>()->coinPrefab = scenes::CoinTemplate();
    auto coins = [] { return engine::FindObjectsOfType<game::CoinPickup>().size(); };
    // Counted before the step in which the spawner makes its coin, so the new coin shows as before
    // + 1.
    const size_t before = coins();  // the map's own and this one
    w.Step();
    ASSERT_EQ(coins(), before + 1);
    pc->transform()->setPosition({0, -400, 0});
    w.Step(3);
    // 40 saved coins plus 100 for the pickup. Three steps were spent on the spot, so a second
    // payment would read 240.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(SavedData::kCoins), 140);
    EXPECT_EQ(coins(), before);
    EXPECT_TRUE(g->coinPickupPanel->activeSelf());
    w.Step(Frames(1.5f));
    EXPECT_FALSE(g->coinPickupPanel->activeSelf());
}

TEST_F(Consumables, AMedkitPickedUpAddsOneToTheMissionWithItsNotice) {
    engine::PlayerPrefs::SetInt(SavedData::kMedKitCount, 0);
    StartMission();
    g->medKitsLeft = 2;
    // Entry 0 of the pickup list has to stay the medkit; at() throws if the list is empty.
    engine::GameObject* kit = engine::Instantiate(g->pickupsPrefabs.at(0), {0, -400, 0}, engine::Quaternion::identity());
    ASSERT_NE(kit, nullptr);
    w.Step();
    pc->transform()->setPosition({0, -400, 0});
    w.Step(3);
    EXPECT_EQ(g->medKitsLeft, 3);
    EXPECT_EQ(g->medkitCountText->text, "3");
    EXPECT_TRUE(g->medKitPickupPopUp->activeSelf());
    EXPECT_EQ(engine::PlayerPrefs::GetInt(SavedData::kMedKitCount), 0);
    w.Step(Frames(1.5f));
    EXPECT_FALSE(g->medKitPickupPopUp->activeSelf());
}

}  // namespace
