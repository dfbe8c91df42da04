// Kill accounting in a map scene: the deathmatch scores and the player's
// death, headshots with their badge and thresholds, the kill streak through
// real kills, the kill feed and local kills, the bot glue's dispatch for every
// mode and soldier kind, who is credited with a deathmatch death, and the
// stronger bodies of a participant who keeps dying.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "game/frontend/MainMenuManager.h"
#include "game/mission/MaxStreakShow.h"
#include "game/mission/damageHudEnableSc.h"
#include "game/services/GPGSIds.h"
#include "game/state/SavedData.h"
#include "game/tdm/KillNotificationCallBack.h"
#include "game/tdm/TDMPlayersHandlerScript.h"
#include "game/tdm/tdmAI.h"
#include "packages/ai/AgentHealth.h"
#include "packages/ai/Combatant.h"
#include "packages/ai/SoldierAI.h"
#include "packages/gameservices/PlayServices.h"
#include "packages/killfeed/KillFeedRow.h"
#include "packages/killfeed/KillFeedWidget.h"
#include "packages/killfeed/LocalKillRow.h"
#include "packages/player/PlayerController.h"
#include "scenes/MapSceneFixture.h"
#include "scenes/Scenes.h"
#include "scenes/Widgets.h"

namespace {

using game::GameManager;
using game::GameMode;
using game::GPGSIds;
using game::PlayerInfoRef;
using game::SavedData;
using game::tdmAI;

class KillTest : public maptest::MapSceneTest {
protected:
    gameservices::PlayServices& service = gameservices::PlayServices::Get();

    // gtest builds a new fixture for each test, so the service is set up and signed in before any
    // scene loads and the reports of a test have somewhere to land.
    KillTest() {
        service.InitializeInstance(gameservices::ClientConfiguration::Default());
        service.Activate();
        service.DebugLogEnabled(true);
        service.Authenticate(gameservices::SignInInteractivity::CanPromptAlways);
    }

    // As the game goes: the menu draws the teams, then the deathmatch loads.
    GameManager* Deathmatch() {
        // The preferences are written before the menu loads. The name is the one that the kill
        // feed rows and the notification callback are later expected to show.
        engine::PlayerPrefs::SetString("PlayerName", "Ace");
        engine::PlayerPrefs::SetInt(SavedData::kIsTutorialDone, 1);
        engine::PlayerPrefs::SetInt("FirstPlay", 1);
        engine::PlayerPrefs::SetInt("FirstTime", 1);
        scenes::RegisterMainMenuScene();
        engine::SceneManager::LoadScene("MainMenu");
        w.Step(2);
        engine::FindObjectOfType<game::TDMPlayersHandlerScript>()->Reset_Teams();
        GameManager* g = Mission(GameMode::TDM, 2, 1);
        EXPECT_NE(g, nullptr);
        w.Step();
        return g;
    }
    // The count-down is over and both teams stand, holding their fire so that
    // only the test's shots kill.
    GameManager* DeathmatchUnderWay() {
        GameManager* g = Deathmatch();
        // Polls for up to five seconds and leaves as soon as the match starts, so the helper does
        // not depend on the exact length of the count-down.
        for (int i = 0; i < Frames(5) && !g->isStartTdm; ++i) w.Step();
        EXPECT_TRUE(g->isStartTdm);
        w.Step(2);
        Calm();
        return g;
    }
    // Switches off the minds that exist at this moment. A replacement that stands up later arrives
    // with its mind on, so this has to be called again after each wait for one.
    void Calm() {
        for (ai::SoldierAI* mind : engine::FindObjectsOfType<ai::SoldierAI>()) mind->setEnabled(false);
    }
    // Waits until the side has `n` standing again (the replacements), calm.
    void AwaitStanding(bool enemy, size_t n) {
        // Gives up after five seconds. The assertion below then ends this helper but not the
        // calling test, which goes on with too few soldiers and fails at its own checks.
        for (int i = 0; i < Frames(5) && Standing(enemy).size() < n; ++i) w.Step();
        Calm();
        ASSERT_EQ(Standing(enemy).size(), n);
    }
    game::TDMPlayersHandlerScript* Roster() { return gm()->playerStatsHolder.get(); }
    // Looks the player up on each call, because loading another mission replaces the scene and
    // with it the player. Calling a hook stands in for the player package reporting that event.
    static player::PlayerHooks& PlayerHooks() {
        return Find("PlayerRig/Player")->GetComponent<player::PlayerController>()->hooks;
    }

    // A dead body stays in the scene for a while with its glue, so the flag has to be checked as
    // well as the side.
    static std::vector<tdmAI*> Standing(bool enemy) {
        std::vector<tdmAI*> out;
        for (tdmAI* glue : engine::FindObjectsOfType<tdmAI>())
            if (glue->isEnemy == enemy && !glue->isDead) out.push_back(glue);
        return out;
    }
    // One finishing hit as a weapon lands it.
    static void Kill(tdmAI* glue, bool byPlayer, bool head = false, PlayerInfoRef owner = nullptr) {
        // The damage is far above the hundred or so health of the strongest body in these tests,
        // so one hit kills. The values are the amount, the owner's record, whether the player
        // fired and whether it hit the head.
        glue->GetComponent<ai::AgentHealth>()->ApplyDamage({1e6f, owner, byPlayer, head});
    }
    // Passes the player's own roster record as the owner as well as the flag, so that the kill can
    // be credited to a participant.
    void KillByPlayer(tdmAI* glue, bool head = false) { Kill(glue, true, head, Roster()->myInfo); }

    // Counts log lines, not occurrences: a line holding the fragment twice counts once.
    int Lines(const std::string& fragment) {
        int n = 0;
        for (const auto& line : w.log().lines())
            if (line.text.find(fragment) != std::string::npos) ++n;
        return n;
    }
    // Gives -1 for a board without a score, which keeps "nothing reported" apart from a reported
    // 0.
    int64_t Best(const std::string& board) {
        auto it = service.state().leaderboards.find(board);
        return it == service.state().leaderboards.end() ? -1 : it->second;
    }
    // Lists the clips in the order of the source's history, repeats included, so a test can
    // compare the whole sequence.
    static std::vector<std::string> Clips(const engine::AudioSource& source) {
        std::vector<std::string> out;
        for (const auto& played : source.history()) out.push_back(played.clip);
        return out;
    }
};

// ---- lifetime statistics and their reports

TEST_F(KillTest, TheHundredthEnemyKillUnlocksFuriousStrikerAndTheHundredAndFirstOnlyReports) {
    GameManager* g = Deathmatch();
    // From 98 the three calls store 99, 100 and 101, which puts the count just below, at and just
    // past the one that unlocks.
    engine::PlayerPrefs::SetInt(SavedData::kEnemyBotsKilled, 98);
    const std::string unlock = "progress 100.000000 on " + GPGSIds::achievement_furious_striker();
    g->AddEnemiesKilled();
    EXPECT_FALSE(service.isUnlocked(GPGSIds::achievement_furious_striker()));
    EXPECT_EQ(Best(GPGSIds::leaderboard_total_kills()), 99);
    g->AddEnemiesKilled();
    EXPECT_TRUE(service.isUnlocked(GPGSIds::achievement_furious_striker()));
    EXPECT_EQ(Best(GPGSIds::leaderboard_total_kills()), 100);
    g->AddEnemiesKilled();
    EXPECT_EQ(Best(GPGSIds::leaderboard_total_kills()), 101);
    // Still a single line after the third call: the unlock is reported at exactly 100 and not
    // again at 101.
    EXPECT_EQ(Lines(unlock), 1);
    EXPECT_EQ(Lines("score 101 on " + GPGSIds::leaderboard_total_kills()), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(SavedData::kEnemyBotsKilled), 101);
    // The side's score with its text and animation.
    EXPECT_EQ(g->playerScore, 3);
    // The match score began at zero and stands at 3, while the lifetime count, which began at 98,
    // stands at 101.
    EXPECT_EQ(g->userPoints, 3);
    EXPECT_EQ(g->playerPointsText->text, "3");
    EXPECT_EQ(g->playerPointsAnim->currentState(), "OurScore");
    EXPECT_EQ(Lines("Player Score Added"), 3);
}

TEST_F(KillTest, AFriendlyBotsDeathScoresForTheEnemy) {
    GameManager* g = Deathmatch();
    // Compared as a difference, since starting the match may already have asked for a check.
    const int before = g->endRequests.checkTdmScore;
    g->AddPlayerKilled();
    EXPECT_EQ(g->enemyScore, 1);
    EXPECT_EQ(g->enemyPoints, 1);
    EXPECT_EQ(g->enemyPointsText->text, "1");
    EXPECT_EQ(g->enemyPointsAnim->currentState(), "Them");
    EXPECT_EQ(engine::PlayerPrefs::GetInt(SavedData::kFriendlyBotsKilled), 1);
    EXPECT_EQ(g->endRequests.checkTdmScore, before + 1) << "every score change checks the score";
}

TEST_F(KillTest, HeadshotsCountByModeReportTheirTotalAndUnlockAtExactlyTwentyFiveAndAHundred) {
    // savedBefore is the count before the call, so 24 becomes 25 and unlocks the first
    // achievement, and 99 becomes 100 and unlocks the second. The rows for 25 and 100 show that
    // one past the mark unlocks nothing.
    struct Case {
        int savedBefore;
        bool headShooter, mrPerfectAim;
    } cases[] = {{23, false, false}, {24, true, false}, {25, false, false}, {99, false, true}, {100, false, false}};
    for (GameMode mode : {GameMode::TDM, GameMode::LevelBased}) {
        GameManager* g = Mission(mode, 2, 1);
        ASSERT_NE(g, nullptr);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(game::ToString(mode)) + " after " + std::to_string(c.savedBefore));
            // Wipes the unlocks and scores of the previous case; otherwise the achievement won at
            // 25 would still read as unlocked at 26. The service then has to be set up and signed
            // in again.
            gameservices::PlayServices::Reset();
            service.InitializeInstance(gameservices::ClientConfiguration::Default());
            service.Activate();
            service.Authenticate(gameservices::SignInInteractivity::CanPromptAlways);
            engine::PlayerPrefs::SetInt(SavedData::kHeadshotKills, c.savedBefore);
            // Both counters carry over from case to case, so the checks compare with the values
            // read here. A deathmatch raises the match counter, the other mode the level counter,
            // and the one not concerned has to stay put.
            const int match = g->headShots, level = GameManager::headshotLvlScore;
            g->AddHeadShots();
            EXPECT_EQ(engine::PlayerPrefs::GetInt(SavedData::kHeadshotKills), c.savedBefore + 1);
            EXPECT_EQ(Best(GPGSIds::leaderboard_headshots()), c.savedBefore + 1);
            EXPECT_EQ(service.isUnlocked(GPGSIds::achievement_head_shooter()), c.headShooter);
            EXPECT_EQ(service.isUnlocked(GPGSIds::achievement_mr_perfect_aim()), c.mrPerfectAim);
            const bool tdm = mode == GameMode::TDM;
            EXPECT_EQ(g->headShots, match + (tdm ? 1 : 0));
            EXPECT_EQ(GameManager::headshotLvlScore, level + (tdm ? 0 : 1));
        }
    }
}

TEST_F(KillTest, TwoHeadshotsOneSecondApartKeepTheBadgeOnUntilOneAndAHalfSecondsAfterTheSecond) {
    GameManager* g = Mission(GameMode::LevelBased, 2, 1);
    ASSERT_NE(g, nullptr);
    g->AddHeadShots();
    // Switched on by hand to show that the badge's delayed switch-off hides this image too.
    g->KillShotImage->SetActive(true);
    w.Step(Frames(1));
    g->AddHeadShots();
    // The first headshot's timer would have run out half a second after the second one. One frame
    // short of a full one and a half seconds the badge still shows, and two frames later it is
    // gone.
    w.Step(Frames(1.5f) - 1);
    EXPECT_TRUE(g->headShotImage->activeSelf()) << "the first headshot's switch-off was cancelled";
    w.Step(2);
    EXPECT_FALSE(g->headShotImage->activeSelf());
    EXPECT_FALSE(g->KillShotImage->activeSelf());
}

// ---- the player's death

TEST_F(KillTest, APlayersDeathScoresForTheEnemyInADeathmatchAndElsewhereRequestsTheLossShownOneSecondLater) {
    GameManager* g = Deathmatch();
    PlayerHooks().death();
    EXPECT_EQ(g->enemyScore, 1);
    EXPECT_EQ(g->enemyPoints, 1);
    EXPECT_EQ(g->enemyPointsText->text, "1");
    EXPECT_EQ(engine::PlayerPrefs::GetInt(SavedData::kPlayerDeaths), 1);
    // In a deathmatch the player's death costs a point and does not end the game, so no loss is
    // requested.
    EXPECT_EQ(g->endRequests.gameLoose, 0);

    g = Mission(GameMode::LevelBased, 2, 1);
    ASSERT_NE(g, nullptr);
    PlayerHooks().death();
    EXPECT_EQ(g->enemyScore, 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(SavedData::kPlayerDeaths), 1);
    EXPECT_EQ(g->endRequests.gameLoose, 1);
    // The loss is requested at once but its panel waits: it is still hidden one frame before the
    // second is over and open two frames later.
    w.Step(Frames(1) - 1);
    EXPECT_FALSE(g->gameLoosePanel->activeSelf());
    w.Step(2);
    EXPECT_TRUE(g->gameLoosePanel->activeSelf());
    // Showing the panel must not count as a second request.
    EXPECT_EQ(g->endRequests.gameLoose, 1);
}

// ---- the kill streak

TEST_F(KillTest, TheStreakClipsPlayAtThreeFourAndFiveAndMoreKillsOfOneLifeAndTheBestIsKept) {
    GameManager* g = DeathmatchUnderWay();
    // The saved best of 4 is matched by the first four kills and passed by the fifth, so the
    // record has to end at 7.
    engine::PlayerPrefs::SetInt(SavedData::kMaxKillStreak, 4);
    // Seven kills in one life: the four standing, then three replacements.
    for (int k = 0; k < 4; ++k) KillByPlayer(Standing(true).at(0));
    EXPECT_EQ(g->killStreak, 4);
    // Four enemies stand at a time, so the remaining three kills need the replacements to arrive
    // first.
    AwaitStanding(true, 4);
    for (int k = 0; k < 3; ++k) KillByPlayer(Standing(true).at(0));
    EXPECT_EQ(g->killStreak, 7);
    EXPECT_EQ(g->matchMaxStreak, 7);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(SavedData::kMaxKillStreak), 7);
    // Kills one and two are silent, the third plays clip 0, the fourth clip 1, and the fifth,
    // sixth and seventh each play clip 2: five clips for seven kills.
    EXPECT_EQ(Clips(*g->streakSource), (std::vector<std::string>{g->streakSounds[0].name, g->streakSounds[1].name,
                                                                 g->streakSounds[2].name, g->streakSounds[2].name,
                                                                 g->streakSounds[2].name}));
    // A kill nobody claims and a friendly bot's death leave the streak alone.
    Kill(Standing(true).at(0), false);
    Kill(Standing(false).at(0), false);
    EXPECT_EQ(g->killStreak, 7);

    // The player's death ends the streak, as the player package reports it.
    PlayerHooks().clearKillStreak();
    PlayerHooks().checkKillStreak();
    PlayerHooks().death();
    EXPECT_EQ(g->killStreak, 0);
    AwaitStanding(true, 4);
    for (int k = 0; k < 2; ++k) KillByPlayer(Standing(true).at(0));
    EXPECT_EQ(g->killStreak, 2);
    EXPECT_EQ(Clips(*g->streakSource).size(), 5u) << "two kills play nothing";
    // The second life's streak of 2 lowers neither the match's best nor the saved one.
    EXPECT_EQ(g->matchMaxStreak, 7);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(SavedData::kMaxKillStreak), 7);
}

// ---- the kill feed

TEST_F(KillTest, APlayersHeadshotKillPostsEnemyDownWithItsMarkOnTopForThreeSeconds) {
    GameManager* g = DeathmatchUnderWay();
    tdmAI* first = Standing(true).at(0);
    // The row's icon is looked up by this number, so it has to be set before the kill posts the
    // row.
    first->weaponId = 4;
    const std::string victim = first->currentInfo->playerName;
    KillByPlayer(first, true);
    // A reference to the panel's live list of children: the later checks see the second row arrive
    // and both rows go without fetching it again.
    const auto& rows = g->KillfeedPanel->children();
    ASSERT_EQ(rows.size(), 1u);
    auto* row = rows[0]->GetComponent<killfeed::KillFeedRow>();
    EXPECT_EQ(row->killerText->text, "Ace");
    EXPECT_EQ(row->victimText->text, victim);
    EXPECT_EQ(row->messageText->text, "Enemy Down!");
    EXPECT_EQ(row->weaponIcon->sprite, g->GetWeapon(4));
    EXPECT_TRUE(row->headshotMark->activeSelf());
    Kill(Standing(true).at(0), false);
    ASSERT_EQ(rows.size(), 2u);
    // The variable row still points at the first kill's row, so a different object at index 0
    // means that the new row was put in front.
    EXPECT_NE(rows[0], row->gameObject()) << "the newest row is on top";
    EXPECT_FALSE(rows[0]->GetComponent<killfeed::KillFeedRow>()->headshotMark->activeSelf());
    // Both rows were posted in the same frame, so one wait of three seconds and a small margin
    // covers the two of them.
    w.Step(Frames(3) + 2);
    EXPECT_TRUE(rows.empty());
    EXPECT_EQ(w.log().Count(engine::LogLevel::Error), 0) << testing::PrintToString(Errors());
}

TEST_F(KillTest, LocalKillsShowTwoRowsForAHeadshotInMultipleModeAndTheSingleViewInIndividualMode) {
    struct Case {
        killfeed::DisplayMode mode;
        bool head;
        std::vector<std::string> rows;  // top first
    };
    GameManager* g = DeathmatchUnderWay();
    // In multiple mode a headshot adds a second row below the plain one. In individual mode the
    // panel stays empty and the single view carries the kill instead.
    const std::vector<Case> cases{
        {killfeed::DisplayMode::Multiple, false, {"plain"}},
        {killfeed::DisplayMode::Multiple, true, {"plain", "HEADSHOT"}},
        {killfeed::DisplayMode::Individual, true, {}},
        {killfeed::DisplayMode::Individual, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode == killfeed::DisplayMode::Multiple ? "multiple" : "individual") +
                     (c.head ? " headshot" : " body shot"));
        w.Step(Frames(3));  // earlier rows and the single view have gone
        AwaitStanding(true, 4);
        g->killFeed->displayMode = c.mode;
        tdmAI* victim = Standing(true).at(0);
        const std::string name = victim->currentInfo->playerName;
        KillByPlayer(victim, c.head);
        // The local kill is read one frame after the hit, when its rows have had time to appear.
        w.Step();
        std::vector<std::string> shown;
        for (engine::GameObject* row : g->LocalKillPanel->children()) {
            auto* local = row->GetComponent<killfeed::LocalKillRow>();
            EXPECT_EQ(local->record.victimName, name);
            EXPECT_EQ(local->record.killerName, "Ace");
            EXPECT_EQ(local->record.killMethod, "SMG");
            // Only a headshot row is described by its label; other rows are entered as "plain" so
            // the order can be compared.
            shown.push_back(local->headshotRow ? local->label->text : "plain");
        }
        EXPECT_EQ(shown, c.rows);
        const bool single = c.mode == killfeed::DisplayMode::Individual;
        EXPECT_EQ(g->LocalKillIndividual->gameObject()->activeSelf(), single);
        if (single) {
            EXPECT_EQ(g->LocalKillIndividual->record.victimName, name);
            EXPECT_EQ(g->LocalKillIndividual->headshotMark->activeSelf(), c.head);
        }
    }
}

// ---- the glue's dispatch

struct DispatchCase {
    GameMode mode;
    bool enemy;
    int objective;         // objective kills added
    float replacementIn;   // seconds until a new soldier stands; 0: none
    // Whether the death marks the companion as lost, which in the table happens to a friendly
    // soldier in Companion mode alone.
    bool companionDown;
};

// Each row of the table runs as a test of its own with a new fixture, so scores and soldiers do
// not carry over between cases.
class Dispatch : public KillTest, public testing::WithParamInterface<DispatchCase> {};

TEST_P(Dispatch, EachModeTurnsASoldiersDeathIntoItsOwnRules) {
    const DispatchCase c = GetParam();
    // Level 5 on map 2 is played from the sniper post.
    GameManager* g = Mission(c.mode == GameMode::Sniper ? GameMode::LevelBased : c.mode, 2, c.mode == GameMode::Sniper ? 5 : 1);
    ASSERT_NE(g, nullptr);
    // Confirms that level 5, asked for as LevelBased, really switched to Sniper; otherwise that
    // case would test the wrong rules.
    ASSERT_EQ(game::MainMenuManager::currentGameMode, c.mode);
    g->maxEnemies = 50;  // room for a replacement; the mission itself has not started
    // Hostile soldiers come from the mission's own lists, with a separate list for the sniper
    // post. The friendly one is the companion prefab in each mode, even where the mission has no
    // companion of its own.
    const engine::Prefab& kind = c.enemy ? (c.mode == GameMode::Sniper ? g->S_Enemies.at(0) : g->Enemies.at(0))
                                         : g->companionPrefab;
    auto* glue = engine::Instantiate(kind, {0, 0, 0}, engine::Quaternion::identity())->GetComponent<tdmAI>();
    ASSERT_NE(glue, nullptr);
    ASSERT_EQ(glue->isEnemy, c.enemy);
    // Gives the new soldier a frame to start up before it is counted and reported dead.
    w.Step();
    const size_t soldiers = engine::FindObjectsOfType<tdmAI>().size();
    const int objective = g->objectiveCount;
    glue->Dead();
    glue->Dead();  // a second report of the same body does nothing
    EXPECT_EQ(g->objectiveCount, objective + c.objective);
    EXPECT_EQ(g->isCompanionDead, c.companionDown);
    // Holds both for a soldier without a health canvas and for one whose canvas has been hidden.
    EXPECT_FALSE(glue->healthCanvas && glue->healthCanvas->activeSelf());
    const size_t others = soldiers;  // the dead body stays until its removal
    if (c.replacementIn > 0) {
        // The dead body still counts, so the total stays level until the replacement raises it by
        // one. Checking one frame before the delay ends and one frame after pins the delay itself.
        w.Step(Frames(c.replacementIn) - 1);
        EXPECT_EQ(engine::FindObjectsOfType<tdmAI>().size(), others);
        w.Step(2);
        EXPECT_EQ(engine::FindObjectsOfType<tdmAI>().size(), others + 1);
    } else {
        // Six seconds is longer than the longest delay in the table, five, so a replacement that
        // should not come would have shown up by now.
        w.Step(Frames(6));
        EXPECT_EQ(engine::FindObjectsOfType<tdmAI>().size(), others);
    }
    // The side scores belong to the deathmatch, and none of these modes may touch them.
    EXPECT_EQ(g->playerScore + g->enemyScore, 0);
    EXPECT_EQ(w.log().Count(engine::LogLevel::Error), 0) << testing::PrintToString(Errors());
}

// Hostile deaths add one objective kill except in MiniGun, where nothing follows. Their
// replacement takes five seconds in LevelBased and Grenade and two in the other modes that send
// one. A friendly soldier is replaced in Companion mode alone. The deathmatch has its own test
// below.
INSTANTIATE_TEST_SUITE_P(
    EveryModeAndKind, Dispatch,
    testing::Values(DispatchCase{GameMode::LevelBased, true, 1, 5, false},
                    DispatchCase{GameMode::LevelBased, false, 0, 0, false},
                    DispatchCase{GameMode::BombDiffuse, true, 1, 2, false},
                    DispatchCase{GameMode::BombDiffuse, false, 0, 0, false},
                    DispatchCase{GameMode::Grenade, true, 1, 5, false},
                    DispatchCase{GameMode::Grenade, false, 0, 0, false},
                    DispatchCase{GameMode::Companion, true, 1, 2, false},
                    DispatchCase{GameMode::Companion, false, 0, 2, true},
                    DispatchCase{GameMode::TimeTrial, true, 1, 2, false},
                    DispatchCase{GameMode::TimeTrial, false, 0, 0, false},
                    DispatchCase{GameMode::Sniper, true, 1, 2, false},
                    DispatchCase{GameMode::MiniGun, true, 0, 0, false},
                    DispatchCase{GameMode::MiniGun, false, 0, 0, false}),
    [](const auto& info) {
        // Builds names such as CompanionFriendly. gtest needs them unique, so a mode and a side
        // may appear together just once in the table.
        return std::string(game::ToString(info.param.mode)) + (info.param.enemy ? "Hostile" : "Friendly");
    });

TEST_F(KillTest, InADeathmatchEitherSidesDeathScoresForTheOtherAndBringsAReplacementTwoSecondsLater) {
    GameManager* g = DeathmatchUnderWay();
    for (bool enemy : {true, false}) {
        SCOPED_TRACE(enemy ? "enemy" : "friend");
        const int ours = g->playerScore, theirs = g->enemyScore;
        const size_t standing = Standing(enemy).size();
        tdmAI* victim = Standing(enemy).at(0);
        // Reports the death straight to the glue, without a hit, so the scoring and the
        // replacement are tested apart from damage and credit.
        victim->Dead();
        EXPECT_EQ(g->playerScore, ours + (enemy ? 1 : 0));
        EXPECT_EQ(g->enemyScore, theirs + (enemy ? 0 : 1));
        EXPECT_EQ(g->objectiveCount, 0);
        EXPECT_EQ(Standing(enemy).size(), standing - 1);
        w.Step(Frames(2) - 1);
        EXPECT_EQ(Standing(enemy).size(), standing - 1);
        w.Step(2);
        EXPECT_EQ(Standing(enemy).size(), standing);
        // The replacement has just arrived with its mind on and could shoot someone during the
        // next round.
        Calm();
    }
}

// ---- who is credited

TEST_F(KillTest, AnEnemyKilledByThePlayerCreditsThePlayersOwnRecordAndTheVictimsDeath) {
    DeathmatchUnderWay();
    tdmAI* victim = Standing(true).at(0);
    // Holds the participant's record rather than the body: deaths, kills and strength are kept
    // there and pass to the replacement.
    PlayerInfoRef record = victim->currentInfo;
    const float health = record->botsMaxHealth;
    KillByPlayer(victim);
    EXPECT_EQ(Roster()->myInfo->playerKills, 1);
    EXPECT_EQ(record->playerDeaths, 1);
    EXPECT_TRUE(record->isDead);
    // Each death raises a bot's health by 15 percent, so 50 would become 57.5.
    EXPECT_FLOAT_EQ(record->botsMaxHealth, health * 1.15f);
}

TEST_F(KillTest, AnEnemyKilledByAFriendlyBotsBulletsCreditsThatBot) {
    DeathmatchUnderWay();
    tdmAI* shooter = Standing(false).at(1);
    tdmAI* victim = Standing(true).at(0);
    Kill(victim, false, false, shooter->currentInfo);
    EXPECT_EQ(shooter->currentInfo->playerKills, 1);
    EXPECT_EQ(Roster()->myInfo->playerKills, 0);
    EXPECT_EQ(victim->currentInfo->playerDeaths, 1);
    auto* row = gm()->KillfeedPanel->children().at(0)->GetComponent<killfeed::KillFeedRow>();
    EXPECT_EQ(row->killerText->text, shooter->currentInfo->playerName);
    // Checked at once and again after a frame, since a local kill row might appear with a delay.
    EXPECT_TRUE(gm()->LocalKillPanel->children().empty());
    w.Step();
    EXPECT_TRUE(gm()->LocalKillPanel->children().empty()) << "only the player's kills are local kills";
}

TEST_F(KillTest, AnEnemyDyingWithNoAttackerCreditsATeamABotAndNeverThePlayer) {
    DeathmatchUnderWay();
    auto& teamA = Roster()->TeamAPlayers;
    // The killer is drawn at random, so one death could credit the right side by luck; twelve make
    // a wrong draw likely to show.
    for (int death = 0; death < 12; ++death) {
        SCOPED_TRACE(death);
        AwaitStanding(true, 4);
        int before = 0;
        // The sum starts at index 1 because entry 0 is the player, whose kills are checked
        // separately and have to stay at 0.
        for (size_t i = 1; i < teamA.size(); ++i) before += teamA[i]->playerKills;
        Kill(Standing(true).at(0), false);
        int after = 0;
        for (size_t i = 1; i < teamA.size(); ++i) after += teamA[i]->playerKills;
        EXPECT_EQ(after, before + 1);
        EXPECT_EQ(teamA[0]->playerKills, 0);
    }
    EXPECT_FALSE(w.log().Contains("not found")) << "the drawn killer is a member";
}

TEST_F(KillTest, APlayersDeathCreditsTheBotThatHitLastOrARandomEnemy) {
    DeathmatchUnderWay();
    auto* fighter = Find("PlayerRig/Player")->GetComponent<ai::Combatant>();
    PlayerInfoRef first = Standing(true).at(0)->currentInfo, second = Standing(true).at(1)->currentInfo;
    // The second hit replaces the first as the last attacker, and the ownerless one must not erase
    // it, so the death is credited to the second bot.
    fighter->hooks.takeDamage(5, first);
    fighter->hooks.takeDamage(5, second);
    fighter->hooks.takeDamage(5, nullptr);  // a blast nobody owned
    PlayerHooks().death();
    EXPECT_EQ(second->playerKills, 1);
    EXPECT_EQ(first->playerKills, 0);
    EXPECT_EQ(Roster()->myInfo->playerDeaths, 1);
    EXPECT_TRUE(Roster()->myInfo->isDead);
    PlayerHooks().onRespawn();
    EXPECT_FALSE(Roster()->myInfo->isDead);

    // The next life starts with no attacker: a member of team B is credited.
    int before = 0;
    // The credited member is drawn at random, so the team's total is compared instead of one
    // record.
    for (const auto& m : Roster()->TeamBPlayers) before += m->playerKills;
    PlayerHooks().death();
    int after = 0;
    for (const auto& m : Roster()->TeamBPlayers) after += m->playerKills;
    EXPECT_EQ(after, before + 1);
    EXPECT_EQ(Roster()->myInfo->playerDeaths, 2);
    EXPECT_EQ(Roster()->myInfo->botsMaxHealth, 50) << "the player's own death raises no strength";
    EXPECT_TRUE(gm()->KillfeedPanel->children().empty()) << "the player's death is not posted";
}

TEST_F(KillTest, AFriendlyBotKilledFiveTimesFightsItsSixthLifeAtTheCeiling) {
    DeathmatchUnderWay();
    PlayerInfoRef record = Standing(false).at(0)->currentInfo;
    // Each life is a new body carrying the same record, so the bot is found by its record; the
    // pointer from the previous life is a dead body.
    auto body = [&]() -> tdmAI* {
        for (tdmAI* glue : Standing(false))
            if (glue->currentInfo == record) return glue;
        return nullptr;
    };
    for (int death = 0; death < 5; ++death) {
        SCOPED_TRACE(death);
        tdmAI* glue = nullptr;
        // The search runs before each frame and stops as soon as the bot stands, leaving the found
        // body in glue.
        for (int i = 0; i < Frames(5) && !(glue = body()); ++i) w.Step();
        ASSERT_NE(glue, nullptr);
        Calm();
        Kill(glue, false);
    }
    tdmAI* sixth = nullptr;
    for (int i = 0; i < Frames(5) && !(sixth = body()); ++i) w.Step();
    ASSERT_NE(sixth, nullptr);
    // Lets the new body start up and take over the strength stored in its record.
    w.Step();
    // Five deaths at 1.15 each take 50 to 57.5, 66.125, 76.04, 87.45 and 100.568. Damage is a
    // tenth of that, and the health component has to hold the same maximum as the glue.
    EXPECT_NEAR(sixth->maxHealth, 100.568f, 1e-3);
    EXPECT_NEAR(sixth->maxDamage, 10.0568f, 1e-4);
    EXPECT_NEAR(sixth->GetComponent<ai::AgentHealth>()->maxHealth, 100.568f, 1e-3);
    EXPECT_EQ(record->playerDeaths, 5);
}

}  // namespace

namespace {

TEST_F(KillTest, TheBestStreakTextReadsTheRecordAndAPanelHidesTheDamageIndicatorsWhileOpen) {
    // Written before the text's component is added, so that the component finds the record when it
    // starts.
    engine::PlayerPrefs::SetInt(SavedData::kMaxKillStreak, 9);
    GameManager* g = Mission(GameMode::LevelBased, 2, 1);
    ASSERT_NE(g, nullptr);
    engine::Text* best = scenes::MakeText("BestStreak", nullptr);
    best->gameObject()->AddComponent<game::MaxStreakShow>();
    w.Step();
    EXPECT_EQ(best->text, "MAX KILL STREAK : 9");

    // Made inactive, so adding the component does not yet hide the indicators and the first
    // opening is a real change.
    engine::GameObject* panel = scenes::MakeObject("Panel", nullptr, false);
    panel->AddComponent<game::damageHudEnableSc>();
    ASSERT_TRUE(g->damageHud->activeSelf());
    panel->SetActive(true);
    EXPECT_FALSE(g->damageHud->activeSelf());
    panel->SetActive(false);
    EXPECT_TRUE(g->damageHud->activeSelf());
    panel->SetActive(true);
    // The indicators are destroyed while the panel is open, so closing it meets an object that no
    // longer exists.
    engine::Destroy(g->damageHud.get());
    w.Step();
    panel->SetActive(false);  // the indicators are gone: nothing to bring back, nothing breaks
    EXPECT_EQ(w.log().Count(engine::LogLevel::Error), 0) << testing::PrintToString(Errors());
}

}  // namespace

namespace {

TEST_F(KillTest, OnDeathPostsThePlayersDeathAndCreditsTheNamedKillerOrAnyTeamBMemberButTheLast) {
    DeathmatchUnderWay();
    auto* callback = Find("PlayerRig/Player")->GetComponent<game::KillNotificationCallBack>();
    ASSERT_NE(callback, nullptr);
    EXPECT_EQ(callback->playerName, "Ace");
    EXPECT_EQ(callback->playerId, 56);
    auto& teamB = Roster()->TeamBPlayers;

    // Names the killer by name and id; the OnDeath that follows uses both to find the member to
    // credit.
    callback->KilledBy(teamB[3]->playerName, teamB[3]->playerID);
    callback->OnDeath();
    EXPECT_EQ(teamB[3]->playerKills, 1);
    EXPECT_EQ(Roster()->myInfo->playerDeaths, 1);
    // A death reported through this callback does post a row, unlike one that comes through the
    // player's death hook.
    auto* row = gm()->KillfeedPanel->children().at(0)->GetComponent<killfeed::KillFeedRow>();
    EXPECT_EQ(row->killerText->text, teamB[3]->playerName);
    EXPECT_EQ(row->victimText->text, "Ace");

    for (int death = 0; death < 12; ++death) {
        // An empty name with id 0 stands for no known killer, so OnDeath draws one. It is given
        // again before each death.
        callback->KilledBy("", 0);
        callback->OnDeath();
    }
    EXPECT_EQ(teamB[3]->playerKills, 1) << "the last member is never drawn";
    // The twelve drawn kills all fall on the first three members. With the named death before them
    // the player's deaths come to 13.
    EXPECT_EQ(teamB[0]->playerKills + teamB[1]->playerKills + teamB[2]->playerKills, 12);
    EXPECT_EQ(Roster()->myInfo->playerDeaths, 13);
    callback->OnRespawn();
    EXPECT_FALSE(Roster()->myInfo->isDead);
}

}  // namespace
