// A process reset leaves nothing of a menu or a mission behind. This suite links
// the game the way the program does, so a reset the linker leaves out (one
// registered from an object file nothing else names) fails here.
#include <gtest/gtest.h>

#include <memory>

#include "MainMenuFixture.h"
#include "MapSceneFixture.h"
#include "game/controls/returnBoolean.h"
#include "game/economy/StorePanelManager.h"
#include "game/frontend/EnableGame.h"
#include "game/frontend/MainMenuManager.h"
#include "game/frontend/ProfileArmoryHandler.h"
#include "game/mission/GameManager.h"
#include "game/mission/SoundManager.h"
#include "game/mission/ZombieSpawner.h"
#include "game/services/AdsManager.h"
#include "game/services/GPGSIds.h"
#include "game/services/GPGSManager.h"
#include "game/services/PopUpManager.h"
#include "game/services/ServiceSettings.h"
#include "game/services/SessionLenthCalculator.h"
#include "game/state/DataMemo.h"
#include "game/tdm/SpawnManager.h"
#include "packages/ads/AdService.h"
#include "packages/analytics/AnalyticsService.h"
#include "packages/gameservices/PlayServices.h"

namespace {

using game::GameMode;

// The services as a fresh process has them: nothing initialised, nothing sent or shown.
void ExpectFreshServices() {
    // These are expectations rather than assertions, so one stale service doesn't hide the state
    // of the others. Each Get() is called anew, after the caller's reset.
    EXPECT_FALSE(analytics::AnalyticsService::Get().isInitialized());
    EXPECT_TRUE(analytics::AnalyticsService::Get().sent().empty());
    EXPECT_FALSE(ads::AdService::Get().isInitialized());
    EXPECT_TRUE(ads::AdService::Get().shown().empty());
    EXPECT_FALSE(gameservices::PlayServices::Get().isInitialized());
    EXPECT_FALSE(gameservices::PlayServices::Get().isAuthenticated());
}

// Every instance is asserted to be set before the reset. Without that, the checks after it would
// pass just as well in a menu that never made them.
TEST(ProcessReset, TheMenusInstancesAndServicesGo) {
    testsupport::MainMenuWorld menu;
    menu.Start();
    // The ads come up some time after the start, so frames are stepped until they do, up to the
    // limit of 10. A reset before that would have no initialised ad service to clear.
    ASSERT_TRUE(menu.StepUntil([] { return ads::AdService::Get().isInitialized(); }, 10)) << "the menu starts the ads";
    ASSERT_TRUE(game::MainMenuManager::instance);
    ASSERT_TRUE(game::ProfileArmoryHandler::instance);
    ASSERT_TRUE(game::SoundManager::instance);
    ASSERT_TRUE(game::AdsManager::instance);
    ASSERT_TRUE(game::GPGSManager::instance);
    ASSERT_TRUE(game::StorePanelManager::instance);
    ASSERT_TRUE(game::PopUpManager::instance);
    ASSERT_TRUE(gameservices::PlayServices::Get().isAuthenticated()) << "the menu signs in";
    ASSERT_FALSE(analytics::AnalyticsService::Get().sent().empty());
    ASSERT_TRUE(analytics::AnalyticsService::Get().isInitialized());

    game::ResetProcessState();  // the menu's objects still live: only the reset forgets them
    // The menu is still in scope here, so an empty instance can only come from the reset and not
    // from the owning object having been destroyed.
    EXPECT_FALSE(game::MainMenuManager::instance);
    EXPECT_FALSE(game::ProfileArmoryHandler::instance);
    EXPECT_FALSE(game::SoundManager::instance);
    EXPECT_FALSE(game::AdsManager::instance);
    EXPECT_FALSE(game::GPGSManager::instance);
    EXPECT_FALSE(game::StorePanelManager::instance);
    EXPECT_FALSE(game::PopUpManager::instance);
    ExpectFreshServices();
}

class ProcessResetMission : public maptest::MapSceneTest {};

// The mission is chosen to differ from what the reset must restore: LevelBased and level 3 go in,
// TDM and level 0 must come out. A reset that left the selection alone would fail on both.
TEST_F(ProcessResetMission, TheMissionsInstancesAndSelectionGo) {
    ASSERT_NE(Mission(GameMode::LevelBased, 0, 3), nullptr) << testing::PrintToString(Errors());
    ASSERT_TRUE(game::EnableGame::instance);
    ASSERT_TRUE(game::AdsManager::instance);
    ASSERT_TRUE(game::GPGSManager::instance);

    game::ResetProcessState();
    EXPECT_FALSE(game::GameManager::instance);
    EXPECT_FALSE(game::GPGSManager::instance);
    EXPECT_FALSE(game::EnableGame::instance);
    EXPECT_FALSE(game::AdsManager::instance);
    EXPECT_EQ(game::PlaySelection::Get().currentGameMode, GameMode::TDM);
    EXPECT_EQ(game::PlaySelection::Get().currentLevel, 0);
    ExpectFreshServices();
}

// A bare world with two hand-made objects is enough here, since adding each component already sets
// its instance. No scene has to be loaded for the spawners.
TEST(ProcessReset, TheSpawnersInstancesGo) {
    engine::World w;
    engine::GameObject::Create("Bots")->AddComponent<game::SpawnManager>();
    engine::GameObject::Create("Zombies")->AddComponent<game::ZombieSpawner>();
    ASSERT_TRUE(game::SpawnManager::instance);
    ASSERT_TRUE(game::ZombieSpawner::instance);
    game::ResetProcessState();
    EXPECT_FALSE(game::SpawnManager::instance);
    EXPECT_FALSE(game::ZombieSpawner::instance);
}

TEST(ProcessReset, ThePlayTimeCounterStartsFromZero) {
    testsupport::MainMenuWorld menu;
    menu.Start();
    menu.Seconds(1);
    // The bound sits a little under the one second that was run, so the exact number of frames
    // counted doesn't matter. It only has to prove that the counter had moved away from zero.
    ASSERT_GT(game::SessionLenthCalculator::sessionLegth, 0.9);
    game::ResetProcessState();
    // No frame runs between the reset and this check, so the value can be compared with exactly 0.
    EXPECT_EQ(game::SessionLenthCalculator::sessionLegth, 0);
}

// The flag is a static member that belongs to no world, so the test sets it directly and needs
// neither a scene nor an object.
TEST(ProcessReset, TheHeldAimControlFlagGoes) {
    game::returnBoolean::RayChek = true;
    game::ResetProcessState();
    EXPECT_FALSE(game::returnBoolean::RayChek);
}

TEST(ProcessReset, TheServiceSettingsAreReadAgain) {
    // Settings read by an earlier test in the same process may still be held. Dropping them first
    // makes the next Get() read through this world's data.
    game::ResetProcessState();
    engine::World w;
    w.SetData(std::make_unique<native::FileDataSource>(FPS_TEST_DATA_DIR));
    ASSERT_EQ(game::ServiceSettings::Get().packageIdentifier, "com.studio.fps");

    // Another build's settings: only a fresh read sees them.
    auto data = std::make_unique<engine::MemoryDataSource>();
    std::string file = *native::FileDataSource(FPS_TEST_DATA_DIR).Read("services.json");
    const std::string from = "\"com.studio.fps\"";
    // This has to stop the test: replace() with npos as its position throws std::out_of_range.
    ASSERT_NE(file.find(from), std::string::npos);
    file.replace(file.find(from), from.size(), "\"com.other.game\"");
    data->files["services.json"] = file;
    w.SetData(std::move(data));

    // The reset forgets the settings but leaves the world's data source in place, so the next
    // Get() reads the swapped file.
    game::ResetProcessState();
    EXPECT_EQ(game::ServiceSettings::Get().packageIdentifier, "com.other.game");
    // Drops the other build's identifier so that it can't reach a later test in this process.
    game::ResetProcessState();
}

TEST(ProcessReset, TheGamesServiceIdsAreReadAgain) {
    game::ResetProcessState();
    engine::World w;
    w.SetData(std::make_unique<native::FileDataSource>(FPS_TEST_DATA_DIR));
    // The id is taken from the shipped file instead of being written here, so the test still holds
    // when the file's ids change. This call also fills the cache that the later checks rely on.
    const std::string shipped = game::GPGSIds::leaderboard_headshots();

    auto data = std::make_unique<engine::MemoryDataSource>();
    std::string file = *native::FileDataSource(FPS_TEST_DATA_DIR).Read(game::GPGSIds::kFile);
    // The quotes make the search match a whole JSON string, not an id that merely begins or ends
    // with the same characters.
    const std::string from = "\"" + shipped + "\"";
    ASSERT_NE(file.find(from), std::string::npos);
    file.replace(file.find(from), from.size(), "\"other.board\"");
    data->files[game::GPGSIds::kFile] = file;
    w.SetData(std::move(data));

    // The data is already swapped, yet the old id must still come back. This shows that the reset,
    // and not the new data source, causes the change checked below.
    EXPECT_EQ(game::GPGSIds::leaderboard_headshots(), shipped) << "kept for the process";
    game::ResetProcessState();
    EXPECT_EQ(game::GPGSIds::leaderboard_headshots(), "other.board");
    game::ResetProcessState();
}

// The file and its data source stay the same throughout, so the two results can differ only if the
// file was parsed again. The equal pair before the reset shows that repeated loads otherwise share
// one result.
TEST(ProcessReset, TheParsedDataFilesGo) {
    game::ResetProcessState();
    engine::World w;
    w.SetData(std::make_unique<native::FileDataSource>(FPS_TEST_DATA_DIR));
    const auto kept = game::LoadDataMemo("props.json");
    ASSERT_EQ(game::LoadDataMemo("props.json"), kept);
    game::ResetProcessState();
    EXPECT_NE(game::LoadDataMemo("props.json"), kept) << "parsed anew after the reset";
    game::ResetProcessState();
}

}  // namespace
