// The end of a team deathmatch in its map scene: the status line and its lead
// cues, the end at the points target and at the clock, the pay-out and the
// saved counts, the results panels with the standings and the best player,
// and what a second pass of the results (leaving through an end panel) must
// leave alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/PrefsStore.h"
#include "game/mission/SoundManager.h"
#include "game/state/SavedData.h"
#include "game/tdm/PlayerUI_Info.h"
#include "game/tdm/TDMPlayersHandlerScript.h"
#include "packages/ai/SoldierAI.h"
#include "packages/analytics/AnalyticsService.h"
#include "scenes/MapSceneFixture.h"
#include "scenes/Scenes.h"

namespace {

using game::GameManager;
using game::GameMode;
using game::PlayerInfoRef;
using game::PlayerUI_Info;
using game::SavedData;

int TdmOutcomeSaved(const char* key) { return engine::PlayerPrefs::GetInt(key); }

class TdmOutcomeTest : public maptest::MapSceneTest {
protected:
    GameManager* g = nullptr;

    // As the game goes: the menu draws the teams, the deathmatch loads, its
    // count-down ends and both teams stand, holding their fire.
    void StartMatch() {
        // Each match of a test counts from nothing.
        for (const char* key : {SavedData::kCoins, SavedData::kTDMWins, SavedData::kTDMLoose})
            engine::PlayerPrefs::SetInt(key, 0);
        analytics::AnalyticsService::Reset();
        engine::Time::SetTimeScale(1);
        engine::PlayerPrefs::SetString("PlayerName", "Ace");
        g = FromMenu(GameMode::TDM, 2, 1);
        ASSERT_NE(g, nullptr);
        for (int i = 0; i < Frames(5) && !g->isStartTdm; ++i) w.Step();
        ASSERT_TRUE(g->isStartTdm);
        w.Step(2);
        Calm();
    }
    static void Calm() {
        for (ai::SoldierAI* mind : engine::FindObjectsOfType<ai::SoldierAI>()) mind->setEnabled(false);
    }
    game::TDMPlayersHandlerScript& Roster() { return *g->playerStatsHolder; }
    std::vector<PlayerInfoRef>& Team(bool a) { return a ? Roster().TeamAPlayers : Roster().TeamBPlayers; }

    // The live scores with their results copies, as the score operations keep them.
    void Scores(int a, int b) {
        g->playerScore = g->userPoints = a;
        g->enemyScore = g->enemyPoints = b;
    }
    // Kills and deaths of a team's members in list order, as the scoreboard counts them.
    void Counts(bool a, const std::vector<int>& kills, const std::vector<int>& deaths = {}) {
        for (size_t i = 0; i < kills.size(); ++i) {
            Team(a).at(i)->playerKills = kills[i];
            Team(a).at(i)->playerDeaths = i < deaths.size() ? deaths[i] : 0;
        }
    }
    // Ends the match through the points target: the side's last point.
    void Decide(bool won) {
        if (won) {
            Scores(g->totalScore - 1, g->enemyScore);
            g->AddEnemiesKilled();
        } else {
            Scores(g->playerScore, g->totalScore - 1);
            g->AddPlayerKilled();
        }
    }

    bool WinUp() const { return g->gameWinPanelTDM->activeSelf(); }
    bool LossUp() const { return g->gameLoosePanelTDM->activeSelf(); }
    int Lines(const std::string& text) {
        int n = 0;
        for (const auto& line : w.log().lines()) n += line.text == text;
        return n;
    }
    std::vector<std::string> Cues() {
        std::vector<std::string> out;
        for (const auto& played : game::SoundManager::instance->TDMStatusSource->history()) out.push_back(played.clip);
        return out;
    }
    static std::vector<std::string> Events() {
        std::vector<std::string> out;
        const auto& service = analytics::AnalyticsService::Get();
        for (const auto* list : {&service.sent(), &service.held()})
            for (const auto& e : *list)
                if (e.status == analytics::ProgressionStatus::Start && (e.text == "TDM Win" || e.text == "TDM Lose"))
                    out.push_back(e.text);
        return out;
    }
    struct Row {
        std::string name, kills, deaths, flag;
        bool operator==(const Row&) const = default;
    };
    static Row Shown(const PlayerUI_Info& row) {
        return {row.name->text, row.kills->text, row.deaths->text, row.flag->sprite.name};
    }
    static std::vector<Row> Shown(const std::vector<engine::Ref<PlayerUI_Info>>& rows) {
        std::vector<Row> out;
        for (const auto& row : rows) out.push_back(Shown(*row));
        return out;
    }
    // What the rows of a team must show: its members by kills, highest first,
    // equal kills in list order.
    std::vector<Row> Standings(bool a) {
        std::vector<PlayerInfoRef> team = Team(a);
        std::stable_sort(team.begin(), team.end(), [](auto& x, auto& y) { return x->playerKills > y->playerKills; });
        std::vector<Row> out;
        for (const auto& m : team)
            out.push_back({m->playerName, std::to_string(m->playerKills), std::to_string(m->playerDeaths),
                           m->countryFlag.name});
        return out;
    }
};

// ---- the points target and the status line

TEST_F(TdmOutcomeTest, TheSideThatReachesTheTargetDecidesAtOnceWithTheStatusSetInTheSameCheck) {
    struct Case {
        bool teamAScores;
        const char* status;
        bool won;
    } cases[] = {{true, "Winning", true}, {false, "Losing", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        StartMatch();
        ASSERT_EQ(g->totalScore, 250);
        Scores(249, 249);
        g->UpdateScore();
        EXPECT_FALSE(WinUp() || LossUp());
        EXPECT_EQ(g->currentStatus->text, "Draw");
        const int statusLines = Lines(c.status);
        c.teamAScores ? g->AddEnemiesKilled() : g->AddPlayerKilled();
        EXPECT_EQ(Lines(c.status), statusLines + 1);
        EXPECT_EQ(g->currentStatus->text, c.status);
        EXPECT_EQ(WinUp(), c.won);
        EXPECT_EQ(LossUp(), !c.won);
        EXPECT_EQ(g->_IsWin, c.won);
        EXPECT_EQ(engine::Time::timeScale(), 0);
        EXPECT_EQ(TdmOutcomeSaved(SavedData::kTDMWins), c.won ? 1 : 0);
        EXPECT_EQ(TdmOutcomeSaved(SavedData::kTDMLoose), c.won ? 0 : 1);
        EXPECT_EQ(Events(), std::vector<std::string>{c.won ? "TDM Win" : "TDM Lose"});
        // The final points stay on both panels; the live counters start again.
        EXPECT_EQ(g->playerPointsTextWin->text, c.teamAScores ? "250" : "249");
        EXPECT_EQ(g->enemyPointsTextLose->text, c.teamAScores ? "249" : "250");
        EXPECT_EQ(g->playerScore + g->enemyScore + g->userPoints + g->enemyPoints, 0);
        engine::Time::SetTimeScale(1);
    }
}

TEST_F(TdmOutcomeTest, ALeadOfOneIsAnnouncedWhenAScoreMakesItAndNotByAHeadshotsCheck) {
    StartMatch();
    Scores(10, 10);
    g->UpdateScore();
    EXPECT_EQ(g->currentStatus->text, "Draw");
    EXPECT_TRUE(Cues().empty());

    g->AddEnemiesKilled();
    EXPECT_EQ(g->currentStatus->text, "Winning");
    EXPECT_EQ(Cues(), std::vector<std::string>{"gained_the_lead"});
    // A headshot checks the scores before its kill is counted: same lead, no cue.
    g->AddHeadShots();
    EXPECT_EQ(Cues().size(), 1u);

    g->AddPlayerKilled();
    EXPECT_EQ(g->currentStatus->text, "Draw");
    EXPECT_EQ(Cues().size(), 1u);
    g->AddPlayerKilled();
    EXPECT_EQ(g->currentStatus->text, "Losing");
    EXPECT_EQ(Cues(), (std::vector<std::string>{"gained_the_lead", "lost_the_lead"}));
    // Two behind is no new news; a lead of two shrinking to one is announced again.
    g->AddPlayerKilled();
    EXPECT_EQ(Cues().size(), 2u);
    Scores(13, 11);
    g->UpdateScore();
    g->AddPlayerKilled();
    EXPECT_EQ(Cues().back(), "gained_the_lead");
    EXPECT_FALSE(WinUp() || LossUp());
}

// ---- the clock

TEST_F(TdmOutcomeTest, WhenTheClockRunsOutTheHigherScoreWinsAndADrawIsALoss) {
    struct Case {
        int a, b;
        bool won;
    } cases[] = {{120, 119, true}, {119, 119, false}, {119, 120, false}, {0, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + " to " + std::to_string(c.b));
        StartMatch();
        Scores(c.a, c.b);
        g->missionTimeSeconds = 0.05f;
        for (int i = 0; i < 5 && g->timerIsRunning; ++i) w.Step();
        ASSERT_FALSE(g->timerIsRunning);
        EXPECT_EQ(WinUp(), c.won);
        EXPECT_EQ(LossUp(), !c.won);
        EXPECT_EQ(TdmOutcomeSaved(SavedData::kTDMWins), c.won ? 1 : 0);
        EXPECT_EQ(TdmOutcomeSaved(SavedData::kTDMLoose), c.won ? 0 : 1);
        EXPECT_EQ(TdmOutcomeSaved(SavedData::kCoins), c.won ? 1000 : 0);
        EXPECT_EQ(engine::Time::timeScale(), 0);
        engine::Time::SetTimeScale(1);
    }
}

TEST_F(TdmOutcomeTest, ADecidedOrAbandonedMatchIsNeverDecidedAgain) {
    // Won at the clock; in the second before the next scene loads (time runs
    // again) the enemy scores and the scores are checked again: nothing more.
    StartMatch();
    Scores(120, 119);
    g->missionTimeSeconds = 0.05f;
    w.Step(3);
    ASSERT_TRUE(WinUp());
    engine::Time::SetTimeScale(1);
    g->AddPlayerKilled();
    g->CheckTDMScore();
    w.Step(3);
    EXPECT_TRUE(WinUp());
    EXPECT_FALSE(LossUp());
    EXPECT_EQ(TdmOutcomeSaved(SavedData::kTDMWins), 1);
    EXPECT_EQ(TdmOutcomeSaved(SavedData::kTDMLoose), 0);
    EXPECT_EQ(TdmOutcomeSaved(SavedData::kCoins), 1000);
    EXPECT_EQ(Events().size(), 1u);

    // Left through the pause panel (its Restart closes the books) with the
    // clock about to run out: neither a win nor a loss.
    StartMatch();
    Scores(5, 3);
    g->GameEnd();
    g->missionTimeSeconds = 0.05f;
    w.Step(3);
    EXPECT_FALSE(g->timerIsRunning);
    EXPECT_FALSE(WinUp() || LossUp());
    EXPECT_EQ(TdmOutcomeSaved(SavedData::kTDMWins), 0);
    EXPECT_EQ(TdmOutcomeSaved(SavedData::kTDMLoose), 0);
    EXPECT_TRUE(Events().empty());
}

// ---- pay-out and a second pass of the results

TEST_F(TdmOutcomeTest, AWinPaysAThousandAndFiftyPerHeadshotAndShowsItWhileALossPaysNothing) {
    for (bool won : {true, false}) {
        SCOPED_TRACE(won ? "won" : "lost");
        StartMatch();
        engine::PlayerPrefs::SetInt(SavedData::kCoins, 200);
        g->headShots = 6;
        Decide(won);
        EXPECT_EQ(TdmOutcomeSaved(SavedData::kCoins), won ? 1500 : 200);
        EXPECT_EQ(g->pointsScored, won ? 1300 : 0) << "what a double reward would pay again";
        EXPECT_EQ(g->battleRewards->text, "1300");
        EXPECT_TRUE(g->battleRewards->gameObject()->activeInHierarchy() == won) << "shown on the won panel only";
        EXPECT_EQ(g->headshotTextWin->text, "6");
        EXPECT_EQ(g->headshotTextLose->text, "6");
        EXPECT_EQ(g->headShots, 0);
        engine::Time::SetTimeScale(1);
    }
}

TEST_F(TdmOutcomeTest, LeavingTheWonPanelRunsTheResultsAgainAndChangesNothingSavedOrCounted) {
    StartMatch();
    Counts(true, {2, 4, 1, 0}, {1, 1, 1, 1});
    Counts(false, {3, 1, 0, 2}, {2, 0, 1, 1});
    g->headShots = 3;
    g->matchMaxStreak = 4;
    Decide(true);
    ASSERT_TRUE(WinUp());
    EXPECT_EQ(TdmOutcomeSaved(SavedData::kCoins), 1150);
    EXPECT_EQ(g->totalKills_A, 7);
    EXPECT_EQ(g->totalKills_B, 6);
    EXPECT_EQ(g->A_TeamtotalKills->text, "7");
    EXPECT_EQ(g->B_TeamtotalKills->text, "6");
    EXPECT_EQ(g->matchMaxStreak, 0);
    for (bool a : {true, false})
        for (const PlayerInfoRef& m : Team(a)) EXPECT_EQ(m->playerKills + m->playerDeaths, 0) << m->playerName;
    const engine::PrefEntries saved = w.prefs().entries();

    // Home, Restart and Next Level each close the books once more before they load.
    g->GameEnd();
    const engine::PrefEntries after = w.prefs().entries();
    ASSERT_EQ(after.size(), saved.size());
    for (const auto& [key, value] : saved) {
        ASSERT_TRUE(after.count(key)) << key;
        EXPECT_TRUE(engine::SameValue(after.at(key), value)) << key;
    }
    EXPECT_EQ(g->totalKills_A, 7);
    EXPECT_EQ(g->totalKills_B, 6);
    EXPECT_EQ(g->A_TeamtotalKills->text, "7");
    // The counters were cleared: zeros, and the reward of no headshots on the texts.
    EXPECT_EQ(g->playerPointsTextWin->text, "0");
    EXPECT_EQ(g->headshotTextWin->text, "0");
    EXPECT_EQ(g->battleRewards->text, "1000");
    EXPECT_TRUE(WinUp());
    EXPECT_FALSE(LossUp());
    EXPECT_EQ(Events().size(), 1u);
    engine::Time::SetTimeScale(1);
}

// ---- the results panels

TEST_F(TdmOutcomeTest, BothPanelsShowBothTeamsInStandingsOrderWhateverTheOutcome) {
    for (bool won : {true, false}) {
        SCOPED_TRACE(won ? "won" : "lost");
        StartMatch();
        for (bool a : {true, false})
            for (size_t i = 0; i < Team(a).size(); ++i) Team(a)[i]->countryFlag = {"Flag" + std::to_string(i)};
        Counts(true, {1, 4, 2, 4}, {3, 0, 1, 2});
        Counts(false, {2, 2, 5, 0}, {1, 4, 0, 2});
        const std::vector<Row> a = Standings(true), b = Standings(false);
        ASSERT_EQ(a.size(), 4u);
        ASSERT_EQ(a[0].kills, "4");
        Decide(won);
        EXPECT_EQ(Shown(g->A_Teamobjects), a);
        EXPECT_EQ(Shown(g->A_Teamobjects_Lose), a);
        EXPECT_EQ(Shown(g->B_Teamobjects), b);
        EXPECT_EQ(Shown(g->B_Teamobjects_Lose), b);
        // The lists themselves now stand in that order.
        EXPECT_EQ(Team(true)[0]->playerName, a[0].name);
        // Totals on the shown panel; the other panel's stay as they were.
        EXPECT_EQ((won ? g->A_TeamtotalKills : g->A_TeamtotalKills_Lose)->text, "11");
        EXPECT_EQ((won ? g->B_TeamtotalKills : g->B_TeamtotalKills_Lose)->text, "9");
        EXPECT_EQ((won ? g->A_TeamtotalKills_Lose : g->A_TeamtotalKills)->text, "0");
        engine::Time::SetTimeScale(1);
    }
}

TEST_F(TdmOutcomeTest, TheBestPlayerIsTheLastOfTheWinningSidesLeadersAndWithNoKillsItsLastMember) {
    struct Case {
        const char* what;
        std::vector<int> kills;
        size_t best;  // list index before the standings sort
    } cases[] = {
        {"two tied at the top", {3, 5, 5, 1}, 2},
        {"no kills at all", {0, 0, 0, 0}, 3},
        {"one clear leader first", {6, 2, 2, 0}, 0},
    };
    for (bool won : {true, false})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(won ? "won, " : "lost, ") + c.what);
            StartMatch();
            // The winning side's counts; the other side leads by far, so only
            // the winning side can supply the best player.
            Counts(won, c.kills, {4, 3, 2, 1});
            Counts(!won, {9, 9, 9, 9});
            for (size_t i = 0; i < 4; ++i) Team(won)[i]->countryFlag = {"Flag" + std::to_string(i)};
            const game::PlayerInfo best = *Team(won).at(c.best);
            Decide(won);
            EXPECT_EQ(g->bigNumber, c.kills[c.best]);
            EXPECT_EQ(g->MVP, best.playerID);
            const PlayerUI_Info& box = *(won ? g->MVP_OfMatch : g->MVP_OfMatch_Lose);
            EXPECT_EQ(Shown(box), (Row{best.playerName, std::to_string(best.playerKills),
                                       std::to_string(best.playerDeaths), best.countryFlag.name}));
            // The other panel's box is left alone.
            EXPECT_EQ(Shown(*(won ? g->MVP_OfMatch_Lose : g->MVP_OfMatch)).name, "");
            engine::Time::SetTimeScale(1);
        }
}

// ---- a whole match

TEST_F(TdmOutcomeTest, BotsPlayingToTheTargetEndTheMatchWithTheirStandingsOnThePanel) {
    StartMatch();
    for (ai::SoldierAI* mind : engine::FindObjectsOfType<ai::SoldierAI>()) mind->setEnabled(true);
    g->totalScore = 4;  // a short match; the rule is the same at 250
    std::vector<PlayerInfoRef> a = Team(true), b = Team(false);
    int seconds = 0;
    for (; seconds < 200 && !WinUp() && !LossUp(); ++seconds) w.Step(60);
    ASSERT_TRUE(WinUp() || LossUp()) << "after " << seconds << " s: " << g->playerScore << " to " << g->enemyScore;
    EXPECT_NE(WinUp(), LossUp());
    EXPECT_EQ(engine::Time::timeScale(), 0);
    const bool won = WinUp();
    EXPECT_EQ(TdmOutcomeSaved(won ? SavedData::kTDMWins : SavedData::kTDMLoose), 1);
    // The winner's points are the target; every row shows a member and the
    // shown totals are the sums of the rows.
    EXPECT_EQ((won ? g->playerPointsTextWin : g->enemyPointsTextLose)->text, "4");
    const auto& shownA = Shown(won ? g->A_Teamobjects : g->A_Teamobjects_Lose);
    const auto& shownB = Shown(won ? g->B_Teamobjects : g->B_Teamobjects_Lose);
    int sumA = 0, sumB = 0;
    for (const Row& r : shownA) {
        EXPECT_FALSE(r.name.empty() && r.flag.empty());
        sumA += std::stoi(r.kills);
    }
    for (const Row& r : shownB) sumB += std::stoi(r.kills);
    EXPECT_EQ((won ? g->A_TeamtotalKills : g->A_TeamtotalKills_Lose)->text, std::to_string(sumA));
    EXPECT_EQ((won ? g->B_TeamtotalKills : g->B_TeamtotalKills_Lose)->text, std::to_string(sumB));
    EXPECT_GT(sumA + sumB, 0);
    EXPECT_TRUE(Errors().empty()) << testing::PrintToString(Errors());
    // Time stands still: nothing changes on the panel while it is up.
    const std::string total = (won ? g->A_TeamtotalKills : g->A_TeamtotalKills_Lose)->text;
    w.Step(120);
    EXPECT_EQ((won ? g->A_TeamtotalKills : g->A_TeamtotalKills_Lose)->text, total);
    EXPECT_EQ(TdmOutcomeSaved(SavedData::kTDMWins) + TdmOutcomeSaved(SavedData::kTDMLoose), 1);
    engine::Time::SetTimeScale(1);
}

}  // namespace
