// A map scene's mission controller at start-up: when the intro hands the view
// over, which levels are sniper levels and what the sniper post does, the
// mode's loadout, setup and switches, and what wake, enable and start leave
// behind (title, medkits, ragdoll, damage numbers, environment, registration).
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "game/frontend/MainMenuManager.h"
#include "game/frontend/SquadSelection.h"
#include "game/mission/PlayerSpawnPoints.h"
#include "game/mission/SoundManager.h"
#include "game/state/SavedData.h"
#include "packages/player/PlayerController.h"
#include "packages/player/WeaponInventory.h"
#include "packages/player/WeaponSlots.h"
#include "scenes/MapSceneFixture.h"
#include "scenes/MapTemplates.h"

namespace {

using engine::PlayerPrefs;
using game::GameMode;
using game::PlaySelection;
using game::SavedData;
using maptest::MapSceneTest;

// Gathers the owned slot numbers into a set, so a test can compare the whole loadout at once: one
// weapon too many fails just as one too few does.
std::set<int> OwnedSlots(const player::WeaponInventory& inv) {
    std::set<int> out;
    for (int s = 0; s < inv.slotCount(); ++s)
        if (inv.weapon(s)->owned) out.insert(s);
    return out;
}

// Positions count as equal within 0.0001 units and rotations within an angle of 0.1, which absorbs
// float rounding from copying a transform. Scale is not compared.
bool SamePlace(const engine::Transform& a, const engine::Transform& b) {
    return engine::Vector3::Distance(a.position(), b.position()) < 1e-4f &&
           engine::Quaternion::Angle(a.rotation(), b.rotation()) < 0.1f;
}

// An installed game: the first-run sound defaults are written, music is on.
void InstalledGame(int music = 1) {
    PlayerPrefs::SetInt(SavedData::kFirstPlay, 1);
    PlayerPrefs::SetInt(SavedData::kMusic, music);
    PlayerPrefs::SetInt(SavedData::kSound, 1);
}

// Loads missions with seeds 1 to 19 until one draws what the case needs (a draw
// other than the scene's default, so the two can be told apart); the last one
// loaded when none does, for the caller's check to fail on.
template <typename Load, typename Wanted>
game::GameManager* FirstSeedWhere(Load load, Wanted wanted) {
    // Holds the result of the latest load. An earlier controller belongs to a scene that has since
    // been replaced, so nothing from a rejected try may be kept.
    game::GameManager* c = nullptr;
    for (uint64_t seed = 1; seed < 20; ++seed) {
        // The seed is set before the load, since the draws are made while the scene comes up;
        // seeding afterwards would not affect them.
        engine::Random::InitState(seed);
        c = load();
        if (c && wanted(*c)) break;
    }
    return c;
}

// ---- the intro hands the view over

struct HandOverCase {
    GameMode mode;
    int level;
    bool atOnce;
};

class CameraHandOver : public MapSceneTest, public testing::WithParamInterface<HandOverCase> {
protected:
    // Needs four objects to agree: fire controls, crosshair and explosive barrels shown, cut-scene
    // hidden. EXPECT_FALSE on it therefore passes as soon as one of the four is still in its intro
    // state.
    bool HandedOver() {
        return Active("Canvas/HUD/ShootingControls") && Active("Canvas/HUD/CrossHair") && !Active("CutScene") &&
               Active("ExplosiveBarrels");
    }
};

TEST_P(CameraHandOver, AtOnceFromLevel4AfterTheSquadDisplayBefore) {
    const HandOverCase c = GetParam();
    game::GameManager* controller = Mission(c.mode, 0, c.level);
    ASSERT_NE(controller, nullptr);
    if (!c.atOnce) {
        EXPECT_FALSE(HandedOver());
        // Stops one frame short of the display time and then takes that last frame, which pins the
        // hand-over to a single frame: with a display time of 120 frames it must be absent after
        // 119 and there after 120.
        w.Step(Frames(controller->SquadDisplayTime) - 1);
        EXPECT_FALSE(HandedOver()) << "one frame before SquadDisplayTime";
        w.Step();
    }
    EXPECT_TRUE(HandedOver());
    // An equality rather than a one-way check: in team deathmatch the window has to be closed.
    EXPECT_EQ(Active("Canvas/MissionDialogue"), c.mode != GameMode::TDM)
        << "the objective window opens with the hand-over, outside team deathmatch";
}

// Levels 3 and 4 sit on both sides of the limit. The team deathmatch rows at 4 and 30 show that
// the limit does not apply there: that mode waits for the squad display at high levels too.
INSTANTIATE_TEST_SUITE_P(Levels, CameraHandOver,
                         testing::Values(HandOverCase{GameMode::LevelBased, 1, false},
                                         HandOverCase{GameMode::LevelBased, 3, false},
                                         HandOverCase{GameMode::Grenade, 2, false},
                                         HandOverCase{GameMode::LevelBased, 4, true},
                                         HandOverCase{GameMode::Companion, 12, true},
                                         HandOverCase{GameMode::TDM, 1, false},
                                         HandOverCase{GameMode::TDM, 4, false},
                                         HandOverCase{GameMode::TDM, 30, false}));

// ---- sniper levels

struct SniperCase {
    GameMode mode;
    int map;
    int level;
    bool sniper;
};

class SniperDecision : public MapSceneTest, public testing::WithParamInterface<SniperCase> {};

TEST_P(SniperDecision, MultiplesOf5OnMaps1And2OutsideTeamDeathmatch) {
    const SniperCase c = GetParam();
    ASSERT_NE(Mission(c.mode, c.map, c.level), nullptr);
    const PlaySelection& sel = PlaySelection::Get();
    EXPECT_EQ(sel.sniperOn, c.sniper);
    EXPECT_EQ(sel.currentGameMode, c.sniper ? GameMode::Sniper : c.mode);
    if (c.sniper) {
        EXPECT_EQ(sel.ModeSniper, c.mode) << "the mode to go back to";
    }
    // Every fifth level starts without the cut-scene, sniper level or not.
    if (c.level % 5 == 0) {
        EXPECT_FALSE(Active("CutScene"));
    }
}

// Each false row breaks one condition and keeps the others: map 0 or 3, a level just past a
// multiple (6, 11), or team deathmatch. The true rows cover both sniper maps and levels 5 to 20.
INSTANTIATE_TEST_SUITE_P(Levels, SniperDecision,
                         testing::Values(SniperCase{GameMode::LevelBased, 1, 5, true},
                                         SniperCase{GameMode::LevelBased, 2, 10, true},
                                         SniperCase{GameMode::BombDiffuse, 2, 15, true},
                                         SniperCase{GameMode::Grenade, 1, 5, true},
                                         SniperCase{GameMode::Companion, 1, 20, true},
                                         SniperCase{GameMode::TimeTrial, 2, 5, true},
                                         SniperCase{GameMode::LevelBased, 0, 5, false},
                                         SniperCase{GameMode::LevelBased, 3, 10, false},
                                         SniperCase{GameMode::LevelBased, 1, 6, false},
                                         SniperCase{GameMode::LevelBased, 2, 11, false},
                                         SniperCase{GameMode::TDM, 1, 5, false},
                                         SniperCase{GameMode::TDM, 2, 10, false}));

TEST_F(MapSceneTest, TheSniperPostHoldsThePlayerWithoutSwitchesOrSquad) {
    InstalledGame();
    // A seed whose squad draw is not the army, which the scene authors as the
    // default, so "no faction chosen" can be told from "the army chosen".
    auto notTheArmy = [](const game::GameManager&) { return game::SquadSelection::SquadNumber != 0; };
    game::GameManager* c = FirstSeedWhere([&] { return Mission(GameMode::LevelBased, 1, 5); }, notTheArmy);
    ASSERT_NE(c, nullptr);
    // Checked again because FirstSeedWhere hands back its last load even if no seed gave the
    // wanted draw; with squad 0 the enemy comparison below would prove nothing.
    ASSERT_NE(game::SquadSelection::SquadNumber, 0);
    ASSERT_EQ(PlaySelection::Get().currentGameMode, GameMode::Sniper);

    engine::GameObject* body = Find("PlayerRig/Player");
    EXPECT_TRUE(body->activeInHierarchy());
    // At the sniper post the player is put on sniperSpawn instead of one of the playerSpawnPoint
    // entries that ordinary missions draw from.
    EXPECT_TRUE(SamePlace(*body->transform(), *c->sniperSpawn));
    EXPECT_FALSE(Active("Canvas/HUD/Joystick"));
    EXPECT_TRUE(Active("Canvas/HUD/SniperZoom"));
    EXPECT_TRUE(Active("Canvas/HUD/LevelPanel"));
    EXPECT_TRUE(Active("Canvas/MissionDialogue"));
    EXPECT_EQ(c->missionTextTwo->text, "Kill Enemies with sniper");

    auto* rb = body->GetComponent<engine::Rigidbody>();
    using engine::RigidbodyConstraints;
    EXPECT_TRUE(rb->frozen(RigidbodyConstraints::FreezePositionX));
    EXPECT_TRUE(rb->frozen(RigidbodyConstraints::FreezePositionZ));
    EXPECT_TRUE(rb->frozen(RigidbodyConstraints::FreezeRotation));
    // Height is left free, so the later check that the player stays put compares x and z and
    // leaves y out.
    EXPECT_FALSE(rb->frozen(RigidbodyConstraints::FreezePositionY));

    EXPECT_FALSE(c->autoShoot);
    EXPECT_FALSE(c->autoAimAssist);
    // The fallback of 1 differs from the expected 0, so a key that was not written fails the
    // check. The switches have to be off in the saved settings as well as on the controller.
    EXPECT_EQ(PlayerPrefs::GetInt(SavedData::kAutoShoot, 1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt(SavedData::kAutoAimAssist, 1), 0);
    EXPECT_FALSE(Active("Canvas/HUD/AutoFire"));

    std::vector<std::string> army, held;
    for (auto& p : c->ArmyPrefabs) army.push_back(p.name);
    for (auto& p : c->Enemies) held.push_back(p.name);
    // Compares names in order. The drawn squad is not the army here, so a controller that had
    // filled Enemies from the faction would hold that squad's list.
    EXPECT_EQ(held, army) << "the sniper post has its own enemies: the faction's are not chosen";

    // The player's own start takes the sniper rifle; the stick moves nothing.
    const engine::Vector3 post = body->transform()->position();
    // Pushes the stick sideways and forward together, so that both frozen axes are put to the
    // test.
    body->GetComponent<player::PlayerController>()->moveInput = {0.5f, 0, 1};
    // Runs 30 frames past the squad display, by which time a delayed hand-over would have taken
    // place.
    w.Step(Frames(c->SquadDisplayTime) + 30);
    EXPECT_EQ(c->playerWeapons->currentWeapon, player::kSniperSlot);
    EXPECT_FLOAT_EQ(body->transform()->position().x, post.x);
    EXPECT_FLOAT_EQ(body->transform()->position().z, post.z);
    // No hand-over follows: the fire controls keep their authored state, the cut-scene stays off.
    EXPECT_FALSE(c->IsInvoking("ResetCamera"));
    EXPECT_FALSE(Active("CutScene"));
    EXPECT_TRUE(Active("Canvas/HUD/ShootingControls"));
    EXPECT_EQ(c->gameMusic->clip.name, c->inGameMusic[1].name);
}

TEST_F(MapSceneTest, ASniperLevelReloadedMidMissionStillReturnsToTheModeItInterrupted) {
    // Map 2, level 10 in Companion is a sniper level, so the load stores Companion in ModeSniper
    // and switches the current mode to Sniper.
    Mission(GameMode::Companion, 2, 10);
    ASSERT_EQ(PlaySelection::Get().currentGameMode, GameMode::Sniper);
    // Restart from the pause panel reloads the scene with the selection as it is.
    engine::SceneManager::LoadScene("MapOne");
    // On this load the controller wakes with Sniper already selected. Had it saved the current
    // mode a second time, ModeSniper would now be Sniper and the way back to Companion lost.
    EXPECT_EQ(PlaySelection::Get().currentGameMode, GameMode::Sniper);
    EXPECT_EQ(PlaySelection::Get().ModeSniper, GameMode::Companion);
}

// ---- loadouts

TEST_F(MapSceneTest, KnifeAndGrenadeMissionOffersOnlyTheKnifeAndTheGrenadeAndNoControllerMusic) {
    InstalledGame();
    game::GameManager* c = Mission(GameMode::Grenade, 0, 7);
    ASSERT_NE(c, nullptr);
    player::WeaponInventory& inv = *c->playerWeapons;
    // Compared before the first step, so this is the loadout the controller gives at wake, ahead
    // of the player's own start.
    EXPECT_EQ(OwnedSlots(inv), (std::set<int>{player::kKnifeSlot, player::kGrenadeSlot}));
    EXPECT_FALSE(inv.weapon(player::kGrenadeRespawnSlot)->selectable);
    EXPECT_EQ(inv.backupWeapon, player::kKnifeSlot);

    w.Step();  // the player's start takes the grenade
    EXPECT_EQ(inv.currentWeapon, player::kGrenadeSlot);
    // Repeated after the step, because the player's start runs over the same inventory and must
    // not add a weapon.
    EXPECT_EQ(OwnedSlots(inv), (std::set<int>{player::kKnifeSlot, player::kGrenadeSlot}));
    // Two switches go from the grenade to the knife and back to the grenade, which shows that the
    // cycle holds these two weapons and passes over the slots that are not owned.
    ASSERT_TRUE(inv.SelectNextWeapon());
    EXPECT_EQ(inv.currentWeapon, player::kKnifeSlot);
    ASSERT_TRUE(inv.SelectNextWeapon());
    EXPECT_EQ(inv.currentWeapon, player::kGrenadeSlot);

    // An empty history shows that nothing was played at any moment; isPlaying alone would miss a
    // clip that was started and stopped.
    EXPECT_TRUE(c->gameMusic->history().empty());
    EXPECT_FALSE(c->gameMusic->isPlaying());
    EXPECT_FALSE(c->autoShoot);
    EXPECT_FALSE(Active("Canvas/HUD/AutoFire"));
    EXPECT_TRUE(Active("Canvas/HUD/CountPanel"));
    EXPECT_TRUE(Active("Canvas/HUD/LevelPanel"));

    // One start pickup, on one of the player's spawn points.
    auto pickups = engine::FindObjectsOfType<engine::Transform>();
    std::vector<engine::Transform*> placed;
    for (auto* t : pickups)
        if (t->gameObject()->name() == "KnifeGrenadePickup") placed.push_back(t);
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_TRUE(std::any_of(c->playerSpawnPoint.begin(), c->playerSpawnPoint.end(),
                            [&](const engine::Ref<engine::Transform>& p) { return SamePlace(*placed[0], *p); }));
}

// No step is taken before the check, so the loadout must be in place by the end of the wake,
// before the player's start has run.
TEST_F(MapSceneTest, MinigunMissionOwnsOnlyTheMinigunAndItsPartnerAtWake) {
    game::GameManager* c = Mission(GameMode::MiniGun, 0, 7);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(OwnedSlots(*c->playerWeapons), (std::set<int>{player::kMinigunPartnerSlot, player::kMinigunSlot}));
}

// ---- the switches at start

struct SwitchCase {
    GameMode mode;
    int map;
    int level;
    bool autoFire;  // false: both off and the auto-fire toggle hidden
};

class StartSwitches : public MapSceneTest, public testing::WithParamInterface<SwitchCase> {};

TEST_P(StartSwitches, AutoFireOnAndAimAssistOffWhateverTheLastMissionLeft) {
    const SwitchCase c = GetParam();
    // Plants the opposite of what is expected, so the start has to overwrite it: a row expecting
    // auto-fire on begins with 0 saved and must end with 1.
    PlayerPrefs::SetInt(SavedData::kAutoShoot, c.autoFire ? 0 : 1);
    PlayerPrefs::SetInt(SavedData::kAutoAimAssist, 1);
    game::GameManager* gmc = Mission(c.mode, c.map, c.level);
    ASSERT_NE(gmc, nullptr);

    EXPECT_EQ(gmc->autoShoot, c.autoFire);
    // The fallback of -1 matches neither outcome and so tells a missing key from a stored 0 or 1.
    EXPECT_EQ(PlayerPrefs::GetInt(SavedData::kAutoShoot, -1), c.autoFire ? 1 : 0);
    EXPECT_EQ(Active("Canvas/HUD/AutoFire"), c.autoFire);
    if (c.autoFire) {
        EXPECT_TRUE(gmc->autoFireBtn->isOn());
    }
    EXPECT_FALSE(gmc->autoAimAssist);
    EXPECT_EQ(PlayerPrefs::GetInt(SavedData::kAutoAimAssist, -1), 0);
    EXPECT_FALSE(gmc->autoaimAssist->isOn());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

// The team deathmatch row is on map 2, level 5, which would be a sniper level in another mode;
// auto-fire stays on because the sniper rule leaves that mode out.
INSTANTIATE_TEST_SUITE_P(Modes, StartSwitches,
                         testing::Values(SwitchCase{GameMode::LevelBased, 0, 7, true},
                                         SwitchCase{GameMode::BombDiffuse, 3, 2, true},
                                         SwitchCase{GameMode::Companion, 1, 3, true},
                                         SwitchCase{GameMode::TimeTrial, 2, 8, true},
                                         SwitchCase{GameMode::MiniGun, 0, 7, true},
                                         SwitchCase{GameMode::TDM, 2, 5, true},
                                         SwitchCase{GameMode::Grenade, 0, 7, false},
                                         SwitchCase{GameMode::LevelBased, 1, 5, false}));  // sniper

TEST_F(MapSceneTest, TheInMissionTogglesSwitchAndEndTheFrozenHint) {
    game::GameManager* c = Mission(GameMode::LevelBased, 0, 7);
    ASSERT_NE(c, nullptr);
    // The auto-fire hint freezes the game until the toggle is used.
    c->UIBlockerForAutoShoot->SetActive(true);
    c->autoShootpointer->SetActive(true);
    // A time scale of 0 completes the frozen state; with the blocker and the pointer it makes
    // three things the press has to undo.
    engine::Time::SetTimeScale(0);

    // Auto-fire starts on in this mission, so the first press turns it off. The checks follow
    // without a step, so the press itself has to do the work.
    c->autoFireBtn->Press();
    EXPECT_FALSE(c->autoShoot);
    EXPECT_EQ(PlayerPrefs::GetInt(SavedData::kAutoShoot, -1), 0);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(c->UIBlockerForAutoShoot->activeSelf());
    EXPECT_FALSE(c->autoShootpointer->activeSelf());

    c->autoaimAssist->Press();
    EXPECT_TRUE(c->autoAimAssist);
    EXPECT_EQ(PlayerPrefs::GetInt(SavedData::kAutoAimAssist, -1), 1);
}

// ---- medkits

struct MedkitCase {
    GameMode mode;
    int saved;
    int expected;
};

class StartMedkits : public MapSceneTest, public testing::WithParamInterface<MedkitCase> {};

TEST_P(StartMedkits, SavedMedkitsPlusTwoOutsideTeamDeathmatch) {
    const MedkitCase c = GetParam();
    PlayerPrefs::SetInt(SavedData::kMedKitCount, c.saved);
    game::GameManager* gmc = Mission(c.mode, c.mode == GameMode::TDM ? 2 : 0, 7);
    ASSERT_NE(gmc, nullptr);
    EXPECT_EQ(gmc->medKitsLeft, c.expected);
    if (c.mode != GameMode::TDM) {
        EXPECT_EQ(gmc->medkitCountText->text, std::to_string(c.expected));
    }
    EXPECT_EQ(PlayerPrefs::GetInt(SavedData::kMedKitCount), c.saved) << "the saved count is only spent by use";
}

// The row with 0 saved must still start with 2, so the bonus does not depend on owning medkits;
// the deathmatch row must ignore the 3 saved.
INSTANTIATE_TEST_SUITE_P(Modes, StartMedkits,
                         testing::Values(MedkitCase{GameMode::LevelBased, 3, 5}, MedkitCase{GameMode::TimeTrial, 0, 2},
                                         MedkitCase{GameMode::Grenade, 3, 5}, MedkitCase{GameMode::TDM, 3, 0}));

// ---- the mode setups

struct SetupCase {
    GameMode mode;
    bool levelPanel;
};

class MissionSetup : public MapSceneTest, public testing::WithParamInterface<SetupCase> {};

TEST_P(MissionSetup, MissionMusicHudPanelsAndARandomSpawnPoint) {
    InstalledGame();
    const SetupCase c = GetParam();
    game::GameManager* gmc = Mission(c.mode, 0, 7);
    ASSERT_NE(gmc, nullptr);
    EXPECT_TRUE(gmc->gameMusic->isPlaying());
    EXPECT_EQ(gmc->gameMusic->clip.name, gmc->inGameMusic[1].name);
    EXPECT_TRUE(gmc->gameMusic->loop);
    EXPECT_TRUE(Active("Canvas/HUD/CountPanel"));
    EXPECT_EQ(Active("Canvas/HUD/LevelPanel"), c.levelPanel);
    EXPECT_FALSE(gmc->isTdm);
    EXPECT_FALSE(Active("TDM_Objectl"));

    // The range is asserted before the number is used as an index: a negative value cast to size_t
    // would become a huge index.
    ASSERT_GE(gmc->spawnPointNum, 0);
    ASSERT_LT(size_t(gmc->spawnPointNum), gmc->playerSpawnPoint.size());
    engine::GameObject* body = Find("PlayerRig/Player");
    EXPECT_TRUE(body->activeInHierarchy());
    // The player must stand on the very point that spawnPointNum records, not just on one of the
    // list, so the number and the placement cannot drift apart.
    EXPECT_TRUE(SamePlace(*body->transform(), *gmc->playerSpawnPoint[size_t(gmc->spawnPointNum)]));

    w.Step();  // the scene's music starts with the controller's start
    auto* sound = game::SoundManager::instance.get();
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->GameMusic->clip.name, sound->GamePlaySound.name);
    EXPECT_FLOAT_EQ(sound->GameMusic->volume, 0.4f);
}

// The mode's name becomes the test's name, which GoogleTest requires to be unique, so a mode can
// appear once. Grenade, sniper and team deathmatch missions have tests of their own above and
// below.
INSTANTIATE_TEST_SUITE_P(Modes, MissionSetup,
                         testing::Values(SetupCase{GameMode::LevelBased, false}, SetupCase{GameMode::BombDiffuse, false},
                                         SetupCase{GameMode::TimeTrial, false}, SetupCase{GameMode::Companion, false},
                                         SetupCase{GameMode::MiniGun, true}),
                         [](const auto& info) { return game::ToString(info.param.mode); });

TEST_F(MapSceneTest, WithMusicSwitchedOffTheControllersMusicIsSilentToo) {
    InstalledGame(/*music=*/0);
    game::GameManager* c = Mission(GameMode::LevelBased, 0, 7);
    ASSERT_NE(c, nullptr);
    // Music off means volume 0 and not a stopped source: the clip keeps playing unheard, so
    // isPlaying says nothing about the setting.
    EXPECT_TRUE(c->gameMusic->isPlaying());
    EXPECT_EQ(c->gameMusic->volume, 0.0f);
    w.Step();
    EXPECT_EQ(game::SoundManager::instance->GameMusic->volume, 0.0f);
}

TEST_F(MapSceneTest, TeamDeathmatchSetup) {
    InstalledGame();
    // This static is set before the load, because the controller takes it over into totalScore as
    // the mission comes up.
    game::MainMenuManager::tdmPoints = 120;
    game::GameManager* c = Mission(GameMode::TDM, 2, 3);
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->isTdm);
    EXPECT_TRUE(c->starterTimeRunning);
    EXPECT_EQ(c->totalScore, 120);
    EXPECT_EQ(c->missionTimeSeconds, 240.0f);
    EXPECT_EQ(c->medKitsLeft, 0);
    EXPECT_TRUE(Active("TDM_Objectl"));
    EXPECT_TRUE(Active("Canvas/HUD/TDMScore"));
    EXPECT_EQ(c->playerPointsText->text, "0");
    EXPECT_EQ(c->enemyPointsText->text, "0");
    EXPECT_FLOAT_EQ(c->healthSlider->fillAmount(), 1.0f);

    EXPECT_EQ(c->gameMusic->clip.name, c->inGameMusic[0].name);
    EXPECT_TRUE(c->gameMusic->isPlaying());
    auto* sound = game::SoundManager::instance.get();
    ASSERT_FALSE(sound->ShoutSource->history().empty());
    EXPECT_EQ(sound->ShoutSource->history().back().clip, sound->TDM_StartVO.name);

    const auto& events = analytics::AnalyticsService::Get().held();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].status, analytics::ProgressionStatus::Start);
    EXPECT_EQ(events[0].text, "TDM Mode Start");

    engine::GameObject* body = Find("PlayerRig/Player");
    EXPECT_TRUE(body->activeInHierarchy());
    const auto& points = c->currentSpawnPoints->spawnPoints;
    EXPECT_TRUE(std::any_of(points.begin(), points.end(), [&](const engine::Ref<engine::Transform>& p) {
        return SamePlace(*body->transform(), *p);
    })) << "placed at a deathmatch spawn point";

    w.Step();
    // The sound manager's own music follows one step later, with its start, and is the deathmatch
    // track in place of GamePlaySound.
    EXPECT_EQ(sound->GameMusic->clip.name, sound->TDMSound.name);
}

// ---- what wake, enable and start leave behind

TEST_F(MapSceneTest, MissionTitleNamesTheChapterAndTheLevel) {
    // The map index counts from 0 and the chapter from 1: index 1 reads CHAPTER 2, index 3 reads
    // CHAPTER 4. The level is shown as it is.
    ASSERT_NE(Mission(GameMode::LevelBased, 1, 7), nullptr);
    EXPECT_EQ(gm()->MissionLevelText->text, "CHAPTER 2 - 7");
    ASSERT_NE(Mission(GameMode::TimeTrial, 3, 12), nullptr);
    EXPECT_EQ(gm()->MissionLevelText->text, "CHAPTER 4 - 12");
}

TEST_F(MapSceneTest, TwentyDamageNumbersArePooledHiddenOnceAtStart) {
    game::GameManager* c = Mission(GameMode::LevelBased, 0, 7);
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->DamageTextParent->children().empty()) << "made at start, not at wake";
    // Three steps instead of one: a pool filled on every frame would hold 60 by now, not 20.
    w.Step(3);
    const auto& pool = c->DamageTextParent->children();
    ASSERT_EQ(pool.size(), 20u);
    for (engine::GameObject* number : pool) {
        EXPECT_EQ(number->name(), "DamageText");
        EXPECT_FALSE(number->activeSelf());
        EXPECT_NE(number->GetComponent<engine::Text>(), nullptr);
    }
}

TEST_F(MapSceneTest, TheRagdollAndItsCameraAreMadeHiddenWithTheCameraAtTheRoot) {
    game::GameManager* c = Mission(GameMode::TDM, 0, 1);
    ASSERT_NE(c, nullptr);
    ASSERT_NE(c->PlayerRagdoll.get(), nullptr);
    ASSERT_NE(c->RagdollCamera.get(), nullptr);
    EXPECT_EQ(c->PlayerRagdoll->name(), "PlayerRagdoll");
    EXPECT_EQ(c->RagdollCamera->name(), "RagdollCamera");
    EXPECT_FALSE(c->PlayerRagdoll->activeSelf());
    EXPECT_FALSE(c->RagdollCamera->activeSelf());
    // Inactive parents hide their children, so a camera kept under the ragdoll would go dark with
    // it. At the root it can be switched on its own.
    EXPECT_EQ(c->RagdollCamera->parent(), nullptr);
    EXPECT_EQ(c->PlayerRagdoll->transform()->Find("RagdollCamera"), nullptr);
}

// The sky is the drawn environment's from the start. Its weather effect comes with
// the hand-over at the intro's end; a level handed over at once keeps effect 0.
struct WeatherCase {
    const char* name;
    int level;
    bool intro;  // the level has an intro that hands over after the squad display
};

class EnvironmentDraw : public MapSceneTest, public testing::WithParamInterface<WeatherCase> {};

TEST_P(EnvironmentDraw, SetsTheSkyAndTheWeatherOfTheDrawnEnvironment) {
    const WeatherCase& wc = GetParam();
    // A seed drawing an environment other than 0, so the two effects differ.
    game::GameManager* c = FirstSeedWhere([&] { return Mission(GameMode::LevelBased, 0, wc.level); },
                                          [](const game::GameManager& gm) { return gm.EnvironmentNum != 0; });
    ASSERT_NE(c, nullptr);
    ASSERT_NE(c->EnvironmentNum, 0);
    const size_t drawn = size_t(c->EnvironmentNum);
    EXPECT_EQ(engine::RenderSettings::skybox(), c->SkyboxMaterials[drawn]);
    if (wc.intro) {
        w.Step(Frames(c->SquadDisplayTime));
        // Goes through the whole list, so exactly one effect may be on: with environment 2 drawn,
        // effect 2 is active and 0, 1 and the rest are not.
        for (size_t i = 0; i < c->RainSnowEffects.size(); ++i)
            EXPECT_EQ(c->RainSnowEffects[i]->activeSelf(), i == drawn) << "effect " << i;
    } else {
        EXPECT_TRUE(c->RainSnowEffects[0]->activeSelf());
        EXPECT_FALSE(c->RainSnowEffects[drawn]->activeSelf());
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, EnvironmentDraw,
                         testing::Values(WeatherCase{"AfterTheIntroHandOver", 2, true},
                                         WeatherCase{"AtAnImmediateHandOver", 7, false}),
                         [](const testing::TestParamInfo<WeatherCase>& info) { return info.param.name; });

TEST_F(MapSceneTest, AReloadedMapScenesControllerBecomesTheInstance) {
    ASSERT_NE(Mission(GameMode::LevelBased, 0, 7), nullptr);
    // A Ref reads as null once its object is destroyed, so it can be tested after the scene
    // change, where a raw pointer would dangle.
    engine::Ref<game::GameManager> first = game::GameManager::instance;
    w.Step(2);
    engine::SceneManager::LoadScene("MapTwo");
    EXPECT_EQ(first.get(), nullptr) << "the old controller went with its scene";
    ASSERT_NE(gm(), nullptr);
    EXPECT_EQ(gm(), engine::FindObjectOfType<game::GameManager>());
    EXPECT_EQ(gm()->gameObject()->parent(), nullptr);
}

}  // namespace
