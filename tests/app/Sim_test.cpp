// fps sim end to end: the built binary starts in the menu, loads the mission and reports.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <set>

#include "FpsProcess.h"

namespace fs = std::filesystem;

namespace {

// Each test gets its own scratch folder, so its first run starts without a saved record. Runs
// within one test share dir/data, however: what one run saves, the next one reads, unless the test
// removes or restores the folder in between.
struct SimTest : ::testing::Test {
    apptest::TempDir scratch;
    // Members are initialised in the order of their declaration, so dir must stay below scratch,
    // whose path it copies.
    const fs::path dir = scratch.path;

    // The scene check: one frame after the load unless the case says otherwise
    // (without --frames the autopilot plays whole missions, which SimMain_test covers).
    apptest::FpsRun Sim(const std::string& args) {
        // The search is for the text "--frames", which "--menu-frames" does not contain: a case
        // that sets only its menu frames still gets the single frame added here.
        const std::string frames = args.find("--frames") == std::string::npos ? " --frames 1" : "";
        return apptest::RunFps("sim " + args + frames + " --data-dir '" + (dir / "data").string() + "'");
    }
    // Runs with --json and parses standard output, which must hold the JSON document and nothing
    // else. The exit code is checked with EXPECT because ASSERT needs a function returning void.
    // After a failed run with no output, parse throws, and that fails the test too.
    nlohmann::json Json(const std::string& args) {
        apptest::FpsRun o = Sim(args + " --json");
        EXPECT_EQ(o.code, 0) << o.err;
        return nlohmann::json::parse(o.out);
    }
};

// The rows show that the mode asked for is not always the one played: LevelBased on map 1, level 5
// runs as Sniper, with LevelBased kept in ModeSniper. The title counts chapters from one while
// --map counts from zero, so --map 2 --level 10 gives "CHAPTER 3 - 10".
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
        // These keys are only checked for being there. The tests of the seed and of the music look
        // at the values of SquadNumber, musicClip and musicVolume.
        for (const char* key : {"SquadNumber", "medKitsLeft", "musicClip", "musicVolume"})
            EXPECT_TRUE(j.contains(key)) << key;
    }
}

TEST_F(SimTest, ReportsHealthScoresStreakHeadshotsAndTheDeathmatchsStandings) {
    nlohmann::json mission = Json("--mode LevelBased --map 0 --level 7");
    EXPECT_EQ(mission["playerHealth"], 100);
    EXPECT_EQ(mission["playerScore"], 0);
    EXPECT_EQ(mission["enemyScore"], 0);
    EXPECT_EQ(mission["killStreak"], 0);
    EXPECT_EQ(mission["headshots"], 0);
    EXPECT_EQ(mission["standings"], nlohmann::json::array()) << "only a deathmatch has standings";
    // Nothing has ended: no panel up, no reward, the first run's balance.
    EXPECT_EQ(mission["outcome"], "running");
    EXPECT_EQ(mission["activePanels"], nlohmann::json::array());
    EXPECT_EQ(mission["rewardText"], "");
    EXPECT_EQ(mission["coins"], 0);

    // At 60 frames a second this is one second of the match, still within the count-down, so every
    // participant must show no kills and no deaths.
    nlohmann::json tdm = Json("--mode TDM --map 2 --level 1 --frames 60");
    // This has to stop the test when the size is wrong: indexing a non-const JSON array past its
    // end adds null entries instead of failing, and the loop below would then read those.
    ASSERT_EQ(tdm["standings"].size(), 8u);
    std::set<std::string> names;
    for (size_t i = 0; i < 8; ++i) {
        const auto& m = tdm["standings"][i];
        EXPECT_EQ(m["team"], i < 4 ? "A" : "B");
        EXPECT_EQ(m["kills"], 0);
        EXPECT_EQ(m["deaths"], 0);
        EXPECT_FALSE(m["name"].get<std::string>().empty());
        names.insert(m["name"].get<std::string>());
    }
    // The set drops duplicates, so two participants sharing a name would leave fewer than eight.
    EXPECT_EQ(names.size(), 8u) << "eight distinct participants";
}

TEST_F(SimTest, TheKnifeAndGrenadeMissionHasNoMissionMusicFromTheController) {
    nlohmann::json j = Json("--mode Grenade --map 0 --level 7");
    EXPECT_EQ(j["musicClip"], "");
    // The campaign run is the counterpart: it shows that musicClip is filled for another mode, so
    // the empty value above belongs to the Grenade mission and not to the report.
    nlohmann::json campaign = Json("--mode LevelBased --map 0 --level 7");
    EXPECT_NE(campaign["musicClip"], "");
}

TEST_F(SimTest, ARunCanOverrideTheAdFillAndReportsEveryAdShown) {
    // Long enough in the menu for the ad service to start up and the menu's banner to show.
    nlohmann::json filled = Json("--mode LevelBased --map 0 --level 7 --menu-frames 180 --ad-fill always");
    // An ASSERT, since the next line reads the first entry and an empty list has none.
    ASSERT_FALSE(filled["adsShown"].empty());
    EXPECT_EQ(filled["adsShown"][0]["kind"], "banner");
    nlohmann::json none = Json("--mode LevelBased --map 0 --level 7 --menu-frames 180 --ad-fill never");
    EXPECT_TRUE(none["adsShown"].empty());
}

TEST_F(SimTest, SameSeedSameGame) {
    nlohmann::json a = Json("--mode Companion --map 1 --level 3 --seed 9 --frames 30");
    // The first run leaves a record behind. Without this removal the second would start from that
    // record instead of from nothing, and the two reports would differ in more than chance. The
    // comparison then covers the whole report, not chosen fields.
    fs::remove_all(dir / "data");
    nlohmann::json b = Json("--mode Companion --map 1 --level 3 --seed 9 --frames 30");
    EXPECT_EQ(a, b);
}

TEST_F(SimTest, TheSeedDecidesTheDraws) {
    // The squad of the intro is drawn from 0 to 2: over a few seeds more than one turns up.
    // Each run starts from a fresh record, as the record's first run draws too.
    std::set<int> squads;
    // The seeds are fixed at 1 to 6 and a seed repeats its game, so the check for more than one
    // squad gives the same answer at each run of the test; it does not depend on luck.
    for (int seed = 1; seed <= 6; ++seed) {
        fs::remove_all(dir / "data");
        nlohmann::json j = Json(fmt::format("--mode Companion --map 1 --level 3 --seed {}", seed));
        int squad = j["SquadNumber"].get<int>();
        EXPECT_GE(squad, 0);
        EXPECT_LE(squad, 2);
        squads.insert(squad);
    }
    EXPECT_GT(squads.size(), 1u) << "every seed drew the same squad";
}

TEST_F(SimTest, MissionMusicPlaysAtTheSavedMusicSetting) {
    // A first run turns music on: the mission music plays at 0.4.
    nlohmann::json on = Json("--mode LevelBased --map 0 --level 7");
    ASSERT_NE(on["musicClip"], "");
    EXPECT_FLOAT_EQ(on["musicVolume"].get<float>(), 0.4f);

    // The player switched music off: the same clip plays, silent.
    const std::string data = " --data-dir '" + (dir / "data").string() + "'";
    const fs::path exported = dir / "record.json";
    // The setting is changed from outside the game: the record is exported to JSON, its music
    // entry set to 0, and the result imported into the same data folder, where the next run finds
    // it.
    ASSERT_EQ(apptest::RunFps("save export '" + exported.string() + "'" + data).code, 0);
    nlohmann::json record = nlohmann::json::parse(apptest::ReadFile(exported));
    record["entries"]["music"]["value"] = 0;
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the import opens the file. A named stream would have to be closed first.
    std::ofstream(exported) << record.dump();
    apptest::FpsRun imported = apptest::RunFps("save import '" + exported.string() + "'" + data);
    ASSERT_EQ(imported.code, 0) << imported.err;
    nlohmann::json off = Json("--mode LevelBased --map 0 --level 7");
    EXPECT_EQ(off["musicClip"], on["musicClip"]);
    // Zero is exact in floating point, so plain equality will do here, while 0.4 above needs the
    // tolerant comparison.
    EXPECT_EQ(off["musicVolume"].get<float>(), 0.0f);
}

TEST_F(SimTest, ARunSendsItsAnalyticsToTheDataFolder) {
    Json("--mode LevelBased --map 0 --level 7");
    std::ifstream in(dir / "data" / "analytics.jsonl");
    std::string first;
    // Only the first line is read. The run passes through the menu before it loads the mission, so
    // the first event must be the menu's, whatever the mission sends later.
    ASSERT_TRUE(std::getline(in, first)) << "no analytics.jsonl, or an empty one";
    nlohmann::json event = nlohmann::json::parse(first);
    EXPECT_EQ(event["event"], "progression");
    EXPECT_EQ(event["status"], "start");
    EXPECT_EQ(event["text"], "Main Menu");
}

TEST_F(SimTest, VerbosePrintsTheGameLogToStandardErrorAndOnlyThen) {
    apptest::FpsRun quiet = Sim("--mode LevelBased --map 0 --level 7");
    ASSERT_EQ(quiet.code, 0) << quiet.err;
    // Standard error must be completely empty, not merely free of log lines, so a stray warning in
    // an ordinary run fails here as well.
    EXPECT_EQ(quiet.err, "");
    apptest::FpsRun verbose = Sim("--mode LevelBased --map 0 --level 7 --verbose");
    ASSERT_EQ(verbose.code, 0) << verbose.err;
    EXPECT_THAT(verbose.err, ::testing::HasSubstr("fps: log: "));
    EXPECT_THAT(verbose.out, ::testing::StartsWith("scene            MapTwo\n"));
    EXPECT_THAT(verbose.out, ::testing::Not(::testing::HasSubstr("fps: log"))) << "the log goes to standard error only";
}

TEST_F(SimTest, TheReadableReportSaysWhatTheSceneDecided) {
    struct Case {
        const char* args;
        std::vector<const char*> lines;
    };
    const Case cases[] = {
        {"--mode LevelBased --map 0 --level 7",
         {"scene            MapTwo", "mode             LevelBased", "title            CHAPTER 1 - 7",
          "auto-fire        on", "aim assist       off", "first weapon     slot 2", "mission time     300 s",
          "outcome          running", "coins            0", "reward text      none", "errors logged    0"}},
        {"--mode LevelBased --map 1 --level 5",
         {"scene            MapThree", "mode             Sniper (standing in for LevelBased)", "auto-fire        off",
          "first weapon     slot 16", "title            CHAPTER 2 - 5"}},
        {"--mode Grenade --map 0 --level 7", {"music            none"}},
    };
    for (const Case& c : cases) {
        apptest::FpsRun r = Sim(c.args);
        ASSERT_EQ(r.code, 0) << c.args << ": " << r.err;
        // The added newline ties the match to the end of the line: without it "slot 2" would also
        // be found in "slot 25".
        for (const char* line : c.lines) EXPECT_THAT(r.out, ::testing::HasSubstr(std::string(line) + "\n")) << c.args;
    }
}

TEST_F(SimTest, TheSavedRecordCarriesIntoTheNextRun) {
    // The first run's menu start writes the first-run record; a second run reads it.
    Json("--mode LevelBased --map 0 --level 1");
    EXPECT_TRUE(fs::exists(dir / "data" / "record.db"));
    // The record is read back by a separate process, so the values below must have reached the
    // disk and not just the memory of the run.
    apptest::FpsRun show = apptest::RunFps("save show --json --data-dir '" + (dir / "data").string() + "'");
    ASSERT_EQ(show.code, 0) << show.err;
    nlohmann::json record = nlohmann::json::parse(show.out);
    EXPECT_EQ(record["entries"]["FirstTime"]["value"], 1);
    EXPECT_EQ(record["entries"]["Gun0"]["value"], 1);
    EXPECT_THAT(record["entries"]["PlayerName"]["value"].get<std::string>(), ::testing::StartsWith("Player_"));
}

TEST_F(SimTest, BadArgumentsAreRefusedWithExitTwoAndTheRecordUntouched) {
    // The numbers sit just outside the accepted ranges: maps -1 and 4, levels 0 and 101. Sniper is
    // refused as an argument although a LevelBased run can turn into it by itself.
    const char* bad[] = {
        "--mode Sniper --map 1 --level 5", "--mode MiniGun --map 1 --level 1", "--mode Nope --map 0 --level 1",
        "--mode TDM --map 4 --level 1",    "--mode TDM --map -1 --level 1",    "--mode LevelBased --map 0 --level 0",
        "--mode LevelBased --map 2 --level 101",
        "--mode LevelBased --map 0 --level 1 --ad-fill sometimes", "--mode LevelBased --map 0 --level 1 --menu-frames 0",
    };
    for (const char* args : bad) {
        apptest::FpsRun o = Sim(args);
        EXPECT_EQ(o.code, 2) << args;
        EXPECT_FALSE(o.err.empty()) << args;
        // The cases share one data folder, so the first one to create a record also makes this
        // check fail for the cases after it.
        EXPECT_FALSE(fs::exists(dir / "data" / "record.db")) << args;
    }
}

TEST_F(SimTest, ATapClosesTheObjectiveWindowAndTheSummaryShowsTheMissionRunning) {
    const std::string close = "--tap Canvas/MissionDialogue/CloseButton";
    // The first mission's tutorial waits for the touch controls: the mission waits with it.
    nlohmann::json first = Json("--mode LevelBased --map 0 --level 7 --frames 60 " + close);
    EXPECT_FALSE(first["missionStarted"].get<bool>());
    // This run relies on the record left by the one before: the tutorial belongs to the first
    // mission only, so here the tap starts the mission. From the tap at frame 10 to frame 430
    // there are 420 frames, or 7 s, enough for the third enemy at 6 s.
    nlohmann::json j = Json("--mode LevelBased --map 0 --level 7 --frames 430 " + close + "@10");
    EXPECT_TRUE(j["missionStarted"].get<bool>());
    // Frames spent before the mission count in both runs and cancel out in the difference.
    EXPECT_EQ(j["frame"].get<int>() - first["frame"].get<int>(), 430 - 60);
    // The wave's three, 2, 4 and 6 s after the tap; the player's automatic
    // fire takes those that walk into its view.
    const int killed = j["enemiesKilled"].get<int>();
    // How many the automatic fire has taken is left open. The living and the killed must add up to
    // the three that came, and the objective text must agree with the same count.
    EXPECT_EQ(j["enemiesAlive"].get<int>() + killed, 3);
    EXPECT_EQ(j["friendsAlive"], 0);
    EXPECT_THAT(j["objectiveText"].get<std::string>(), ::testing::StartsWith(std::to_string(killed) + " / "));
    EXPECT_EQ(j["timerText"], "04:54");
    EXPECT_THAT(j["buttons"], ::testing::Not(::testing::Contains("Canvas/MissionDialogue/CloseButton")));
    EXPECT_EQ(j["errors"], 0);
}

TEST_F(SimTest, ATapThatCannotBePressedInTimeEndsTheRunWithExitOneNamingThePath) {
    // The codes separate two kinds of failure: 1 for a well-formed tap that the run could not
    // carry out, 2 for an argument that cannot be read, such as an empty path, a negative frame or
    // a number too large for 64 bits.
    struct Case {
        const char* args;
        int code;
        const char* says;
    };
    const Case cases[] = {
        {"--tap Canvas/NoSuchButton", 1, "\"Canvas/NoSuchButton\""},
        {"--tap Canvas/HUD", 1, "\"Canvas/HUD\""},
        {"--frames 10 --tap Canvas/MissionDialogue/CloseButton@11", 1, "the run ends at frame 10"},
        {"--frames 30 --tap Canvas/MissionDialogue/CloseButton@20 --tap Canvas/MissionDialogue/CloseButton@5", 1,
         "already at frame"},
        {"--tap @5", 2, "empty"},
        {"--tap Canvas/X@-1", 2, "--tap"},
        {"--tap Canvas/X@99999999999999999999", 2, "--tap"},
    };
    for (const Case& c : cases) {
        apptest::FpsRun o = Sim(std::string("--mode LevelBased --map 0 --level 7 ") + c.args);
        EXPECT_EQ(o.code, c.code) << c.args;
        EXPECT_THAT(o.err, ::testing::HasSubstr(c.says)) << c.args;
    }
}

// A mission lost to its enemies (or, should they miss, to its clock), restarted
// from the loss panel by a tap while time stands still, and lost again; no
// autopilot plays, only the player's automatic fire.
TEST_F(SimTest, TapsReachTheLossPanelWhileTimeStandsStillAndRestartFromIt) {
    const std::string close = " --tap Canvas/MissionDialogue/CloseButton";
    const std::string level = "--mode LevelBased --map 0 --level 7";
    const nlohmann::json tutorial = Json(level + close);  // the first mission's tutorial
    // The 7 s intro, 300 s of clock and the 1 s to the panel, twice, with the
    // loads: time enough for both missions to end, even with the player alive.
    const std::string args = level + close + " --tap Canvas/GameLoosePanel/Restart" + close;
    // Each run below starts from this same record, so each plays the same game.
    const fs::path kept = dir / "kept";
    fs::copy(dir / "data", kept, fs::copy_options::recursive);
    // The old folder is removed first because fs::copy reports an error for a file that already
    // exists, and because files written since the copy was made would otherwise stay.
    auto fromKept = [&] {
        fs::remove_all(dir / "data");
        fs::copy(kept, dir / "data", fs::copy_options::recursive);
    };
    // 38000 frames are about 633 s. Two missions of 7 + 300 + 1 s take 616 s, which leaves some 17
    // s for the loads.
    const nlohmann::json j = Json(args + " --frames 38000");
    EXPECT_EQ(j["scene"], "MapTwo");
    EXPECT_EQ(j["currentLevel"], 7);
    EXPECT_EQ(j["outcome"], "lost");
    EXPECT_EQ(j["activePanels"], nlohmann::json::array({"Canvas/GameLoosePanel"}));
    EXPECT_EQ(j["panelTexts"]["Canvas/GameLoosePanel"]["Reward"], "0");
    EXPECT_EQ(j["panelTexts"]["Canvas/GameLoosePanel"]["LevelReward"], "0");
    EXPECT_EQ(j["coins"], tutorial["coins"]) << "a loss pays nothing";
    EXPECT_EQ(j["rewardText"], "");
    EXPECT_THAT(j["buttons"], ::testing::Contains("Canvas/GameLoosePanel/Restart"));
    EXPECT_EQ(j["errors"], 0);
    // The report describes only the state at the end and looks alike after one loss or two. The
    // "fail" events are what proves that both missions were lost.
    int failed = 0;
    std::ifstream events(dir / "data" / "analytics.jsonl");
    for (std::string line; std::getline(events, line);) {
        const nlohmann::json e = nlohmann::json::parse(line);
        if (e["status"] == "fail") {
            EXPECT_EQ(e["text"], "LevelBased Level 7 Start Map 0Failed");
            ++failed;
        }
    }
    EXPECT_EQ(failed, 2) << "the mission and its restart, both lost";

    // Time stands still behind the panel: later frames, the same clock.
    fromKept();
    const nlohmann::json later = Json(args + " --frames 38500");
    EXPECT_EQ(later["frame"].get<int>() - j["frame"].get<int>(), 500);
    // 500 frames are more than 8 s, so a clock still running would show a different value.
    EXPECT_EQ(later["missionTimeSeconds"], j["missionTimeSeconds"]);
    EXPECT_EQ(later["outcome"], "lost");

    fromKept();
    apptest::FpsRun readable = Sim(args + " --frames 38000");
    ASSERT_EQ(readable.code, 0) << readable.err;
    for (const char* line : {"outcome          lost\n", "panel            Canvas/GameLoosePanel\n",
                             "panel text       Reward: 0\n", "reward text      none\n"})
        EXPECT_THAT(readable.out, ::testing::HasSubstr(line));
}

// Home from the loss panel: the run ends in the menu, with nothing paid.
TEST_F(SimTest, HomeFromTheLossPanelEndsTheRunInTheMenu) {
    const std::string level = "--mode LevelBased --map 0 --level 7 --tap Canvas/MissionDialogue/CloseButton";
    // Uses up the tutorial, so that the next run plays a real mission, and gives the balance that
    // run must end with.
    const nlohmann::json tutorial = Json(level);
    // 19000 frames are about 316 s: the 308 s a mission can last up to its panel, and some 8 s for
    // the loads and the way back to the menu.
    const nlohmann::json j = Json(level + " --tap Canvas/GameLoosePanel/Home --frames 19000");
    EXPECT_EQ(j["scene"], "MainMenu");
    EXPECT_EQ(j["controller"], false);
    EXPECT_EQ(j["outcome"], "running");
    EXPECT_EQ(j["activePanels"], nlohmann::json::array());
    EXPECT_EQ(j["coins"], tutorial["coins"]);
    apptest::FpsRun show = apptest::RunFps("save show --json --data-dir '" + (dir / "data").string() + "'");
    ASSERT_EQ(show.code, 0) << show.err;
    const nlohmann::json record = nlohmann::json::parse(show.out);
    EXPECT_EQ(record["entries"]["firstWin"]["value"], 1) << "Home marks it";
    // Asks for the key itself, since a missing entry, and not one holding 0, is what is expected;
    // indexing a const JSON object with an absent key is not allowed.
    EXPECT_FALSE(record["entries"].contains("UnlockLevels00")) << "a loss opens nothing";
}

// A name from an imported record reaches the readable report quoted when it
// holds control characters: it cannot drive the terminal.
TEST_F(SimTest, TheReadableReportQuotesANameHoldingControlCharacters) {
    // Run only so that there is a record to export and change.
    Json("--mode TDM --map 2 --level 1");
    const std::string data = " --data-dir '" + (dir / "data").string() + "'";
    const fs::path exported = dir / "record.json";
    ASSERT_EQ(apptest::RunFps("save export '" + exported.string() + "'" + data).code, 0);
    nlohmann::json record = nlohmann::json::parse(apptest::ReadFile(exported));
    // The name holds an escape sequence that would colour the terminal and a newline that would
    // split the row in two. In the literal, "[" ends the hex escape, as it is not a hex digit.
    record["entries"]["PlayerName"]["value"] = "Ev\x1b[31mil\nname";
    std::ofstream(exported) << record.dump();
    ASSERT_EQ(apptest::RunFps("save import '" + exported.string() + "'" + data).code, 0);
    apptest::FpsRun r = Sim("--mode TDM --map 2 --level 1 --frames 60");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out.find('\x1b'), std::string::npos) << "a control character reached the terminal";
    // The backslashes are doubled for C++ only: the report prints the escapes as visible text, so
    // the row stays on one line.
    EXPECT_THAT(r.out, ::testing::HasSubstr("standing         A \"Ev\\u001b[31mil\\nname\" 0 kills 0 deaths\n"));
}

}  // namespace
