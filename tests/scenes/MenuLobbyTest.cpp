// The deathmatch lobby in the built menu: the row-by-row reveal after a map
// pick, the count-down of the start control and the load behind its display.
#include <gtest/gtest.h>

#include <string>

#include "MainMenuFixture.h"
#include "MenuTap.h"
#include "game/frontend/MenuData.h"
#include "game/tdm/TDMPlayersHandlerScript.h"

namespace {

using engine::PlayerPrefs;
using testsupport::MainMenuFixture;
using testsupport::Tap;

// Times the deathmatch lobby: the rows that appear after a map pick, the count-down behind the
// start control, and the scene load with its progress display. SetUp registers the scenes and
// prepares a returning player's record; a test may then change the record, calls Start and walks
// to the mode with ToDeathmatch. A map pick sets the counter to three, while going on without one
// leaves the five of the menu's hand-over.
class MenuLobby : public MainMenuFixture {
protected:
    void SetUp() override {
        scenes::RegisterAllScenes();
        Returning();
    }
    // Home, guns, then the deathmatch button on the mode/map tab.
    void ToDeathmatch() {
        Tap("Canvas/BtnStart");
        Tap("Canvas/BtnStart");
        Tap("Canvas/MapPanel/Modes/TDM");
    }
    static std::string Row(const char* team, int i) {
        return std::string("Canvas/TDMLobby/") + team + "/PlayerRow" + std::to_string(i);
    }
    // Adds up the four visibility flags, so it tells how many rows are up but not which ones.
    int RowsShown(const char* team) {
        int n = 0;
        for (int i = 0; i < 4; ++i) n += Shown(Row(team, i));
        return n;
    }
    game::TDMPlayersHandlerScript& Roster() { return *engine::FindObjectOfType<game::TDMPlayersHandlerScript>(); }
    // Rounds to the nearest whole frame. A product that comes out just below a whole number would
    // lose a frame in a plain cast.
    int Frames(double s) { return int(s * w.framesPerSecond() + 0.5); }
};

TEST_F(MenuLobby, TeamBIsRevealedBy1point2SecondsAndTeamAWithTheStartControlAt1point6) {
    Start();
    ToDeathmatch();
    Tap("Canvas/MapPanel/Maps/0");
    EXPECT_EQ(RowsShown("TeamA") + RowsShown("TeamB"), 0);
    // The times fit one row of team B every 0.3 s and one of team A every 0.4 s. At 1.19 s that
    // makes 3 and 2, at 1.2 s both gain a row, and at 1.6 s team A's last row comes up as the
    // blocker goes.
    const struct {
        double at;
        int teamA, teamB;
        bool blocked;
    } steps[] = {{0.29, 0, 0, true}, {0.3, 0, 1, true}, {0.4, 1, 1, true}, {1.19, 2, 3, true},
                 {1.2, 3, 4, true},  {1.59, 3, 4, true}, {1.6, 4, 4, false}};
    int done = 0;
    for (const auto& s : steps) {
        // The times count from the map pick, so only the frames not yet done are stepped. Rounding
        // each gap by itself would let the errors add up.
        w.Step(Frames(s.at) - done);
        done = Frames(s.at);
        SCOPED_TRACE(s.at);
        EXPECT_EQ(RowsShown("TeamA"), s.teamA);
        EXPECT_EQ(RowsShown("TeamB"), s.teamB);
        EXPECT_EQ(Shown("Canvas/UIBlocker"), s.blocked);
        // The start control must be pressable exactly when the blocker is gone.
        EXPECT_EQ(fps::app::WhyNotPressable("Canvas/BtnStart") == fps::app::TapRefusal::None, !s.blocked);
    }
    EXPECT_EQ(TextAt(Row("TeamA", 0) + "/Name"), PlayerPrefs::GetString("PlayerName"));
    EXPECT_EQ(At<engine::Image>(Row("TeamB", 2) + "/Avatar")->sprite, Roster().TeamBPlayers[2]->PlayerIcon);
    EXPECT_EQ(TextAt(Row("TeamB", 2) + "/Name"), Roster().TeamBPlayers[2]->playerName);
    EXPECT_EQ(Errors(), 0) << ErrorLines();
}

TEST_F(MenuLobby, ThePlayersRowShowsTheFlagSavedWhenItIsRevealed) {
    Start();
    ToDeathmatch();
    Tap("Canvas/MapPanel/Maps/0");
    PlayerPrefs::SetInt("CountryFlag", 7);  // chosen after the draw, before the row comes up
    // Team A's first row, the player's own, comes up at 0.4 s.
    Seconds(0.4);
    ASSERT_TRUE(Shown(Row("TeamA", 0)));
    const game::MenuData data = game::MenuData::Load();
    EXPECT_EQ(At<engine::Image>(Row("TeamA", 0) + "/Flag")->sprite, data.flags[7]);
    EXPECT_EQ(Roster().myInfo->countryFlag, data.flags[7]);
}

TEST_F(MenuLobby, APickedMapCountsDownFromThreeAndLoadsItsDeathmatchScene) {
    // Map 2 has to be owned, or the tap on it would open the purchase offer instead of the lobby.
    PlayerPrefs::SetInt("Map2", 1);
    Start();
    ToDeathmatch();
    Tap("Canvas/MapPanel/Maps/2");
    Seconds(1.6);
    Tap("Canvas/BtnStart");  // on to the level tab, where the lobby stays
    Tap("Canvas/BtnStart");  // the start
    EXPECT_FALSE(Shown("Canvas/BtnStart"));
    EXPECT_TRUE(Shown("Canvas/UIBlocker"));
    // Notes the text only when it changes, so the order of the steps is compared and not how long
    // each one stays. The blank before the first step belongs to the expected list.
    std::vector<std::string> shown;
    // Three steps 0.2 s apart and one more second put the load at 1.6 s, so the 2 s are only a
    // limit for a load that does not come.
    for (int i = 0; i < Frames(2) && !w.loadPending(); ++i) {
        w.Step();
        const std::string text = TextAt("Canvas/TDMLobby/CountDownText");
        if (shown.empty() || shown.back() != text) shown.push_back(text);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"", "3 Sec.", "2 Sec.", "1 Sec."}));
    // 0.2 s to the first step, two more, 1 s after the last.
    EXPECT_EQ(w.pendingLoadScene(), "MapTwo") << "map 2's deathmatch is fought in MapTwo";
    EXPECT_TRUE(Shown("Canvas/TDMLobby/LoadingDialogueTDM"));
}

TEST_F(MenuLobby, WithoutAMapPickTheCounterOfTheHandOverCountsFiveToOne) {
    Start();
    Seconds(1.1);  // the lobby is handed over with a counter of 5
    ToDeathmatch();
    Tap("Canvas/BtnStart");
    // Read after the tap that merely moves on to the next tab, so times are measured from the tap
    // that starts the count-down.
    const double started = engine::Time::time();
    Tap("Canvas/BtnStart");
    std::vector<std::pair<std::string, double>> shown;
    while (!w.loadPending() && engine::Time::time() - started < 3) {
        w.Step();
        const std::string text = TextAt("Canvas/TDMLobby/CountDownText");
        // Blank text is skipped here, which leaves just the steps, each with the time it first
        // appears.
        if (!text.empty() && (shown.empty() || shown.back().first != text))
            shown.emplace_back(text, engine::Time::time() - started);
    }
    ASSERT_EQ(shown.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(shown[size_t(i)].first, std::to_string(5 - i) + " Sec.");
        // "5 Sec." is due at 0.2 s and "1 Sec." at 1.0 s. The narrow tolerance means that a step
        // one frame late fails.
        EXPECT_NEAR(shown[size_t(i)].second, 0.2 * (i + 1), 1e-6);
    }
    EXPECT_NEAR(engine::Time::time() - started, 2.0, 1e-6) << "the load starts 1 s after the last step";
    EXPECT_EQ(w.pendingLoadScene(), "MapTwo");
}

TEST_F(MenuLobby, TheLoadingDisplayFollowsTheLoadAndSurvivesAMissingText) {
    Start();
    ToDeathmatch();
    Tap("Canvas/MapPanel/Maps/0");
    Seconds(1.6);
    Tap("Canvas/BtnStart");
    // Set before the start so that the load's first report is the known 0.456: the text rounds it
    // to 46% while the bar keeps the exact value.
    w.SetLoadProgressSteps({0.456f, 0.6f, 0.9f});
    Tap("Canvas/BtnStart");
    ASSERT_TRUE(StepUntil([&] { return w.loadPending(); }, 2));
    w.Step();  // shows what the load reported at the end of the frame it began
    EXPECT_EQ(TextAt("Canvas/TDMLobby/LoadingDialogueTDM/LoadingText"), "46%");
    EXPECT_FLOAT_EQ(At<engine::Image>("Canvas/TDMLobby/LoadingDialogueTDM/LoadingBar")->fillAmount(), 0.456f);
    // Takes one part of the display away in the middle of the load. That may leave a line in the
    // log, but no error.
    engine::Destroy(Obj("Canvas/TDMLobby/LoadingDialogueTDM/LoadingText"));
    w.Step();
    EXPECT_TRUE(w.log().Contains("Async not loaded!"));
    EXPECT_EQ(Errors(), 0) << ErrorLines();
    EXPECT_TRUE(StepUntil([&] { return w.activeScene() == "MapTwo"; }, 1)) << "the load goes on";
}

}  // namespace
