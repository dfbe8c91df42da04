// fps sim's main job: the autopilot playing whole missions, one or several in
// a row, their reports, and the refusals that leave the record as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "FpsProcess.h"
#include "SimInProcess.h"
#include "app/Cli.h"
#include "app/SimCommand.h"
#include "sim/SimMissionWatch.h"
#include "app/SimReport.h"
#include "engine/Engine.h"
#include "game/props/CoinPickup.h"
#include "game/state/GameMode.h"
#include "packages/player/Pickup.h"

namespace fs = std::filesystem;

namespace {

struct SimMain : ::testing::Test {
    apptest::TempDir scratch;
    const fs::path data = scratch.path / "data";

    apptest::FpsRun Sim(const std::string& args) {
        return apptest::RunFps("sim " + args + " --data-dir '" + data.string() + "'");
    }
    std::vector<nlohmann::json> Missions(const std::string& args) {
        apptest::FpsRun o = Sim(args + " --json");
        EXPECT_EQ(o.code, 0) << args << ": " << o.err;
        std::vector<nlohmann::json> out;
        std::istringstream lines(o.out);
        for (std::string line; std::getline(lines, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }
};

TEST_F(SimMain, ACampaignMissionIsPlayedToItsEndAndReportedWithItsKeys) {
    // No options at all: campaign, map 0, the highest open level of a fresh record.
    auto missions = Missions("");
    ASSERT_EQ(missions.size(), 1u);
    const nlohmann::json& m = missions[0];
    std::set<std::string> keys;
    for (const auto& [key, value] : m.items()) keys.insert(key);
    EXPECT_EQ(keys, (std::set<std::string>{"mode", "map", "level", "sniper", "outcome", "gameSeconds", "kills",
                                           "headshots", "medkitsUsed", "pickups", "coinsBefore", "coinsAfter",
                                           "rewardText", "opened", "adsShown", "achievements", "seed", "deaths",
                                           "menuPath", "menuFrames"}));
    EXPECT_EQ(m["mode"], "LevelBased");
    EXPECT_EQ(m["map"], 0);
    EXPECT_EQ(m["level"], 1);
    EXPECT_EQ(m["sniper"], false);
    EXPECT_EQ(m["outcome"], "won");
    EXPECT_GT(m["gameSeconds"].get<double>(), 10);
    EXPECT_GE(m["kills"].get<int>(), 1);
    EXPECT_LE(m["headshots"].get<int>(), m["kills"].get<int>());
    EXPECT_GT(m["coinsAfter"].get<int>(), m["coinsBefore"].get<int>());
    EXPECT_EQ(m["rewardText"], "5000 Coins Rewarded");  // the first win's reward
    EXPECT_EQ(m["opened"]["UnlockLevels00"], 1);
    EXPECT_EQ(m["opened"]["firstWin"], 1);
    EXPECT_EQ(m["pickups"].size(), 4u);
    EXPECT_EQ(m["seed"], 1);

    // The readable report of the same run says the same.
    fs::remove_all(data);
    apptest::FpsRun readable = Sim("");
    ASSERT_EQ(readable.code, 0) << readable.err;
    for (const char* line : {"mode             LevelBased\n", "level            1\n", "outcome          won\n",
                             "reward text      \"5000 Coins Rewarded\"\n"})
        EXPECT_NE(readable.out.find(line), std::string::npos) << line << "in\n" << readable.out;
}

TEST_F(SimMain, TheSameSeedPlaysTheSameMissionsByteForByteAndAnotherSeedAnother) {
    auto run = [this](int seed) {
        fs::remove_all(data);
        apptest::FpsRun o = Sim("--missions 2 --json --seed " + std::to_string(seed));
        EXPECT_EQ(o.code, 0) << o.err;
        return o.out;
    };
    const std::string a = run(5), b = run(5), c = run(6);
    EXPECT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST_F(SimMain, RefusalsLeaveTheRecordAsItWas) {
    // A record with campaign level 2 of map 0 open, nothing bought, no mode opened.
    ASSERT_EQ(Missions("").size(), 1u);
    const auto before = apptest::FolderBytes(data);
    ASSERT_FALSE(before.empty());
    const char* refused[] = {
        "--mode Nope",
        "--colour red",
        "--mode Sniper --map 1 --level 5",
        "--mode MiniGun",
        "--map 4",
        "--map -1",
        "--map 1",                      // not bought
        "--mode TDM --map 2",           // not bought, a deathmatch too
        "--mode BombDiffuse",           // not open
        "--mode Companion --level 1",   // not open
        "--level 3",                    // level 2 is the highest open one
        "--level 0",
        "--missions 0",
        "--max-seconds 0",
        "--exit later",
        "--skill godlike",
        "--offers maybe",
        "--level 1 --ad-fill sometimes",
        // The walk through the menu: 7600 coins after the first win, guns 0 and 1 owned.
        "--gun 8",                              // the list has guns 0 to 7
        "--gun -1",
        "--gun 2",                              // not owned, and no --buy
        "--gun 6 --buy",                        // 10000 coins
        "--map 2 --buy-map",                    // 10000 coins
        "--gun 4 --buy --map 1 --buy-map",      // 5000 each, 10000 together
        "--map 1 --buy-map --level 2",          // a bought map starts at level 1
        "--mode BombDiffuse --buy-map --map 1", // buying a map opens no mode
        "--buy",                                // buys nothing without --gun
        "--gun 1 --frames 5",                   // the scene check walks no menu
        "--gun 1 --report 2",
    };
    for (const char* args : refused) {
        apptest::FpsRun o = Sim(args);
        EXPECT_EQ(o.code, 2) << args << ": " << o.out;
        EXPECT_FALSE(o.err.empty()) << args << ": a message on standard error";
        EXPECT_TRUE(o.out.empty()) << args;
        EXPECT_EQ(apptest::FolderBytes(data), before) << args << ": the data folder changed";
    }
    // A fresh folder stays empty: not even the menu's first-run entries.
    const fs::path fresh = scratch.path / "fresh";
    fs::create_directories(fresh);
    for (const char* args : {"--map 1", "--mode Grenade", "--level 2", "--gun 2", "--gun 2 --buy", "--map 1 --buy-map"}) {
        apptest::FpsRun o = apptest::RunFps(std::string("sim ") + args + " --data-dir '" + fresh.string() + "'");
        EXPECT_EQ(o.code, 2) << args;
        EXPECT_TRUE(fs::is_empty(fresh)) << args;
    }
}

// In-process, through the command's own run, to see where each mission started.
struct SimMainRun : ::testing::Test {
    apptest::TempDir scratch;
    fps::app::Context ctx;
    void SetUp() override {
        ctx.dataDir = scratch.path;
        ctx.gameData = FPS_TEST_DATA_DIR;
    }
    struct Played {
        int code = -1;
        std::vector<nlohmann::json> missions;
        int menuStarts = 0;
    };
    Played Play(fps::app::SimOptions o) {
        o.play = true;
        fps::app::SimRun run(o, ctx);
        Played p;
        p.code = run.Start();
        if (p.code == 0) p.code = run.PlayMissions([&p](const nlohmann::json& m) { p.missions.push_back(m); });
        p.menuStarts = run.menuStarts();
        return p;
    }
};

TEST_F(SimMainRun, ExitsDecideWhereTheNextMissionStarts) {
    struct Case {
        const char* exit;
        bool wonBefore;  // a record past its first win
        std::vector<int> levels;
        int menuStarts;
    };
    const Case cases[] = {
        // Before the first win Next Level goes home; the menu starts the highest open level.
        {"next", false, {1, 2}, 2},
        // After it, Next Level loads the next level from the panel.
        {"next", true, {2, 3}, 1},
        {"restart", true, {2, 2}, 1},
        {"home", true, {2, 3}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exit + std::string(c.wonBefore ? " after the first win" : " before it"));
        ctx.dataDir = scratch.path / (std::string(c.exit) + (c.wonBefore ? "-won" : ""));
        fs::create_directories(ctx.dataDir);
        fps::app::SimOptions o;
        if (c.wonBefore) {
            ASSERT_EQ(Play(o).code, 0);
        }
        o.missions = 2;
        o.exit = c.exit;
        Played p = Play(o);
        ASSERT_EQ(p.code, 0);
        ASSERT_EQ(p.missions.size(), 2u);
        EXPECT_EQ(p.missions[0]["outcome"], "won");
        EXPECT_EQ(p.missions[0]["level"], c.levels[0]);
        EXPECT_EQ(p.missions[1]["level"], c.levels[1]);
        EXPECT_EQ(p.menuStarts, c.menuStarts);
        // A mission from the menu shows the walk that started it; one from the end panel none.
        EXPECT_FALSE(p.missions[0]["menuPath"].empty());
        EXPECT_EQ(p.missions[1]["menuPath"].empty(), c.menuStarts == 1);
        // The second mission starts with the first one's pay-out.
        EXPECT_EQ(p.missions[1]["coinsBefore"], p.missions[0]["coinsAfter"]);
    }
}

TEST_F(SimMainRun, ASniperLevelCountsForTheModeItStandsIn) {
    // Map 1 bought and its level 5 open: a sniper level of the campaign.
    std::string error;
    ASSERT_TRUE(fps::app::PrepareReportRecord(ctx, ctx.dataDir, game::GameMode::LevelBased, 1, 5, error)) << error;
    fps::app::SimOptions o;
    o.map = 1;
    Played p = Play(o);  // the level left out: the highest open one
    ASSERT_EQ(p.code, 0);
    ASSERT_EQ(p.missions.size(), 1u);
    const auto& m = p.missions[0];
    EXPECT_EQ(m["mode"], "LevelBased");
    EXPECT_EQ(m["sniper"], true);
    EXPECT_EQ(m["map"], 1);
    EXPECT_EQ(m["level"], 5);
    EXPECT_EQ(m["outcome"], "won");
}

TEST_F(SimMainRun, AMissionStillRunningAtMaxSecondsIsLeftAndTheNextStartsFromTheMenu) {
    fps::app::SimOptions o;
    o.maxSeconds = 5;
    o.missions = 2;
    Played p = Play(o);
    ASSERT_EQ(p.code, 0);
    ASSERT_EQ(p.missions.size(), 2u);
    for (const auto& m : p.missions) {
        EXPECT_EQ(m["outcome"], "left");
        EXPECT_NEAR(m["gameSeconds"].get<double>(), 5, 0.1);
        EXPECT_EQ(m["coinsAfter"], m["coinsBefore"]) << "leaving pays nothing";
        EXPECT_EQ(m["level"], 1);
    }
    EXPECT_EQ(p.menuStarts, 2);
}

}  // namespace

namespace {

// The watch's count of pickups: one collected is one destroyed while its scene
// runs; a dropped one that times out is only hidden and is not counted.
TEST(SimMainWatch, CountsEachPickupDestroyedAndNoneHidden) {
    engine::World w;
    auto tally = std::make_shared<fps::app::MissionTally>();
    w.CreateObject("watch")->AddComponent<fps::app::SimMissionWatch>()->tally = tally;
    auto drop = [&w](const char* name, player::PickupKind kind) {
        engine::GameObject* o = w.CreateObject(name);
        o->AddComponent<player::Pickup>()->kind = kind;
        return o;
    };
    engine::GameObject* kit = drop("kit", player::PickupKind::Medkit);
    engine::GameObject* gun = drop("gun", player::PickupKind::Gun);
    engine::GameObject* nades = drop("nades", player::PickupKind::Grenades);
    engine::GameObject* coin = w.CreateObject("coin");
    coin->AddComponent<game::CoinPickup>();
    w.Step();
    w.Destroy(kit);
    w.Destroy(coin);
    gun->SetActive(false);  // timed out
    w.Step(40);
    EXPECT_EQ(tally->medkitPickups, 1);
    EXPECT_EQ(tally->coinPickups, 1);
    EXPECT_EQ(tally->gunPickups, 0);
    EXPECT_EQ(tally->grenadePickups, 0);
    // One that comes while another goes, with the count of objects unchanged, is still seen.
    engine::GameObject* late = drop("late", player::PickupKind::Grenades);
    w.Destroy(nades);
    w.Step(40);
    EXPECT_EQ(tally->grenadePickups, 1);
    w.Destroy(late);
    w.Step();
    EXPECT_EQ(tally->grenadePickups, 2);
}

}  // namespace
