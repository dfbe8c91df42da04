// The menu's yes/no dialog through the built binary: the exit dialog answered
// both ways, and the automatic rate prompt on an imported record, shown once.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "FpsProcess.h"

namespace {

// Drives the `menu` command with scripted taps and checks the panels, texts, error count and quit
// state it reports. Each run is a process of its own, so between runs only the record in the
// fixture's data folder carries over. A test therefore imports a record first, then taps, and may
// read single entries back through an export.
constexpr const char* kPopUpMenuDialog = "Canvas/PopUps/Dialog";
// The trailing space matters: tests append further `--tap` arguments straight onto this string.
constexpr const char* kPopUpMenuToExit =
    "--tap Canvas/NavBar/HomeBtn --tap Canvas/MainMenuPanel/SettingsBtn --tap Canvas/SettingsPanel/QuitBtn ";

struct PopUpMenuTest : ::testing::Test {
    apptest::TempDir dir;

    apptest::FpsRun Fps(const std::string& args) {
        return apptest::RunFps(args + " --data-dir '" + (dir.path / "data").string() + "'");
    }
    nlohmann::json Menu(const std::string& args) {
        apptest::FpsRun o = Fps("menu " + args + " --json");
        EXPECT_EQ(o.code, 0) << o.err;
        return o.code == 0 ? nlohmann::json::parse(o.out) : nlohmann::json::object();
    }
    static bool PopUpShown(const nlohmann::json& j) {
        for (auto& p : j["panels"])
            if (p == kPopUpMenuDialog) return true;
        return false;
    }
    // A returning player's record with that many completed levels.
    void ImportRecord(int levelsCompleted) {
        nlohmann::json e;
        // A braced list of pairs that start with a string becomes a JSON object, here {"kind":
        // "int", "value": 1}.
        for (const char* key : {"FirstPlay", "FirstTime", "music", "sound"}) e[key] = {{"kind", "int"}, {"value", 1}};
        e["PlayerName"] = {{"kind", "string"}, {"value", "Ace"}};
        e["LevelsCompleted"] = {{"kind", "int"}, {"value", levelsCompleted}};
        const auto file = dir.path / "record.json";
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // the import reads it.
        std::ofstream(file) << nlohmann::json{{"entries", e}}.dump();
        apptest::FpsRun r = Fps("save import '" + file.string() + "'");
        ASSERT_EQ(r.code, 0) << r.err;
    }
    // An absent key reads as 0, the same as a stored zero, so only a nonzero result proves that
    // the entry was written.
    int Saved(const std::string& key) {
        const auto file = dir.path / "export.json";
        apptest::FpsRun r = Fps("save export '" + file.string() + "'");
        EXPECT_EQ(r.code, 0) << r.err;
        const auto j = nlohmann::json::parse(apptest::ReadFile(file));
        const auto& entries = j["entries"];
        return entries.contains(key) ? entries[key]["value"].get<int>() : 0;
    }
};

TEST_F(PopUpMenuTest, TheExitDialogOpensAndNoKeepsTheGameRunning) {
    ImportRecord(0);
    nlohmann::json open = Menu(kPopUpMenuToExit);
    EXPECT_TRUE(PopUpShown(open));
    EXPECT_EQ(open["texts"]["Canvas/PopUps/Dialog/Heading"], "EXIT GAME");
    EXPECT_EQ(open["texts"]["Canvas/PopUps/Dialog/Description"], "DO YOU WANT TO QUIT THE GAME?");
    EXPECT_EQ(open["quit"], false);

    // The extra press after No shows that the menu still takes taps once the dialog is gone.
    nlohmann::json no = Menu(std::string(kPopUpMenuToExit) + "--tap Canvas/PopUps/Dialog/NoBtn --tap Canvas/NavBar/GunsBtn");
    EXPECT_FALSE(PopUpShown(no));
    EXPECT_EQ(no["quit"], false);
    EXPECT_EQ(no["errors"], 0);
}

TEST_F(PopUpMenuTest, YesQuitsAndThePressesAfterItAreNotMade) {
    ImportRecord(0);
    apptest::FpsRun r =
        Fps(std::string("menu ") + kPopUpMenuToExit + "--tap Canvas/PopUps/Dialog/YesBtn --tap Canvas/NavBar/GunsBtn");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("quit     yes"), std::string::npos) << r.out;
    // Five taps are given: three open the dialog, the fourth is Yes, so exactly one is left over.
    EXPECT_NE(r.err.find("the game quit; 1 later press was not made"), std::string::npos) << r.err;
    // The newline in the searched text matches only a line ending in the panel's name, not the
    // paths of things inside the panel.
    EXPECT_EQ(r.out.find("Canvas/GunPanel\n"), std::string::npos) << "the press after the quit was made";
}

TEST_F(PopUpMenuTest, SevenLevelsAskForARatingOnceAndNotOnTheNextStart) {
    ImportRecord(7);
    nlohmann::json first = Menu("");
    EXPECT_TRUE(PopUpShown(first));
    EXPECT_EQ(first["texts"]["Canvas/PopUps/Dialog/Heading"], "RATE US");
    // One start at seven levels sets both keys, so the lower mark cannot raise a prompt of its own
    // later.
    EXPECT_EQ(Saved("three"), 1);
    EXPECT_EQ(Saved("seven"), 1);

    nlohmann::json second = Menu("");
    EXPECT_FALSE(PopUpShown(second));
    EXPECT_EQ(second["errors"], 0);
}

}  // namespace
