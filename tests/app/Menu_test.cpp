// fps menu end to end: the built binary builds the menu on a record, walks it
// by taps and prints what it shows; and its refusals.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <nlohmann/json.hpp>
#include <string>

#include "FpsProcess.h"
#include "app/MenuCommand.h"
#include "app/Numbers.h"
#include "engine/PrefsStore.h"
#include "native/RecordFile.h"

namespace {

// Fixture that runs the menu command on a record in a folder of the test's own. Runs within one
// test share that record, so a later run sees what an earlier one saved; the next test starts
// afresh.
struct MenuTest : ::testing::Test {
    apptest::TempDir dir;

    // The arguments reach the shell unquoted, so one string can carry several options, and a value
    // with spaces needs its own quotes.
    apptest::FpsRun Menu(const std::string& args) {
        return apptest::RunFps("menu " + args + " --data-dir '" + (dir.path / "data").string() + "'");
    }
    // Reports a failed run and returns an empty object, because parsing the empty output would
    // throw and hide the message from standard error. ASSERT_EQ cannot be used in a function that
    // returns a value.
    nlohmann::json Json(const std::string& args) {
        apptest::FpsRun o = Menu(args + " --json");
        EXPECT_EQ(o.code, 0) << o.err;
        if (o.code != 0) return nlohmann::json::object();
        return nlohmann::json::parse(o.out);
    }
    // False both when the path is not listed and when the button is in the other state, so
    // expecting false with `true` passes for a hidden button as well as a disabled one.
    static bool HasButton(const nlohmann::json& j, const std::string& path, bool interactable) {
        for (auto& b : j["buttons"])
            if (b["path"] == path) return b["interactable"] == interactable;
        return false;
    }
    static bool HasPanel(const nlohmann::json& j, const std::string& path) {
        for (auto& p : j["panels"])
            if (p == path) return true;
        return false;
    }
};

TEST_F(MenuTest, AFreshRecordShowsTheFirstStartsProfile) {
    nlohmann::json j = Json("");
    EXPECT_TRUE(j["loading"].is_null());
    EXPECT_EQ(j["coins"], 0);
    EXPECT_TRUE(HasPanel(j, "Canvas/ProfileViewPanel"));
    EXPECT_FALSE(HasPanel(j, "Canvas/MainMenuPanel"));
    EXPECT_TRUE(HasButton(j, "Canvas/BtnStart", true));
    EXPECT_TRUE(HasButton(j, "Canvas/ProfileViewPanel/SaveBtn", true));
    EXPECT_FALSE(HasButton(j, "Canvas/ProfileViewPanel/PlayBtn", true)) << "hidden on the first start";
    EXPECT_EQ(j["texts"]["Canvas/ProfileViewPanel/PlayerRank"], "Soldier");
    EXPECT_EQ(j["texts"]["Canvas/ProfileViewPanel/WinLooseRatio"], "0%");
    EXPECT_FALSE(j["texts"].contains("Canvas/MainMenuPanel/CoinsText")) << "only what is shown";

    // The record was written: the second run is a returning player's home screen.
    nlohmann::json again = Json("");
    EXPECT_TRUE(HasPanel(again, "Canvas/MainMenuPanel"));
    EXPECT_FALSE(HasPanel(again, "Canvas/ProfileViewPanel"));
}

TEST_F(MenuTest, TapsAloneWalkFromHomeToTheLoadOfCampaignLevelOne) {
    // What BtnStart does depends on the screen it is pressed on: of its four presses here only the
    // last starts the load.
    nlohmann::json j = Json(
        "--tap Canvas/BtnStart --tap Canvas/BtnStart --tap Canvas/MapPanel/Modes/Campaign --tap Canvas/MapPanel/Maps/0 "
        "--tap Canvas/BtnStart --tap Canvas/LevelPanel/LevelScrollView/Levels/1 --tap Canvas/LevelPanel/PlayBtn "
        "--tap Canvas/BtnStart");
    // Maps/0 is the first entry of the panel, which is MapTwo and not MapOne.
    EXPECT_EQ(j["loading"], "MapTwo") << "the walk stops at the press that starts the load";
    EXPECT_EQ(j["errors"], 0);
    EXPECT_TRUE(HasPanel(j, "Canvas/LoadingDialog"));
    EXPECT_EQ(j["texts"]["Canvas/LoadingDialog/LoadingText"], "0%");
}

TEST_F(MenuTest, TapsAloneWalkThroughTheLobbyToTheLoadOfADeathmatch) {
    // The two last presses lead into the lobby, which then needs time to fill and count down;
    // --frames 300 lets it run on after the taps.
    nlohmann::json j = Json(
        "--tap Canvas/BtnStart --tap Canvas/BtnStart --tap Canvas/MapPanel/Modes/TDM --tap Canvas/MapPanel/Maps/0 "
        "--tap Canvas/BtnStart --tap Canvas/BtnStart --frames 300");
    EXPECT_EQ(j["loading"], "MapTwo");
    EXPECT_TRUE(HasPanel(j, "Canvas/TDMLobby"));
    // The count-down's text stays at its last value once the load has begun.
    EXPECT_EQ(j["texts"]["Canvas/TDMLobby/CountDownText"], "1 Sec.");
    EXPECT_EQ(j["errors"], 0);
    // Both teams must show four rows, 0 to 3; a row that is not shown would be missing from the
    // texts.
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(j["texts"].contains("Canvas/TDMLobby/TeamA/PlayerRow" + std::to_string(i) + "/Name")) << i;
        EXPECT_TRUE(j["texts"].contains("Canvas/TDMLobby/TeamB/PlayerRow" + std::to_string(i) + "/Name")) << i;
    }
    // 4 taps, the lobby's 1.6 s, the count-down's 1.6 s: the load began within the frames asked for.
    EXPECT_LT(j["frame"].get<int>(), 4 + 2 + 96 + 96 + 300);
}

TEST_F(MenuTest, ATapAtAFrameWaitsForThatFrame) {
    // The number after @ is the frame of the tap. With no frames asked for after it, the run ends
    // on that same frame, 30.
    nlohmann::json j = Json("--tap Canvas/NavBar/GunsBtn@30 --frames 0");
    EXPECT_EQ(j["frame"], 30);
    EXPECT_TRUE(HasPanel(j, "Canvas/GunPanel"));
}

TEST_F(MenuTest, LinksTheWalkOpensAreReportedNotFollowed) {
    // HomeBtn comes first because a fresh record opens on the profile, where the buttons of
    // MainMenuPanel are not shown. It opens no link, so three taps give two entries.
    nlohmann::json j = Json("--tap Canvas/NavBar/HomeBtn --tap Canvas/MainMenuPanel/PrivacyBtn --tap "
                            "Canvas/MainMenuPanel/MoreGames/Game1");
    // An assertion that stops the test, since the lines below index both entries.
    ASSERT_EQ(j["opened"].size(), 2u);
    EXPECT_EQ(j["opened"][0].get<std::string>().rfind("https://", 0), 0u);
    EXPECT_NE(j["opened"][0], j["opened"][1]);
}

TEST_F(MenuTest, APressThatCannotBeMadeIsRefusedNamingTheButton) {
    // Each tap is pasted after "--tap ", so an entry can go on with further taps that lead up to
    // the refused one. In the last entry the second tap asks for frame 3 when the walk has reached
    // 5, and frames cannot run backwards.
    const struct {
        const char* tap;
        const char* why;
    } cases[] = {
        {"Canvas/NoSuchButton", "nothing is at that path"},
        {"Canvas/MainMenuPanel", "not a button"},
        {"Canvas/MapPanel/Maps/0", "not shown"},  // the panel is not open
        {"Canvas/BtnStart --tap Canvas/BtnStart --tap Canvas/BtnStart --tap Canvas/LevelPanel/LevelScrollView/Levels/2",
         "not interactable"},  // a locked level
        {"Canvas/NavBar/HomeBtn@5 --tap Canvas/NavBar/HomeBtn@3", "already at frame 5"},
    };
    for (const auto& c : cases) {
        apptest::FpsRun r = Menu(std::string("--tap ") + c.tap);
        EXPECT_EQ(r.code, 1) << c.tap;
        EXPECT_NE(r.err.find(c.why), std::string::npos) << c.tap << ": " << r.err;
        // A refused walk prints no partial result on standard output, even when its earlier taps
        // went through.
        EXPECT_TRUE(r.out.empty()) << c.tap;
    }
    apptest::FpsRun locked = Menu("--tap Canvas/NoSuchButton");
    EXPECT_NE(locked.err.find("\"Canvas/NoSuchButton\""), std::string::npos) << locked.err;
}

TEST_F(MenuTest, AHugePathIsQuotedShortInTheRefusal) {
    // "Canvas/" is 7 bytes, so the whole path has 100007, the size the message must give in place
    // of the full text.
    const std::string path = "Canvas/" + std::string(100000, 'A');
    apptest::FpsRun r = Menu("--tap " + path);
    EXPECT_EQ(r.code, 1);
    EXPECT_LT(r.err.size(), 400u) << "the refusal repeats the whole path";
    EXPECT_NE(r.err.find("\"Canvas/AAAA"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("100007 bytes"), std::string::npos) << r.err;
}

TEST_F(MenuTest, ANameInTheRecordThatIsNotUtf8IsShownReplaced) {
    // The test writes the record itself before any run of fps, so it must make the folder too.
    std::filesystem::create_directories(dir.path / "data");
    {
        // The block closes the store before fps opens the same record. Any complaint from the
        // store fails the test through the callback.
        auto store = native::OpenRecordStore(dir.path / "data", [](const std::string& m) { ADD_FAILURE() << m; });
        // The byte ff can never occur in UTF-8, and the escape sequence after it would clear a
        // terminal's screen.
        ASSERT_TRUE(store->ReplaceAll({{"FirstTime", engine::PrefValue::Int(1)},
                                       {"PlayerName", engine::PrefValue::String("Ace\xff\x1b[2J")}}));
    }
    nlohmann::json j = Json("--tap Canvas/MainMenuPanel/ProfileBtn");
    // If the text is missing, this gives an empty string and the next check fails with a readable
    // message.
    const std::string shown = j["texts"].value("Canvas/ProfileViewPanel/PlayerNameText", "");
    EXPECT_EQ(shown.rfind("Ace", 0), 0u) << shown;
    EXPECT_EQ(shown.find('\xff'), std::string::npos);
    // The same screen without --json, where the name goes out as plain text and the escape byte is
    // what matters.
    apptest::FpsRun readable = Menu("--tap Canvas/MainMenuPanel/ProfileBtn");
    EXPECT_EQ(readable.code, 0) << readable.err;
    EXPECT_EQ(readable.out.find('\x1b'), std::string::npos) << "control characters are escaped";
}

TEST_F(MenuTest, NumbersThatAreNotPlainDecimalsInRangeAreACommandLineError) {
    // Among these are an @ with no number after it, a number with no path before it, a count just
    // past the limit and one too large for 64 bits.
    for (const char* args : {"--frames abc", "--frames -1", "--frames 1e3", "--frames 0x10", "--frames ' 5'",
                             "--frames 99999999999999999999", "--frames 1000001", "--tap Canvas/BtnStart@",
                             "--tap Canvas/BtnStart@-2", "--tap Canvas/BtnStart@+2", "--tap @5", "--seed 1.5"}) {
        apptest::FpsRun r = Menu(args);
        EXPECT_EQ(r.code, 2) << args << ": " << r.err;
        EXPECT_TRUE(r.out.empty()) << args;
    }
    // Checked after all the refusals, so none of them may have got as far as the record.
    EXPECT_FALSE(std::filesystem::exists(dir.path / "data" / "record.db")) << "a refused line opens no record";
}

TEST(MenuNumber, TheMenusNumbersAreThePlainDecimalsOfTheSharedReader) {
    // An empty value means that the text must be refused. The two longest texts are the largest
    // int64_t and that plus one, which must be refused and not wrap round.
    const struct {
        const char* text;
        int64_t min, max;
        std::optional<int64_t> value;
    } cases[] = {
        {"0", 0, 10, 0},        {"10", 0, 10, 10},       {"11", 0, 10, std::nullopt}, {"007", 0, 10, 7},
        {"", 0, 10, std::nullopt}, {"-1", 0, 10, std::nullopt}, {"+1", 0, 10, std::nullopt},
        {"1 ", 0, 10, std::nullopt}, {"9223372036854775807", 0, INT64_MAX, INT64_MAX},
        {"9223372036854775808", 0, INT64_MAX, std::nullopt}, {"3", 5, 10, std::nullopt},
    };
    for (const auto& c : cases) {
        // Outside every range below, so a reader that reported success without storing a number
        // would be noticed.
        int64_t out = -99;
        std::string error;
        const bool ok = fps::app::ReadNumber(c.text, c.min, c.max, out, error);
        // Folds success and result into one comparison: a refusal compares as empty, whatever
        // `out` holds.
        EXPECT_EQ(ok ? std::optional<int64_t>(out) : std::nullopt, c.value) << c.text << ": " << error;
    }
}

}  // namespace
