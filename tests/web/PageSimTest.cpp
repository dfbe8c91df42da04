/*
 * Runs the page's simulation from JSON arguments and holds it against the command-line program, in
 * its reports as well as in its refusals. The two are compared as parsed JSON, both reading the
 * same data tree and the same day. Further tests run the simulation inside a booted page game,
 * which must come back to its menu with the player's saved record untouched, and switch the page's
 * autopilot on and off by skill.
 */
#include "web/core/PageSim.h"

#include <gtest/gtest.h>

#include <ctime>
#include <nlohmann/json.hpp>

#include "app/FpsProcess.h"
#include "engine/Engine.h"
#include "game/state/SavedData.h"
#include "web/core/WebGame.h"

namespace {

// An ASSERT can't be used in a function that returns a value, so a failed read is reported by
// EXPECT and the test goes on with whatever was read.
engine::MemoryDataSource PageSimData() {
    engine::MemoryDataSource data;
    std::string error;
    EXPECT_TRUE(web::ReadDataTree(FPS_TEST_DATA_DIR, data, error)) << error;
    return data;
}

// Today as fps sim sees it: the local date.
engine::Date PageSimToday() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    // The C library counts years from 1900 and months from 0, so tm_year 100 becomes 2000 and
    // tm_mon 0 becomes month 1. The day already starts at 1.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

// The page's sim is fps sim --json: the same report, key for key and figure
// for figure, on a fresh record.
TEST(PageSim, ReportsWhatFpsSimPrintsForTheSameArguments) {
    struct Case {
        const char* args;
        const char* cli;
    };
    // Both strings of a case must say the same thing. The second leaves the level out on both
    // sides, which also compares the default each one falls back on.
    for (const Case& c : {Case{R"({"seed":1,"mode":"LevelBased","map":0,"level":1,"skill":"normal"})",
                               "--seed 1 --mode LevelBased --map 0 --level 1 --skill normal"},
                          Case{R"({"seed":3,"mode":"TDM","map":0,"skill":"hard"})", "--seed 3 --mode TDM --map 0 --skill hard"}}) {
        // A new directory for each case keeps the program from finding a record saved by the case
        // before, whose coins or opened levels would change its report.
        apptest::TempDir home;
        const apptest::FpsRun native =
            apptest::RunFps("--data-dir '" + home.path.string() + "' sim --json " + c.cli);
        ASSERT_EQ(native.code, 0) << native.err;
        bool reset = false;
        const std::string page = web::RunPageSim(c.args, PageSimData(), PageSimToday(), reset);
        EXPECT_EQ(nlohmann::json::parse(page), nlohmann::json::parse(native.out)) << c.args;
    }
}

TEST(PageSim, RefusesWhatFpsSimRefusesWithItsMessageAndCode) {
    struct Case {
        const char* args;
        int exit;
        const char* says;
    };
    // 4294967296 is 2 to the power 32, which cut to 32 bits would be 0. It has to be refused, not
    // wrapped into a level nobody asked for.
    for (const Case& c : {Case{"not json", 2, "not JSON"}, Case{"[1]", 2, "not a JSON object"},
                          Case{R"({"sede":1})", 2, "unknown argument \"sede\""},
                          Case{R"({"seed":-1})", 2, "\"seed\" must be a whole number"},
                          Case{R"({"map":1.5})", 2, "\"map\" must be a whole number"},
                          Case{R"({"level":4294967296})", 2, "\"level\" must be a whole number"},
                          Case{R"({"mode":7})", 2, "\"mode\" must be a text"},
                          Case{R"({"buy":true})", 2, "\"buy\" needs \"gun\""},
                          Case{R"({"mode":"Sniper"})", 2, "fps sim: mode Sniper cannot be selected"},
                          Case{R"({"map":9})", 2, "fps sim: map 9 is not a map"},
                          Case{R"({"level":3})", 2, "fps sim: level 3 of LevelBased on map 0 is not open yet"}}) {
        // Starts as true so that the false expected for malformed arguments must have been written
        // by RunPageSim.
        bool reset = true;
        const nlohmann::json r = nlohmann::json::parse(web::RunPageSim(c.args, PageSimData(), {}, reset));
        // Arguments refused as such never start a game; fps sim's own checks may.
        if (std::string(c.says).starts_with("fps sim: ")) EXPECT_TRUE(reset) << c.args;
        else EXPECT_FALSE(reset) << c.args;
        ASSERT_TRUE(r.contains("error")) << c.args;
        EXPECT_EQ(r["exit"], c.exit) << c.args;
        EXPECT_NE(r["error"].get<std::string>().find(c.says), std::string::npos) << c.args << ": " << r["error"];
    }
}

TEST(PageSim, ThePagesGameStartsAgainInTheMenuOnItsRecord) {
    web::MemoryStorage profile;
    web::WebGame game(std::make_unique<web::MemoryStorage>(profile), PageSimData());
    std::string error;
    ASSERT_EQ(game.Boot(5, {}, error), web::WebGame::kBooted) << error;
    // A figure that a fresh record wouldn't hold: the simulation must report 0 coins before its
    // mission, and 777 must be back once it returns.
    engine::PlayerPrefs::SetInt(game::SavedData::kCoins, 777);
    // The autopilot is switched on only to show that Sim leaves it off.
    ASSERT_TRUE(game.SetAutopilot(true, "easy", error)) << error;
    const nlohmann::json r = nlohmann::json::parse(game.Sim(R"({"seed":2,"level":1})", {}));
    EXPECT_EQ(r["coinsBefore"], 0);  // a record of its own, not the player's
    ASSERT_TRUE(game.booted());
    EXPECT_EQ(game.world().activeScene(), "MainMenu");
    EXPECT_FALSE(game.autopilot());
    EXPECT_EQ(engine::PlayerPrefs::GetInt(game::SavedData::kCoins), 777);

    // A refused argument leaves the page's game where it was.
    game.Advance(0, [] { return 0.0; });
    // The frame count stands for the running game: a world started again or stepped by the refused
    // call would not keep it.
    const long frame = game.world().frameCount();
    EXPECT_TRUE(nlohmann::json::parse(game.Sim(R"({"sede":2})", {})).contains("error"));
    EXPECT_EQ(game.world().frameCount(), frame);
}

TEST(PagePilot, TakesTheSkillsFpsSimTakes) {
    engine::World w;  // the autopilot's settings are read from its data
    w.MakeCurrent();
    // The world must be current and have its data before the pilot is switched on, because On
    // reads its settings from there.
    w.SetData(std::make_unique<engine::MemoryDataSource>(PageSimData()));
    web::PagePilot pilot;
    std::string error;
    for (const char* skill : {"easy", "normal", "hard"}) {
        EXPECT_TRUE(pilot.On(skill, 1, error)) << skill << ": " << error;
        EXPECT_TRUE(pilot.on());
        pilot.Off();
        EXPECT_FALSE(pilot.on());
    }
    // An unknown skill must leave the pilot off and be quoted in the message, so the caller can
    // see which word was refused.
    EXPECT_FALSE(pilot.On("expert", 1, error));
    EXPECT_NE(error.find("\"expert\""), std::string::npos);
    EXPECT_FALSE(pilot.on());
}

}  // namespace
