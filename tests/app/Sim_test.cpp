// fps sim end to end: the built binary starts in the menu, loads the mission and reports.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "FpsProcess.h"
#include <string>

namespace fs = std::filesystem;

namespace {

struct SimTest : ::testing::Test {
    apptest::TempDir scratch;
    const fs::path dir = scratch.path;

    apptest::FpsRun Sim(const std::string& args) {
        return apptest::RunFps("sim " + args + " --data-dir '" + (dir / "data").string() + "'");
    }
    nlohmann::json Json(const std::string& args) {
        apptest::FpsRun o = Sim(args + " --json");
        EXPECT_EQ(o.code, 0) << o.err;
        return nlohmann::json::parse(o.out);
    }
};

TEST_F(SimTest, ReportsWhatTheMapSceneDecided) {
    struct Case {
        const char* args;
        const char* scene;
        const char* mode;
        const char* modeSniper;
        bool sniperOn;
        int firstSlot;
        bool autoShoot;
        const char* title;
        float missionTime;
    };
    const Case cases[] = {
        {"--mode LevelBased --map 0 --level 7", "MapTwo", "LevelBased", "TDM", false, 2, true, "CHAPTER 1 - 7", 300},
        {"--mode LevelBased --map 1 --level 5", "MapThree", "Sniper", "LevelBased", true, 16, false, "CHAPTER 2 - 5", 300},
        {"--mode BombDiffuse --map 0 --level 5", "MapTwo", "BombDiffuse", "TDM", false, 2, true, "CHAPTER 1 - 5", 300},
        {"--mode Grenade --map 3 --level 2", "MapFour", "Grenade", "TDM", false, 14, false, "CHAPTER 4 - 2", 300},
        {"--mode TDM --map 2 --level 10", "MapTwo", "TDM", "TDM", false, 2, true, "CHAPTER 3 - 10", 240},
    };
    for (const Case& c : cases) {
        nlohmann::json j = Json(c.args);
        SCOPED_TRACE(c.args);
        EXPECT_EQ(j["scene"], c.scene);
        EXPECT_EQ(j["currentGameMode"], c.mode);
        EXPECT_EQ(j["ModeSniper"], c.modeSniper);
        EXPECT_EQ(j["sniperOn"], c.sniperOn);
        EXPECT_EQ(j["firstWeaponSlot"], c.firstSlot);
        EXPECT_EQ(j["autoShoot"], c.autoShoot);
        EXPECT_EQ(j["autoAimAssist"], false);
        EXPECT_EQ(j["MissionLevelText"], c.title);
        EXPECT_EQ(j["missionTimeSeconds"], c.missionTime);
        EXPECT_EQ(j["errors"], 0);
        for (const char* key : {"SquadNumber", "medKitsLeft", "musicClip", "musicVolume"})
            EXPECT_TRUE(j.contains(key)) << key;
    }
}

TEST_F(SimTest, TheKnifeAndGrenadeMissionHasNoMissionMusicFromTheController) {
    nlohmann::json j = Json("--mode Grenade --map 0 --level 7");
    EXPECT_EQ(j["musicClip"], "");
    nlohmann::json campaign = Json("--mode LevelBased --map 0 --level 7");
    EXPECT_NE(campaign["musicClip"], "");
}

TEST_F(SimTest, ARunCanOverrideTheAdFillAndReportsEveryAdShown) {
    // Long enough in the menu for the ad service to start up and the menu's banner to show.
    nlohmann::json filled = Json("--mode LevelBased --map 0 --level 7 --menu-frames 180 --ad-fill always");
    ASSERT_FALSE(filled["adsShown"].empty());
    EXPECT_EQ(filled["adsShown"][0]["kind"], "banner");
    nlohmann::json none = Json("--mode LevelBased --map 0 --level 7 --menu-frames 180 --ad-fill never");
    EXPECT_TRUE(none["adsShown"].empty());
}

TEST_F(SimTest, SameSeedSameGame) {
    nlohmann::json a = Json("--mode Companion --map 1 --level 3 --seed 9 --frames 30");
    fs::remove_all(dir / "data");
    nlohmann::json b = Json("--mode Companion --map 1 --level 3 --seed 9 --frames 30");
    EXPECT_EQ(a, b);
}

TEST_F(SimTest, TheSavedRecordCarriesIntoTheNextRun) {
    // The first run's menu start writes the first-run record; a second run reads it.
    Json("--mode LevelBased --map 0 --level 1");
    EXPECT_TRUE(fs::exists(dir / "data" / "record.db"));
    apptest::FpsRun show = apptest::RunFps("save show --json --data-dir '" + (dir / "data").string() + "'");
    ASSERT_EQ(show.code, 0) << show.err;
    nlohmann::json record = nlohmann::json::parse(show.out);
    EXPECT_EQ(record["entries"]["FirstTime"]["value"], 1);
    EXPECT_EQ(record["entries"]["Gun0"]["value"], 1);
    EXPECT_THAT(record["entries"]["PlayerName"]["value"].get<std::string>(), ::testing::StartsWith("Player_"));
}

TEST_F(SimTest, BadArgumentsAreRefusedWithExitTwoAndTheRecordUntouched) {
    const char* bad[] = {
        "--mode Sniper --map 1 --level 5", "--mode MiniGun --map 1 --level 1", "--mode Nope --map 0 --level 1",
        "--mode TDM --map 4 --level 1",    "--mode TDM --map -1 --level 1",    "--mode LevelBased --map 0 --level 0",
        "--mode LevelBased --map 2 --level 101", "--mode LevelBased --map 0",
        "--mode LevelBased --map 0 --level 1 --ad-fill sometimes", "--mode LevelBased --map 0 --level 1 --menu-frames 0",
    };
    for (const char* args : bad) {
        apptest::FpsRun o = Sim(args);
        EXPECT_EQ(o.code, 2) << args;
        EXPECT_FALSE(o.err.empty()) << args;
        EXPECT_FALSE(fs::exists(dir / "data" / "record.db")) << args;
    }
}

}  // namespace
