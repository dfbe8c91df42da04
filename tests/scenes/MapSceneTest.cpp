// The four map scenes as built: they come up clean in every mode, their static
// world and point groups are the map's data in file order, the start-up
// object's references reach the controller, the roster is found or made, and
// the squad shown in the intro is the faction the controller fights with.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "game/frontend/SquadSelection.h"
#include "game/mission/HeliPointHolder.h"
#include "game/mission/LevelController.h"
#include "game/mission/PlayerSpawnPoints.h"
#include "game/tdm/TDMPlayersHandlerScript.h"
#include "game/frontend/MenuData.h"
#include "scenes/MapBoxVolume.h"
#include "scenes/MapTemplates.h"
#include "scenes/MapSceneFixture.h"

namespace {

using game::GameMode;
using maptest::MapSceneTest;

// ---- every map, every mode: a normal start logs no error line

class MapStartsClean : public MapSceneTest, public testing::WithParamInterface<std::tuple<int, GameMode, int>> {};

// Mission only loads the scene and runs no frame, so all the start-up frames are stepped here. A
// display time of 3 s at 60 frames a second makes 180 frames, and the 5 added ones let the
// hand-over finish before the checks.
TEST_P(MapStartsClean, ThroughTheIntroHandOver) {
    auto [map, mode, level] = GetParam();
    game::GameManager* controller = Mission(mode, map, level);
    ASSERT_NE(controller, nullptr) << "no controller woke; errors: " << testing::PrintToString(Errors());
    w.Step(Frames(controller->SquadDisplayTime) + 5);
    // The log is not cleared after the load, so errors raised while the scene was being built
    // count as well as those of the frames.
    EXPECT_EQ(w.log().Count(engine::LogLevel::Error), 0) << testing::PrintToString(Errors());
    EXPECT_TRUE(Active("PlayerRig/Player")) << "the setup places and shows the player";
    EXPECT_TRUE(Active("Canvas/HUD/ShootingControls")) << "handed over, or kept as authored at the sniper post";
}

// Puts all three parameters in the name, because test names must be unique within a suite and a
// failure should tell which start broke.
std::string StartName(const testing::TestParamInfo<std::tuple<int, GameMode, int>>& info) {
    auto [map, mode, level] = info.param;
    return "Map" + std::to_string(map) + "_" + game::ToString(mode) + "_Level" + std::to_string(level);
}

// Four maps, seven modes and three levels make 84 starts. Select turns sniperOn on for levels
// divisible by 5 outside TDM, so 10 does it in six of the modes, while 2 and 7 never do.
INSTANTIATE_TEST_SUITE_P(EveryMapAndMode, MapStartsClean,
                         testing::Combine(testing::Values(0, 1, 2, 3),
                                          testing::Values(GameMode::TDM, GameMode::LevelBased, GameMode::BombDiffuse,
                                                          GameMode::Grenade, GameMode::MiniGun, GameMode::Companion,
                                                          GameMode::TimeTrial),
                                          // an intro level, a hand-over at once, a sniper level on maps 1 and 2
                                          testing::Values(2, 7, 10)),
                         StartName);

// ---- the scene is the map's data

class MapSceneLayout : public MapSceneTest, public testing::WithParamInterface<std::string> {};

TEST_P(MapSceneLayout, StaticBoxesAreRecordedUnderTheStaticDressing) {
    // The data is read again here, apart from the scene's own build, and serves as the expected
    // result.
    const scenes::MapData m = scenes::LoadMapData(GetParam());
    // Map 0 stays selected whichever scene is loaded, so what is compared has to come from the
    // scene's own data and not from the selection. Level 7 is no multiple of 5, which keeps
    // sniperOn off.
    Select(GameMode::LevelBased, 0, 7);
    engine::SceneManager::LoadScene(GetParam());
    ASSERT_TRUE(Active("game_Static")) << "EnableGame shows the dressing when it wakes";
    // The loop below looks up only the names the data lists, so an additional child would go
    // unnoticed without this count.
    ASSERT_EQ(Find("game_Static")->children().size(), m.staticBoxes.size());
    for (const scenes::StaticBox& box : m.staticBoxes) {
        engine::GameObject* obj = Find("game_Static/" + box.name);
        ASSERT_NE(obj, nullptr) << box.name;
        auto* volume = obj->GetComponent<scenes::BoxVolume>();
        ASSERT_NE(volume, nullptr) << box.name;
        EXPECT_EQ(volume->center, box.center) << box.name;
        EXPECT_EQ(volume->size, box.size) << box.name;
        // The centre is held twice, by the volume and by the transform, and the two must agree for
        // code that reads either one.
        EXPECT_EQ(obj->transform()->position(), box.center) << box.name;
        EXPECT_EQ(obj->tag(), box.tag) << box.name;
        EXPECT_EQ(obj->layer(), box.layer) << box.name;
    }
}

// The controller gathers each group as the children of its holder, in child
// order, so the file's order is the order spawners index.
TEST_P(MapSceneLayout, ControllerGathersEveryPointGroupInFileOrder) {
    const scenes::MapData m = scenes::LoadMapData(GetParam());
    Select(GameMode::LevelBased, 0, 7);
    engine::SceneManager::LoadScene(GetParam());
    game::GameManager* c = gm();
    ASSERT_NE(c, nullptr);

    // The ASSERT leaves only this lambda, not the test: a group of the wrong size is reported and
    // skipped, and the following groups are still compared. It also keeps the loop from indexing
    // past the shorter list.
    auto same = [](const std::vector<engine::Ref<engine::Transform>>& got, const std::vector<scenes::PointData>& want,
                   const char* group) {
        ASSERT_EQ(got.size(), want.size()) << group;
        for (size_t i = 0; i < want.size(); ++i) {
            EXPECT_EQ(got[i]->position(), want[i].position) << group << "[" << i << "]";
            // Compares the rotations by the angle between them, because different Euler triples
            // can describe the same rotation and the conversion rounds.
            EXPECT_LT(engine::Quaternion::Angle(got[i]->rotation(), engine::Quaternion::Euler(want[i].euler)), 0.1f)
                << group << "[" << i << "]";
        }
    };
    same(c->playerSpawnPoint, m.PlayerSpawnPoint, "playerSpawnPoint");
    same(c->spawnPoints, m.TDM_PlayerSpawnPoints.spawnPoints, "spawnPoints");
    ASSERT_NE(c->currentSpawnPoints.get(), nullptr);
    same(c->currentSpawnPoints->spawnPoints, m.TDM_PlayerSpawnPoints.spawnPoints, "currentSpawnPoints");
    same(c->companionSpawnpoint, m.CompanionSpawnPoint, "companionSpawnpoint");
    same(c->enemySpawnPoints, m.EnemySpawnPont, "enemySpawnPoints");
    same(c->S_EnemiesSpawnPoints, m.sniperEnemiesPos, "S_EnemiesSpawnPoints");
    // Wraps the single point in a list on both sides so that the same helper serves.
    same({c->sniperSpawn}, {m.sniperSpawn}, "sniperSpawn");
    std::vector<scenes::PointData> heliPoints;
    // Takes only the start points; the paths and loop flags have their own test below.
    for (const auto& h : m.HeliSpawnPoints) heliPoints.push_back(h.point);
    same(c->HeliSpawnPoints, heliPoints, "HeliSpawnPoints");

    // Bomb points are held as game objects, not transforms, so they need a helper of their own. It
    // also wants each one hidden, as no frame has run since the load.
    auto bombs = [](const std::vector<engine::Ref<engine::GameObject>>& got, const std::vector<scenes::PointData>& want,
                    const char* group) {
        ASSERT_EQ(got.size(), want.size()) << group;
        for (size_t i = 0; i < want.size(); ++i) {
            EXPECT_EQ(got[i]->transform()->position(), want[i].position) << group << "[" << i << "]";
            EXPECT_FALSE(got[i]->activeSelf()) << group << "[" << i << "]: only the data step shows a bomb";
        }
    };
    bombs(c->bombPointsOne, m.BombArray1, "bombPointsOne");
    bombs(c->bombPointsTwo, m.BombArray2, "bombPointsTwo");
    // The name is matched letter for letter, final "l" included, so renaming the object in the
    // scene breaks this check.
    EXPECT_EQ(c->tdmObject->name(), "TDM_Objectl");
    EXPECT_EQ(c->tdmObject->parent(), nullptr);
    EXPECT_EQ(c->SquadDisplayTime, m.SquadDisplayTime);
    // A map may leave these two times out, and the controller must then hold 300 and 3 seconds.
    // Changing its defaults means changing them here too.
    EXPECT_EQ(c->missionTimeSeconds, m.missionTimeSeconds.value_or(300.0f));
    EXPECT_EQ(c->startTimerSeconds, m.startTimerSeconds.value_or(3.0f));
}

TEST_P(MapSceneLayout, HelicopterPointsHoldTheirPaths) {
    const scenes::MapData m = scenes::LoadMapData(GetParam());
    Select(GameMode::LevelBased, 0, 7);
    engine::SceneManager::LoadScene(GetParam());
    ASSERT_NE(gm(), nullptr);
    ASSERT_EQ(gm()->HeliSpawnPoints.size(), m.HeliSpawnPoints.size());
    for (size_t i = 0; i < m.HeliSpawnPoints.size(); ++i) {
        auto* holder = gm()->HeliSpawnPoints[i]->GetComponent<game::HeliPointHolder>();
        ASSERT_NE(holder, nullptr) << i;
        EXPECT_EQ(holder->Loop, m.HeliSpawnPoints[i].Loop) << i;
        // No frame has run yet, so no point may already have a helicopter assigned to it.
        EXPECT_EQ(holder->Heli.get(), nullptr) << i;
        // The path is the list of children under wayPoint, and their order is the order of the
        // file's waypoints. The size check guards the indexing by j.
        const auto& path = holder->wayPoint->children();
        ASSERT_EQ(path.size(), m.HeliSpawnPoints[i].wayPoint.size()) << i;
        for (size_t j = 0; j < path.size(); ++j)
            EXPECT_LT(engine::Vector3::Distance(path[j]->transform()->position(), m.HeliSpawnPoints[i].wayPoint[j].position),
                      1e-3f)
                << i << "/" << j;
    }
}

TEST_P(MapSceneLayout, LevelTableIsTheMapsAndTheMapPicturesFollowTheMapNumber) {
    const scenes::MapData m = scenes::LoadMapData(GetParam());
    // Map 1 is selected, not 0, so a controller that just took the first picture would fail. All
    // the scenes are loaded with this same number, which shows that the picture follows the
    // selection and not the scene.
    Select(GameMode::LevelBased, 1, 7);
    engine::SceneManager::LoadScene(GetParam());
    ASSERT_NE(gm(), nullptr);
    EXPECT_EQ(gm()->level->levelPoints, m.LevelEnemyCounts());
    ASSERT_EQ(gm()->MapSprites.size(), 4u);
    EXPECT_EQ(gm()->MissionImage->sprite, gm()->MapSprites[1]);
    // One sky per weather effect, in the map's order.
    ASSERT_EQ(gm()->RainSnowEffects.size(), m.RainSnowEffects.size());
    // Effects and skies are two separate lists paired by index, so reordering one without the
    // other gives an effect the wrong sky.
    for (size_t i = 0; i < m.RainSnowEffects.size(); ++i) {
        EXPECT_EQ(gm()->RainSnowEffects[i].get(), Find("Weather/" + m.RainSnowEffects[i]));
        EXPECT_EQ(gm()->SkyboxMaterials[i].name, m.SkyboxMaterials[i]);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryMap, MapSceneLayout, testing::ValuesIn(scenes::MapSceneNames()),
                         [](const auto& info) { return info.param; });

// ---- the roster

TEST_F(MapSceneTest, AMapLoadedWithoutTheMenuMakesItsOwnRosterAndSaysSo) {
    // Nothing is stepped in this test: the roster has to be made, linked and logged during the
    // load itself.
    Mission(GameMode::LevelBased, 0, 7);
    auto rosters = engine::FindObjectsOfType<game::TDMPlayersHandlerScript>();
    ASSERT_EQ(rosters.size(), 1u);
    EXPECT_EQ(gm()->playerStatsHolder.get(), rosters[0]);
    EXPECT_TRUE(w.log().Contains("no deathmatch roster came from the menu"));
    EXPECT_EQ(w.log().Count(engine::LogLevel::Error), 0) << testing::PrintToString(Errors());

    // Reloaded, the scene finds the roster it made, kept across the load.
    w.log().Clear();
    engine::SceneManager::LoadScene("MapTwo");
    // Still exactly one: a second roster here would mean that the load made another instead of
    // finding the one kept.
    EXPECT_EQ(engine::FindObjectsOfType<game::TDMPlayersHandlerScript>().size(), 1u);
    EXPECT_EQ(gm()->playerStatsHolder.get(), rosters[0]);
    // Means something only because the log was cleared before the second load; the line from the
    // first would still be there otherwise.
    EXPECT_FALSE(w.log().Contains("no deathmatch roster"));
}

TEST_F(MapSceneTest, TheMenusRosterIsUsedAndEveryEntryIsFreedForTheSpawners) {
    // Made before any map loads, standing in for the one the menu would bring. Bots 0 to 3 go to
    // team A and 4 to 7 to team B, so it needs at least eight of them.
    auto* roster = game::TDMPlayersHandlerScript::EnsureRoster(game::MenuData::Load());
    for (int i = 0; i < 4; ++i) {
        roster->TeamAPlayers.push_back(roster->BOTS[size_t(i)]);
        roster->TeamBPlayers.push_back(roster->BOTS[size_t(i + 4)]);
    }
    // Set to false beforehand so that the true found after the load can only be the load's doing.
    for (auto& bot : roster->BOTS) bot->isDead = false;

    Mission(GameMode::TDM, 2, 1);
    EXPECT_EQ(gm()->playerStatsHolder.get(), roster);
    EXPECT_FALSE(w.log().Contains("no deathmatch roster"));
    for (auto& entry : roster->TeamAPlayers) EXPECT_TRUE(entry->isDead) << entry->playerName;
    for (auto& entry : roster->TeamBPlayers) EXPECT_TRUE(entry->isDead) << entry->playerName;
}

// ---- the squad shown is the squad fought

TEST_F(MapSceneTest, TheFactionTheSquadDisplayDrawsIsTheOneWhoseSoldiersTheControllerHolds) {
    std::set<int> seen;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        // The seed has to be set before the load, because the load draws the faction. The same
        // world serves all twelve rounds, so each load must also replace the squad and soldiers of
        // the round before.
        engine::Random::InitState(seed);
        Mission(GameMode::LevelBased, 0, 2);
        // Read after the load, so it is the number just drawn; the display, the enemies and the
        // grenade soldier are all compared against it.
        const int faction = game::SquadSelection::SquadNumber;
        seen.insert(faction);
        const std::string squad = "SquadDisplay/" + scenes::FactionName(faction) + "Squad";
        EXPECT_TRUE(Active(squad)) << squad;
        std::vector<std::string> want, got;
        for (auto& p : scenes::SoldierTemplates(faction)) want.push_back(p.name);
        // Compares names in order, so the same soldiers in a different order also fail.
        for (auto& p : gm()->Enemies) got.push_back(p.name);
        EXPECT_EQ(got, want) << "seed " << seed;
        EXPECT_EQ(gm()->grenadeEnemy.name, scenes::GrenadeSoldierTemplates(faction)[0].name) << "seed " << seed;
    }
    // Without this the loop could pass by drawing one faction twelve times and never trying the
    // others.
    EXPECT_EQ(seen.size(), 3u) << "the seeds should have drawn every faction at least once";
}

// ---- from the menu, as the game goes

TEST_F(MapSceneTest, AMissionStartedFromTheMenuTakesItsRosterAndStartsClean) {
    // The fixture registers only the map scenes, so the menu has to be added before it can be
    // loaded.
    scenes::RegisterMainMenuScene();
    engine::PlayerPrefs::SetInt("FirstPlay", 1);
    engine::PlayerPrefs::SetInt("FirstTime", 1);
    engine::SceneManager::LoadScene("MainMenu");
    w.Step(2);
    // The test creates no roster and fills no team itself, so what is checked below comes from the
    // menu and the load. The pointer is kept across the load to show that the same object survives
    // it.
    auto* roster = engine::FindObjectOfType<game::TDMPlayersHandlerScript>();
    ASSERT_NE(roster, nullptr);

    Select(GameMode::TDM, 1, 4);
    // An asynchronous load moves on with the frames, so the world is stepped until it reports
    // done, and only then is the controller looked up.
    auto load = engine::SceneManager::LoadSceneAsync(maptest::SceneFor(GameMode::TDM, 1));
    while (!load->isDone) w.Step();
    ASSERT_NE(gm(), nullptr);
    // Before the count-down ends and the bots take their entries.
    w.Step(5);
    EXPECT_EQ(gm()->playerStatsHolder.get(), roster);
    EXPECT_EQ(roster->TeamAPlayers.size(), 4u);
    for (auto& entry : roster->TeamAPlayers) EXPECT_TRUE(entry->isDead);
    // With the 5 frames above this is the same span as in the clean start test, long enough to
    // pass the hand-over.
    w.Step(Frames(gm()->SquadDisplayTime));
    EXPECT_FALSE(w.log().Contains("no deathmatch roster"));
    // The log was never cleared, so this covers the menu's frames and the load as well as the
    // mission.
    EXPECT_EQ(w.log().Count(engine::LogLevel::Error), 0) << testing::PrintToString(Errors());
}

}  // namespace
