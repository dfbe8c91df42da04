// The controller's small operations the start-up calls and the player package
// reaches through its hooks: the objective window, the health bar, deathmatch
// placement, the medkit, grenade and score texts, the first banner's hiding,
// and muting and unmuting the scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/Engine.h"
#include "game/mission/LevelController.h"
#include "game/mission/PlayerSpawnPoints.h"
#include "game/mission/SoundManager.h"
#include "game/services/AdsManager.h"
#include "game/state/SavedData.h"
#include "packages/player/PlayerController.h"
#include "packages/player/WeaponInventory.h"
#include "packages/player/WeaponSlots.h"
#include "scenes/MapSceneFixture.h"

namespace {

using game::GameMode;
using maptest::MapSceneTest;

// The hooks are looked up afresh on each call, and the reference belongs to the player's
// component, so it must not be kept beyond the player. The respawn test calls this while the rig
// is switched off, so the lookup has to reach inactive objects too.
player::PlayerHooks& PlayerHooks() {
    return engine::GameObject::Find("PlayerRig/Player")->GetComponent<player::PlayerController>()->hooks;
}

// ---- the objective window

struct ObjectiveCase {
    // The expected second and third lines of the window. The first line depends on the map and is
    // built in the test.
    GameMode mode;
    const char* two;
    const char* three;
};

class ObjectiveWindow : public MapSceneTest, public testing::WithParamInterface<ObjectiveCase> {};

TEST_P(ObjectiveWindow, NamesTheLevelsEnemiesAndTheModesGoal) {
    const ObjectiveCase c = GetParam();
    game::GameManager* gmc = Mission(c.mode, 0, 7);  // level 7: the window opens at once
    ASSERT_NE(gmc, nullptr);
    // The expected count is read from the map's own table instead of being written here, so
    // changing the number of enemies in the data does not break the test. The level is used
    // directly as the index.
    const int enemies = scenes::LoadMapData("MapTwo").levelPoints[7].enemies;
    EXPECT_TRUE(Active("Canvas/MissionDialogue"));
    EXPECT_EQ(gmc->currentLevel, 7);
    EXPECT_EQ(gmc->missionText->text, "Eliminate " + std::to_string(enemies) + " enemies");
    EXPECT_EQ(gmc->missionTextTwo->text, c.two);
    EXPECT_EQ(gmc->missionTextThree->text, c.three);
    // The bomb panel must be hidden in the other modes as well as shown in this one, so it is
    // compared with the flag for every case.
    const bool bombs = c.mode == GameMode::BombDiffuse;
    EXPECT_EQ(Active("Canvas/HUD/BombPanel"), bombs);
    if (bombs) {
        EXPECT_EQ(gmc->bombDiffusedText->text, "2 / 2");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ObjectiveWindow,
    testing::Values(
        ObjectiveCase{GameMode::LevelBased, "Try to take head shots", "Clear and secure the area!"},
        ObjectiveCase{GameMode::TimeTrial, "Try to take head shots", "Complete level before time runs out!"},
        ObjectiveCase{GameMode::Companion, "Try to take head shots", "Zero companion deaths!"},
        ObjectiveCase{GameMode::BombDiffuse, "Diffuse all bombs in time to complete the mission!",
                      "Complete level before time runs out!"},
        ObjectiveCase{GameMode::Grenade, "Use grenades and knife to eliminate all enemies!",
                      "Complete level before time runs out!"}),
    [](const auto& info) { return game::ToString(info.param.mode); });

TEST_F(MapSceneTest, WithoutAnObjectiveOfItsOwnAModeLeavesTheLinesAsTheyStand) {
    game::GameManager* gmc = Mission(GameMode::MiniGun, 0, 7);
    ASSERT_NE(gmc, nullptr);
    // The window still opens in this mode; only its three lines stay empty.
    EXPECT_TRUE(Active("Canvas/MissionDialogue"));
    EXPECT_EQ(gmc->missionText->text, "");
    EXPECT_EQ(gmc->missionTextTwo->text, "");
    EXPECT_EQ(gmc->missionTextThree->text, "");
}

TEST_F(MapSceneTest, ALevelBeyondTheMapsTableIsReportedOnceAndPlaysTheTablesLastEntry) {
    // Level 101 lies past the end of the table, so the last entry has to stand in for it, both in
    // the window's text and in the enemy count of the mission.
    game::GameManager* gmc = Mission(GameMode::LevelBased, 0, 101);
    ASSERT_NE(gmc, nullptr);
    const int last = scenes::LoadMapData("MapTwo").levelPoints.back().enemies;
    EXPECT_EQ(gmc->missionText->text, "Eliminate " + std::to_string(last) + " enemies");
    // The enemy limit and the HUD counter are checked only after this call, which makes a second
    // use of the level. The error count below still has to be 1, so the bad level is not reported
    // again.
    gmc->DisbaleCoRoutinePower();
    EXPECT_EQ(gmc->maxEnemies, last);
    EXPECT_EQ(gmc->objcount->text, "0 / " + std::to_string(last));
    EXPECT_EQ(w.log().Count(engine::LogLevel::Error), 1) << testing::PrintToString(Errors());
    EXPECT_TRUE(w.log().Contains("level 101 is not in the map's level table")) << testing::PrintToString(Errors());
}

// ---- health bar and placement, through the player's hooks

TEST_F(MapSceneTest, TheHealthBarMirrorsDamageAndRespawns) {
    game::GameManager* gmc = Mission(GameMode::LevelBased, 0, 7);
    ASSERT_NE(gmc, nullptr);
    // Damage reaches the controller through the player's hook, just as in play. From a full 100
    // points, 30 off leaves 70, and the bar's fill is that number divided by 100.
    PlayerHooks().reducePlayerHealth(30);
    EXPECT_FLOAT_EQ(gmc->playerHealth, 70);
    EXPECT_FLOAT_EQ(gmc->healthSlider->fillAmount(), 0.7f);
    // Damage beyond what is left goes below zero; the bar shows empty.
    PlayerHooks().reducePlayerHealth(150);
    // 70 - 150 = -80: the stored health is not held at zero, only the bar's fill is, so code that
    // tests for death must expect negative values.
    EXPECT_FLOAT_EQ(gmc->playerHealth, -80);
    EXPECT_FLOAT_EQ(gmc->healthSlider->fillAmount(), 0.0f);
    // The reset sets the health instead of adding to it: from -80 the result is 80, not 0.
    PlayerHooks().resetPlayerHealth(80);
    EXPECT_FLOAT_EQ(gmc->playerHealth, 80);
    EXPECT_FLOAT_EQ(gmc->healthSlider->fillAmount(), 0.8f);
}

TEST_F(MapSceneTest, ARespawnPlacesThePlayerAtADeathmatchSpawnPoint) {
    game::GameManager* gmc = Mission(GameMode::TDM, 0, 2);
    ASSERT_NE(gmc, nullptr);
    engine::GameObject* body = Find("PlayerRig/Player");
    // The body is moved away and the rig and the score are switched off first, so the checks below
    // pass only if the hook undoes all three.
    body->transform()->setPosition({500, 0, 500});
    body->parent()->SetActive(false);  // the death view hides the rig
    gmc->tdmScore->SetActive(false);

    PlayerHooks().activateNewPlayer();
    EXPECT_TRUE(body->activeInHierarchy());
    EXPECT_TRUE(gmc->tdmScore->activeSelf());
    EXPECT_TRUE(gmc->isTdm);
    const auto& points = gmc->currentSpawnPoints->spawnPoints;
    // Any of the current spawn points will do, because the test does not fix which one is chosen.
    // The small distance allows for float rounding.
    EXPECT_TRUE(std::any_of(points.begin(), points.end(), [&](const engine::Ref<engine::Transform>& p) {
        return engine::Vector3::Distance(p->position(), body->transform()->position()) < 1e-4f;
    }));
}

// ---- HUD counts

TEST_F(MapSceneTest, TheGrenadeCountFollowsAThrowOfThePlayer) {
    // The stored count is written before the mission is built, so that it is already there when
    // the scene starts.
    engine::PlayerPrefs::SetInt(game::SavedData::kGrenadeCount, 3);
    game::GameManager* gmc = Mission(GameMode::Grenade, 0, 7);
    ASSERT_NE(gmc, nullptr);
    w.Step();  // the player takes the grenades in hand
    auto* controller = Find("PlayerRig/Player")->GetComponent<player::PlayerController>();
    // The ammunition is read from the weapon just before the throw, so the expected text does not
    // depend on how the stored count is turned into grenades.
    const int before = gmc->playerWeapons->weapon(player::kGrenadeSlot)->ammo;
    ASSERT_TRUE(controller->Fire());
    // The throw is only accepted by Fire(); the text is read after 0.3 s of frames, so it need not
    // change in the same call.
    w.Step(Frames(0.3f));
    EXPECT_EQ(gmc->grenadeTextCount->text, std::to_string(before - 1));
}

TEST_F(MapSceneTest, TheMedkitCountShowsAndHidesThePickupNotice) {
    game::GameManager* gmc = Mission(GameMode::LevelBased, 0, 7);
    ASSERT_NE(gmc, nullptr);
    // The notice is switched on first, since the check that it is hidden would otherwise prove
    // nothing.
    gmc->medKitPickupPopUp->SetActive(true);
    gmc->medKitsLeft = 4;
    gmc->UpdateMedkitCount();
    EXPECT_EQ(gmc->medkitCountText->text, "4");
    EXPECT_FALSE(gmc->medKitPickupPopUp->activeSelf());
}

TEST_F(MapSceneTest, TheScoreTextsShowBothTeams) {
    game::GameManager* gmc = Mission(GameMode::TDM, 2, 1);
    ASSERT_NE(gmc, nullptr);
    // Two different scores, so texts that were swapped between the teams would fail. Setting the
    // fields is not enough by itself; the texts are compared after UpdateScore().
    gmc->playerScore = 12;
    gmc->enemyScore = 9;
    gmc->UpdateScore();
    EXPECT_EQ(gmc->playerPointsText->text, "12");
    EXPECT_EQ(gmc->enemyPointsText->text, "9");
}

// ---- ads

TEST_F(MapSceneTest, OnlyTheFirstBannerOfAMissionIsHidden) {
    ads::AdSettings settings;
    // With no delay for starting up or loading, a banner can be on screen within the two frames
    // stepped after each request. The settings have to be in place before Initialize().
    settings.initializeSeconds = 0;
    settings.loadSeconds = 0;
    ads::AdService::Get().Configure(settings);
    ads::AdService::Get().Initialize(false);
    ASSERT_NE(Mission(GameMode::LevelBased, 0, 7), nullptr);
    w.Step(2);  // the controller has started and listens
    game::AdsManager& ads = *game::AdsManager::instance;

    ads.ShowBanner();
    w.Step(2);
    EXPECT_FALSE(ads::AdService::Get().IsBannerShowing(ads.bannerView));
    // The controller stops listening after it has hidden one banner. If it stayed registered, the
    // second banner below would be hidden as well.
    EXPECT_EQ(ads::AdService::Get().onBannerShown.listenerCount(), 0u);

    ads.ShowBanner();
    w.Step(2);
    EXPECT_TRUE(ads::AdService::Get().IsBannerShowing(ads.bannerView));
}

// ---- sound

TEST_F(MapSceneTest, TheSceneStartsUnmutedAndTheEndMutesAllButThePanels) {
    game::GameManager* gmc = Mission(GameMode::LevelBased, 0, 7);
    ASSERT_NE(gmc, nullptr);
    // The mission is built but its start has not run yet, so a mute set here is still in time to
    // be undone by the next step.
    gmc->gameMusic->mute = true;  // left muted by nothing in particular: the start unmutes
    w.Step();
    EXPECT_FALSE(gmc->gameMusic->mute);

    // An enemy has to stand in the scene before the muting, which is expected to switch enemies
    // off entirely and not just silence them.
    engine::GameObject* enemy = engine::Instantiate(gmc->Enemies.at(0), engine::Vector3{3, 0, 3}, {});
    engine::GameObject* pause = engine::GameObject::Create("PausePanel");
    // The tag is what exempts an object from the muting, so both panels need it before
    // MuteAllAudios() runs.
    pause->setTag("panel");
    auto* pauseSound = pause->AddComponent<engine::AudioSource>();
    // A tagged panel without an audio source must not stop the muting: it is named in the log, but
    // not as an error.
    engine::GameObject* silentPanel = engine::GameObject::Create("SilentPanel");
    silentPanel->setTag("panel");

    gmc->MuteAllAudios();
    EXPECT_FALSE(enemy->activeSelf());
    EXPECT_TRUE(gmc->gameMusic->mute);
    EXPECT_TRUE(game::SoundManager::instance->ShoutSource->mute);
    EXPECT_FALSE(pauseSound->mute) << "the panels keep their sound";
    EXPECT_TRUE(w.log().Contains("\"SilentPanel\" has no audio source"));
    EXPECT_EQ(w.log().Count(engine::LogLevel::Error), 0) << testing::PrintToString(Errors());

    // Resuming has to reach both the music and the shout source, which is looked up through the
    // sound manager. Whether the enemy comes back is not checked here.
    gmc->ResumeAllAudios();
    EXPECT_FALSE(gmc->gameMusic->mute);
    EXPECT_FALSE(game::SoundManager::instance->ShoutSource->mute);
}

}  // namespace
