// The deathmatch's results panels and status line as the map scene builds
// them: where they stand, what the controller is handed, the buttons' wiring
// by listener name, and what an open panel does to the HUD and the sound.
#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "game/state/SavedData.h"
#include "game/tdm/PlayerUI_Info.h"
#include "game/tdm/TDMPlayersHandlerScript.h"
#include "scenes/MapSceneFixture.h"
#include "scenes/TdmPanels.h"

namespace {

using game::GameManager;
using game::GameMode;

class TdmPanelsTest : public maptest::MapSceneTest {
protected:
    // Starts a deathmatch and runs one frame, so the scene's parts have started before a test
    // looks at them. A missing controller is only an expectation here, because gtest's fatal
    // assertions can't be used in a function that returns a value.
    GameManager* Deathmatch() {
        GameManager* g = Mission(GameMode::TDM, 2, 1);
        EXPECT_NE(g, nullptr);
        w.Step();
        return g;
    }
};

TEST_F(TdmPanelsTest, TheStatusLineStandsOnTheDeathmatchScoreAndStaysEmptyUntilTheClockRuns) {
    GameManager* g = Deathmatch();
    ASSERT_EQ(g->currentStatus.get(), Find("Canvas/HUD/TDMScore/CurrentStatus")->GetComponent<engine::Text>());
    EXPECT_TRUE(Active("Canvas/HUD/TDMScore/CurrentStatus"));
    g->AddEnemiesKilled();
    EXPECT_EQ(g->currentStatus->text, "") << "before the count-down ends only the target is checked";
    // Waits for the count-down to end, up to 5 s. If it never ends, the status check below fails.
    for (int i = 0; i < Frames(5) && !g->isStartTdm; ++i) w.Step();
    // The same call as before the clock ran, now with a visible effect: the kills added here are
    // for the player's side, so the line reads as a lead.
    g->AddEnemiesKilled();
    EXPECT_EQ(g->currentStatus->text, "Winning");
    // A mission has no deathmatch HUD, so no status either.
    Mission(GameMode::LevelBased, 2, 1);
    // Gives the newly loaded mission a frame before its HUD is looked at.
    w.Step();
    EXPECT_FALSE(Active("Canvas/HUD/TDMScore/CurrentStatus"));
}

TEST_F(TdmPanelsTest, BothPanelsAreBuiltHiddenWithOneRowPerTeamMemberAndHandedToTheController) {
    GameManager* g = Deathmatch();
    const size_t team = game::TDMPlayersHandlerScript::kTeamSize;
    // Pairs a panel's path with the references the controller holds for it, so one loop can check
    // the win and the lose panel alike.
    struct Side {
        const char* path;
        engine::Ref<engine::GameObject> panel;
        std::vector<engine::Ref<game::PlayerUI_Info>> a, b;
        engine::Ref<game::PlayerUI_Info> best;
    } sides[] = {{"Canvas/TDMWinPanel", g->gameWinPanelTDM, g->A_Teamobjects, g->B_Teamobjects, g->MVP_OfMatch},
                 {"Canvas/TDMLosePanel", g->gameLoosePanelTDM, g->A_Teamobjects_Lose, g->B_Teamobjects_Lose,
                  g->MVP_OfMatch_Lose}};
    for (const Side& s : sides) {
        SCOPED_TRACE(s.path);
        const std::string p = s.path;
        // Compares the object itself, so a controller handed the other panel, or a second one
        // built alike, would fail.
        ASSERT_EQ(s.panel.get(), Find(p));
        EXPECT_FALSE(s.panel->activeSelf());
        // The end of a match silences every sound but the panels' own.
        EXPECT_EQ(s.panel->tag(), scenes::kTdmEndPanelTag);
        EXPECT_NE(s.panel->GetComponent<engine::AudioSource>(), nullptr);
        // The sizes are asserted because the loop below indexes both lists up to the team size.
        ASSERT_EQ(s.a.size(), team);
        ASSERT_EQ(s.b.size(), team);
        // The order counts as well as the number: entry 0 of a team's list must be the object
        // named Row0, entry 1 must be Row1, and so on. The Kills text stands for the wiring inside
        // a row.
        for (size_t i = 0; i < team; ++i) {
            const std::string row = "/Row" + std::to_string(i);
            EXPECT_EQ(s.a[i].get(), Find(p + "/TeamA" + row)->GetComponent<game::PlayerUI_Info>());
            EXPECT_EQ(s.b[i].get(), Find(p + "/TeamB" + row)->GetComponent<game::PlayerUI_Info>());
            EXPECT_EQ(s.a[i]->kills.get(), Find(p + "/TeamA" + row + "/Kills")->GetComponent<engine::Text>());
        }
        EXPECT_EQ(s.best.get(), Find(p + "/BestPlayer")->GetComponent<game::PlayerUI_Info>());
    }
    // Samples the single texts from both panels. Each is looked up under its own panel's path, so
    // fields swapped between winning and losing would show.
    EXPECT_EQ(g->A_TeamtotalKills.get(), Find("Canvas/TDMWinPanel/TeamATotalKills")->GetComponent<engine::Text>());
    EXPECT_EQ(g->B_TeamtotalKills_Lose.get(),
              Find("Canvas/TDMLosePanel/TeamBTotalKills")->GetComponent<engine::Text>());
    EXPECT_EQ(g->headshotTextLose.get(), Find("Canvas/TDMLosePanel/Headshots")->GetComponent<engine::Text>());
    EXPECT_EQ(g->battleRewards.get(), Find("Canvas/TDMWinPanel/BattleRewards")->GetComponent<engine::Text>());
}

TEST_F(TdmPanelsTest, EachButtonCallsItsControllerOperationByName) {
    GameManager* g = Deathmatch();
    // The listener is kept as a name, and a renamed controller operation has to be renamed here
    // too.
    struct Case {
        const char* path;
        const char* listener;
    } cases[] = {
        {"Canvas/TDMWinPanel/NextLevel", "Next_Level"},
        {"Canvas/TDMWinPanel/Restart", "Restart"},
        {"Canvas/TDMWinPanel/Home", "Home"},
        {"Canvas/TDMWinPanel/DoubleReward", "ShowRewardedVideoFor2xCoins"},
        {"Canvas/TDMLosePanel/Restart", "Restart"},
        {"Canvas/TDMLosePanel/Home", "Home"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        engine::GameObject* obj = Find(c.path);
        ASSERT_NE(obj, nullptr);
        auto* button = obj->GetComponent<engine::Button>();
        ASSERT_NE(button, nullptr);
        // Exactly one listener must be there. With none, the removal below would prove nothing,
        // and with two a tap would do more than the named operation.
        ASSERT_EQ(button->onClick.listenerCount(), 1u);
        // Removing the controller's listener of that name leaves the button with none.
        button->onClick.RemoveListener({g, c.listener});
        // A listener with another name or on another object would survive the removal, and the
        // count would stay at 1.
        EXPECT_EQ(button->onClick.listenerCount(), 0u);
    }
    // A lost match pays nothing: no reward to show, double or go on from.
    for (const char* none : {"Canvas/TDMLosePanel/NextLevel", "Canvas/TDMLosePanel/DoubleReward",
                             "Canvas/TDMLosePanel/BattleRewards"})
        EXPECT_EQ(Find(none), nullptr) << none;
}

TEST_F(TdmPanelsTest, AnOpenResultsPanelShowsTheBestStreakHidesTheDamageHudAndKeepsItsSound) {
    for (bool won : {true, false}) {
        SCOPED_TRACE(won ? "won" : "lost");
        // Saved before the match is built, so the panel finds it when it opens. The two rounds use
        // 7 and 3, so a number left over from the won round can't pass in the lost one.
        engine::PlayerPrefs::SetInt(game::SavedData::kMaxKillStreak, won ? 7 : 3);
        GameManager* g = Deathmatch();
        ASSERT_TRUE(g->damageHud->activeSelf());
        (won ? g->playerScore : g->enemyScore) = g->totalScore - 1;
        // The score was set one short of the target, so this single kill ends the match: by an
        // enemy's death in the won round, by the player's in the lost one.
        won ? g->AddEnemiesKilled() : g->AddPlayerKilled();
        const std::string panel = won ? "Canvas/TDMWinPanel" : "Canvas/TDMLosePanel";
        ASSERT_TRUE(Active(panel));
        w.Step();  // the panel's parts start, with time stopped
        EXPECT_EQ(Find(panel + "/MaxKillStreak")->GetComponent<engine::Text>()->text,
                  std::string("MAX KILL STREAK : ") + (won ? "7" : "3"));
        EXPECT_FALSE(g->damageHud->activeSelf());
        // Leaving silences the scene again, as Home does: the panel's sound stays.
        g->MuteAllAudios();
        EXPECT_FALSE(Find(panel)->GetComponent<engine::AudioSource>()->mute);
        EXPECT_TRUE(g->gameMusic->mute);
        // Looks through the whole log for the complaint about an absent audio source, so a panel
        // that tried to play without one fails even if nothing else does.
        for (const auto& line : w.log().lines())
            EXPECT_EQ(line.text.find("has no audio source"), std::string::npos) << line.text;
        // Closing the panel must bring the damage HUD back, so hiding it lasts only as long as the
        // panel is open.
        Find(panel)->SetActive(false);
        EXPECT_TRUE(g->damageHud->activeSelf());
        // The finished match left time stopped. It has to run again before the second round builds
        // its own deathmatch, and before any test that follows.
        engine::Time::SetTimeScale(1);
    }
}

}  // namespace
