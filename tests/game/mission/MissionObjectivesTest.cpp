// The mission's start, its clocks and counters, the bomb zones, the per-level
// data steps with their waves and replacements, and the first mission's tutorial.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/SphereCollider.h"
#include "game/mission/BombDiffuse.h"
#include "game/mission/LevelController.h"
#include "game/state/SavedData.h"
#include "game/tdm/TDMPlayersHandlerScript.h"
#include "game/tdm/tdmAI.h"
#include "scenes/MapData.h"
#include "packages/touch/TouchInput.h"
#include "scenes/MapSceneFixture.h"

namespace {

using game::GameManager;
using game::GameMode;

// Shared set-up for the mission tests. Up loads a mission and leaves its objective window open,
// CloseWindow starts it, and Run lets game time pass. What a test changes between Up and
// CloseWindow is therefore in place before the mission begins.
class MissionTest : public maptest::MapSceneTest {
protected:
    // A mission whose objective window is up; the tutorial is already done
    // unless a test says otherwise.
    GameManager* Up(GameMode mode, int map, int level, bool tutorialDone = true) {
        // Written before the mission is loaded, so whatever reads the flag during loading or when
        // the window closes finds the value the test chose.
        engine::PlayerPrefs::SetInt(game::SavedData::kIsTutorialDone, tutorialDone ? 1 : 0);
        GameManager* g = Mission(mode, map, level);
        // gtest's fatal ASSERT macros compile only in functions that return void, so a null
        // manager is reported here but still handed to the caller.
        EXPECT_NE(g, nullptr);
        w.Step();
        return g;
    }
    // Presses the real button instead of calling the manager, so the tests also cover the scene's
    // wiring from button to mission start.
    void CloseWindow() { Find("Canvas/MissionDialogue/CloseButton")->GetComponent<engine::Button>()->Press(); }
    void Run(float seconds) { w.Step(Frames(seconds)); }

    // Soldiers standing whose template name is `name`.
    static int Standing(const std::string& name) {
        // The name must match exactly, and isDead is not looked at, so a fallen soldier still in
        // the scene would count too.
        int n = 0;
        for (game::tdmAI* glue : engine::FindObjectsOfType<game::tdmAI>())
            if (glue->gameObject()->name() == name) ++n;
        return n;
    }
    static int StandingTagged(const char* tag) {
        int n = 0;
        for (game::tdmAI* glue : engine::FindObjectsOfType<game::tdmAI>())
            if (glue->gameObject()->CompareTag(tag)) ++n;
        return n;
    }
};

// ---- the opening wave and the data step

TEST(OpeningWave, GrowsWithTheLevelAndKeepsItsSizePastSixty) {
    // `before` is the wave size already set when the level opens, and `wave` is the size expected
    // back. `before` matters only past level 60, where it comes back unchanged: 6 gives 6 and 4
    // gives 4.
    struct Case {
        int level, before, wave;
    };
    // The cases sit on both sides of each step: 9 and 10 go from 3 to 4, 19 and 20 from 4 to 5, 30
    // and 31 from 5 to 6. The last step comes at 31, not at 30.
    for (Case c : {Case{1, 0, 3}, Case{9, 0, 3}, Case{10, 0, 4}, Case{19, 0, 4}, Case{20, 0, 5}, Case{30, 0, 5},
                   Case{31, 0, 6}, Case{60, 0, 6}, Case{61, 6, 6}, Case{61, 4, 4}}) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(GameManager::OpeningWave(c.level, c.before), c.wave);
    }
}

TEST_F(MissionTest, ALevelPastSixtyOpensWithTheWaveItsSceneAuthors) {
    // Every map authors its wave: a level past sixty would otherwise open with
    // no enemy at all and could only be lost on the clock.
    for (int map = 0; map < 4; ++map) {
        SCOPED_TRACE(map);
        GameManager* g = Up(GameMode::LevelBased, map, 61);
        // The expected size is read from the map's own data, so editing a map's wave does not
        // break this test. Only a missing or empty wave does.
        const std::optional<int> authored = scenes::LoadMapData(w.activeScene()).activeEnemies;
        // Fatal, because the next line dereferences the optional, which is undefined when it is
        // empty.
        ASSERT_TRUE(authored);
        EXPECT_EQ(g->activeEnemies, *authored);
        EXPECT_GT(g->activeEnemies, 0);
    }
}

TEST_F(MissionTest, ClosingTheWindowStartsTheMissionAndTheWaveArrivesEveryTwoSeconds) {
    GameManager* g = Up(GameMode::LevelBased, 0, 7);
    // The kill goal comes from the level table, indexed by the same zero-based level that Up was
    // given.
    const int enemies = g->level->levelPoints[7];
    CloseWindow();
    EXPECT_TRUE(g->missionStarted);
    EXPECT_FALSE(Active("Canvas/MissionDialogue"));
    // Levels count from 0 in the code and from 1 on screen, so level 7 reads "Level : 8".
    EXPECT_EQ(g->levelNumber->text, "Level : 8");
    EXPECT_EQ(g->objcount->text, "0 / " + std::to_string(enemies));
    EXPECT_EQ(g->maxEnemies, enemies);
    EXPECT_TRUE(g->timerIsRunning);
    // Each pass checks first and then waits, so the counts 0, 1, 2 and 3 are seen at 0, 2, 4 and 6
    // s. The last wait ends at 8 s.
    for (int expected : {0, 1, 2, 3}) {
        EXPECT_EQ(StandingTagged("Enemy"), expected) << "after " << 2 * expected << " s";
        Run(2);
    }
    Run(10);
    EXPECT_EQ(StandingTagged("Enemy"), 3);  // the wave of level 7; replacements only follow deaths
    EXPECT_EQ(w.log().Count(engine::LogLevel::Error), 0) << testing::PrintToString(Errors());
}

TEST_F(MissionTest, ATableEntryOfTwoMakesOnlyTwoEnemies) {
    GameManager* g = Up(GameMode::LevelBased, 0, 7);
    // Changed while the window is still up, because the mission must start with the new count.
    // Level 7 would open with a wave of three, so a count of 2 has to cut the wave short.
    g->level->levelPoints[7] = 2;
    CloseWindow();
    Run(10);
    EXPECT_EQ(StandingTagged("Enemy"), 2);
    EXPECT_EQ(g->spawnedEnemies, 2);
    g->SpawnEnemy(0);  // a replacement past the level's count
    // A second passes before counting, so an enemy that arrived a little late would still be
    // noticed.
    Run(1);
    EXPECT_EQ(StandingTagged("Enemy"), 2);
}

TEST_F(MissionTest, EnemiesTakeFreeRosterEntriesAsTheirIdentity) {
    GameManager* g = FromMenu(GameMode::LevelBased, 0, 7);
    CloseWindow();
    // The first enemy arrives at 2 s and the second at 4 s, so at 3 s the wave has put out one
    // soldier, and it must hold the first roster entry.
    Run(3);
    auto& teamB = g->playerStatsHolder->TeamBPlayers;
    ASSERT_GE(teamB.size(), 1u);
    // isDead on a roster entry marks it as free to take, so an entry in use has it cleared.
    EXPECT_FALSE(teamB[0]->isDead);
    game::tdmAI* glue = engine::FindObjectOfType<game::tdmAI>();
    ASSERT_NE(glue, nullptr);
    EXPECT_EQ(glue->botNameText, teamB[0]->playerName);
    EXPECT_EQ(glue->botID, teamB[0]->playerID);
}

// ---- the clocks

TEST(TimeTexts, ShowWholeSecondsLeftRoundedUpAndTimeElapsedRoundedDown) {
    struct Case {
        float left, elapsed;
        const char* shown;
        const char* elapsedShown;
    };
    // Time left behaves as if a second were added and the fraction dropped: 299.5 gives 05:00 and
    // 0.5 gives 00:01, and even an exact 59.0 shows as 01:00. Elapsed time only loses its
    // fraction, so 299.5 gives 04:59.
    for (Case c : {Case{299.5f, 0.5f, "05:00", "00:00"}, Case{0.5f, 299.5f, "00:01", "04:59"},
                   Case{59.0f, 61.0f, "01:00", "01:01"}}) {
        SCOPED_TRACE(c.shown);
        // A new world for each case keeps the clock and labels of the previous case out of this
        // one. It has to exist before any object is created.
        engine::World w;
        auto* g = engine::GameObject::Create("Clock")->AddComponent<GameManager>();
        auto text = [](const char* name) { return engine::GameObject::Create(name)->AddComponent<engine::Text>(); };
        // One DisplayTime call fills all five labels, so each of them is wired before the call.
        g->timeText = text("A");
        g->Time_Remaining_Pause = text("B");
        g->other_TimeRemainingPause = text("C");
        g->other_TimeRemainingWin = text("D");
        g->other_TimeRemainingLose = text("E");
        // Despite its name, RemainingTime is given the elapsed time here. The win and lose panels
        // show it, while the other three labels show the argument of DisplayTime.
        g->RemainingTime = c.elapsed;
        g->DisplayTime(c.left);
        EXPECT_EQ(g->timeText->text, c.shown);
        EXPECT_EQ(g->Time_Remaining_Pause->text, c.shown);
        EXPECT_EQ(g->other_TimeRemainingPause->text, c.shown);
        EXPECT_EQ(g->other_TimeRemainingWin->text, c.elapsedShown);
        EXPECT_EQ(g->other_TimeRemainingLose->text, c.elapsedShown);
    }
}

TEST_F(MissionTest, WhenTheClockRunsOutTheLossIsRequestedAndItsPanelComesASecondLaterWhereTheModeLosesByIt) {
    struct Case {
        GameMode mode;
        bool loses;
    };
    // The companion mission has a running clock like the others, but its end requests neither a
    // loss nor a reward.
    for (Case c : {Case{GameMode::LevelBased, true}, Case{GameMode::BombDiffuse, true}, Case{GameMode::TimeTrial, true},
                   Case{GameMode::Companion, false}}) {
        SCOPED_TRACE(game::ToString(c.mode));
        GameManager* g = Up(c.mode, 0, 7);
        CloseWindow();
        ASSERT_TRUE(g->timerIsRunning);
        // Shortens the clock to one second instead of playing the mission's whole time.
        g->missionTimeSeconds = 1;
        Run(1);
        EXPECT_FALSE(g->timerIsRunning);
        // Exactly 0: the last frame's step must not leave a small negative time behind.
        EXPECT_EQ(g->missionTimeSeconds, 0);
        EXPECT_FALSE(Active("Canvas/HUD/TimerPanel/TimeTextPanel"));
        EXPECT_EQ(g->endRequests.gameLoose, c.loses ? 1 : 0);
        EXPECT_FALSE(Active("Canvas/GameLoosePanel"));
        Run(1.1f);
        // Still the same count a second later, so the request is made once and not again on each
        // frame spent at zero.
        EXPECT_EQ(g->endRequests.gameLoose, c.loses ? 1 : 0);
        EXPECT_EQ(Active("Canvas/GameLoosePanel"), c.loses);
        EXPECT_EQ(g->endRequests.rewardPanel, 0);
    }
}

TEST_F(MissionTest, KnifeAndGrenadeAndSniperMissionsRunNoClock) {
    struct Case {
        GameMode mode;
        int map, level;
    };
    // The second case asks for LevelBased, but level 5 of map 1 turns into a sniper mission when
    // it loads, and that is what stops the clock.
    for (Case c : {Case{GameMode::Grenade, 0, 7}, Case{GameMode::LevelBased, 1, 5}}) {
        SCOPED_TRACE(c.map);
        GameManager* g = Up(c.mode, c.map, c.level);
        CloseWindow();
        ASSERT_TRUE(g->missionStarted);
        const float before = g->missionTimeSeconds;
        Run(5);
        EXPECT_FALSE(g->timerIsRunning);
        // An exact float comparison is fine here, because a clock that does not run subtracts
        // nothing.
        EXPECT_EQ(g->missionTimeSeconds, before);
        EXPECT_FALSE(Active("Canvas/HUD/TimerPanel/TimeTextPanel"));
    }
}

TEST_F(MissionTest, TheDeathmatchStartsItsBotsAndClockWhenTheCountDownReachesATenth) {
    GameManager* g = FromMenu(GameMode::TDM, 2, 4);
    const double sceneStart = w.time() - 1.0 / 60;  // FromMenu ran the scene's first frame
    // The count-down of 3 s has run since the scene started; it ends at 0.1 s left.
    while (g->startTimerSeconds > 0.1f) {
        EXPECT_FALSE(g->isStartTdm);
        w.Step();
    }
    // The frame that brings the count-down to a tenth or below does not start the match yet; the
    // frame after it does.
    EXPECT_FALSE(g->isStartTdm);
    w.Step();
    EXPECT_TRUE(g->isStartTdm) << testing::PrintToString(Errors());
    EXPECT_TRUE(g->timerIsRunning);
    EXPECT_NEAR(w.time() - sceneStart, 2.9, 0.05);  // about 2.9 s: the frame after it reaches 0.1
    w.Step(2);
    EXPECT_EQ(StandingTagged("Enemy"), 4);
    // Three friends against four enemies, because the player fills the fourth place of team A.
    EXPECT_EQ(StandingTagged("Friend"), 3);
    EXPECT_TRUE(g->playerStatsHolder->TeamAPlayers[0]->isDead) << "the player's own entry stays free";
    // Every score change checks the score too; the clock's end adds one check of its own.
    const int checks = g->endRequests.checkTdmScore;
    const int scores = g->playerScore + g->enemyScore + g->headShots;
    g->missionTimeSeconds = 0.5f;
    Run(1);
    // The bots may score during this last second, so the rise in checks is compared with the rise
    // in scores. If two points fell in that second, the checks would have to rise by three, the
    // third being the clock's own.
    EXPECT_EQ(g->endRequests.checkTdmScore - checks, 1 + g->playerScore + g->enemyScore + g->headShots - scores);
}

// ---- kills and bombs

TEST_F(MissionTest, KillsAdvanceTheCountAndTheLastOneRequestsTheReward) {
    GameManager* g = Up(GameMode::LevelBased, 0, 7);
    CloseWindow();
    const int n = g->maxEnemies;
    // The saved total of kills is not reset for a mission, so the test compares the difference and
    // not the value.
    const int killedBefore = engine::PlayerPrefs::GetInt(game::SavedData::kEnemyBotsKilled);
    for (int k = 1; k <= n; ++k) {
        // Checked before each kill, so a reward requested even one kill early fails here, with the
        // number of the kill in the message.
        EXPECT_EQ(g->endRequests.rewardPanel, 0) << k;
        // Called directly in place of a soldier's death, so the whole goal can be counted without
        // waiting for the waves.
        g->UpdateObjective();
        EXPECT_EQ(g->objcount->text, std::to_string(k) + " / " + std::to_string(n));
    }
    EXPECT_EQ(g->endRequests.rewardPanel, 1);
    EXPECT_FALSE(g->timerIsRunning);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(game::SavedData::kEnemyBotsKilled), killedBefore + n);
}

TEST_F(MissionTest, BombDefusalIsWonByTheKillsAndBothBombsInEitherOrder) {
    // The mission is loaded afresh for each order, so the second order does not start from the
    // first one's counts.
    for (bool bombsFirst : {false, true}) {
        SCOPED_TRACE(bombsFirst ? "bombs first" : "kills first");
        GameManager* g = Up(GameMode::BombDiffuse, 0, 7);
        CloseWindow();
        const int n = g->maxEnemies;
        auto kills = [&] {
            for (int k = 0; k < n; ++k) g->DiffuseBombUpdateKillObjective();
        };
        auto bombs = [&] {
            g->DiffuseBombUpdateObjective();
            // The label shows the bombs still to defuse, not those done: 1 / 2 after the first and
            // 0 / 2 after the second.
            EXPECT_EQ(g->bombDiffusedText->text, "1 / 2");
            g->DiffuseBombUpdateObjective();
            EXPECT_EQ(g->bombDiffusedText->text, "0 / 2");
        };
        if (bombsFirst) {
            bombs();
            // Stops one kill short to show that two defused bombs are not enough. The next kill
            // completes both goals and must bring the reward.
            for (int k = 0; k < n - 1; ++k) g->DiffuseBombUpdateKillObjective();
            EXPECT_EQ(g->endRequests.rewardPanel, 0);
            g->DiffuseBombUpdateKillObjective();
        } else {
            kills();
            g->DiffuseBombUpdateObjective();
            EXPECT_EQ(g->endRequests.rewardPanel, 0);
            g->DiffuseBombUpdateObjective();
        }
        // Exactly one request, whichever goal was completed last.
        EXPECT_EQ(g->endRequests.rewardPanel, 1);
        EXPECT_TRUE(Active("Canvas/HUD/BombDiffusedPopUp"));
        Run(2.1f);
        EXPECT_FALSE(Active("Canvas/HUD/BombDiffusedPopUp"));
    }
}

TEST_F(MissionTest, TheDataStepShowsOneBombOfEachSite) {
    GameManager* g = Up(GameMode::BombDiffuse, 0, 7);
    CloseWindow();
    for (auto* site : {&g->bombPointsOne, &g->bombPointsTwo}) {
        int shown = 0;
        // Which bomb of a site is shown is left open; the test only needs one to be active, so it
        // holds for whatever choice the data step makes.
        for (auto& bomb : *site) shown += bomb->activeSelf() ? 1 : 0;
        EXPECT_EQ(shown, 1);
    }
}

TEST_F(MissionTest, StandingInABombZoneDefusesItAndLeavingResetsTheBar) {
    GameManager* g = Up(GameMode::BombDiffuse, 0, 7);
    CloseWindow();
    engine::GameObject* bomb = nullptr;
    // One bomb of the site is active, and that is the one whose zone can be entered.
    for (auto& b : g->bombPointsOne)
        if (b->activeSelf()) bomb = b.get();
    ASSERT_NE(bomb, nullptr);
    engine::GameObject* player = g->_activePlayer.get();
    player->AddComponent<engine::SphereCollider>()->radius = 0.4f;
    auto* body = player->GetComponent<engine::Rigidbody>();
    // A kinematic body is not moved by forces or gravity, so the player stays where the test puts
    // it for the whole defusal.
    if (body) body->isKinematic = true;
    // Taken before the first move, as the place outside the zone to go back to.
    const engine::Vector3 away = player->transform()->position();
    auto enter = [&] { player->transform()->setPosition(bomb->transform()->position()); };
    auto leave = [&] { player->transform()->setPosition(away); };

    enter();
    Run(2);
    EXPECT_TRUE(g->bombFillbar->activeSelf());
    // Defusing takes 3 s, so 2 s fill two thirds of the bar. The tolerance of 0.05 is 0.15 s,
    // which leaves room for the frames around entering.
    EXPECT_NEAR(g->bombFiller->fillAmount(), 2.0f / 3, 0.05f);
    leave();
    Run(0.1f);
    EXPECT_FALSE(g->bombFillbar->activeSelf());
    EXPECT_EQ(g->bombFiller->fillAmount(), 0);

    enter();
    // Had the first visit's 2 s been kept, 2.5 s more would make 4.5 s and the bomb would be gone.
    // The further 0.6 s bring this visit alone to 3.1 s.
    Run(2.5f);
    EXPECT_EQ(g->bombsRemaining, 2) << "a new entry starts from 0";
    Run(0.6f);
    EXPECT_EQ(g->bombsRemaining, 1);
    EXPECT_TRUE(bomb->GetComponent<game::BombDiffuse>()->isDiffused);
    // The defused bomb and the bar both go away while the player still stands there; no leaving is
    // needed.
    EXPECT_FALSE(bomb->activeSelf());
    EXPECT_FALSE(g->bombFillbar->activeSelf());
    EXPECT_EQ(w.log().Count(engine::LogLevel::Error), 0) << testing::PrintToString(Errors());
}

TEST_F(MissionTest, TheAutoFireHintFreezesTheFirstKillOfLevelTwoWithAutoFireOff) {
    struct Case {
        int level;
        bool autoShoot;
        bool hint;
    };
    // The first case meets both conditions. Each of the others changes one of them, the level or
    // the auto-fire setting, and either change is enough to keep the hint away.
    for (Case c : {Case{2, false, true}, Case{3, false, false}, Case{2, true, false}}) {
        SCOPED_TRACE(c.level);
        GameManager* g = Up(GameMode::LevelBased, 0, c.level);
        w.Step(Frames(g->SquadDisplayTime) + 1);  // the first levels show the intro first
        CloseWindow();
        g->autoShoot = c.autoShoot;
        g->UpdateObjective();
        // Nothing after 1.4 s and the hint after 1.6 s, which puts its delay at about a second and
        // a half after the kill.
        Run(1.4f);
        EXPECT_FALSE(Active("Canvas/UIBlockerForAutoShoot"));
        Run(0.2f);
        EXPECT_EQ(Active("Canvas/UIBlockerForAutoShoot"), c.hint);
        EXPECT_EQ(Active("Canvas/AutoShootPointer"), c.hint);
        EXPECT_EQ(engine::Time::timeScale(), c.hint ? 0 : 1);
        // The time scale is shared by the whole engine, so a freeze left on would stop the clock
        // for the next case.
        engine::Time::SetTimeScale(1);
    }
}

// ---- the sniper level

TEST_F(MissionTest, SniperSpawnsAlternateAndAHelicopterInTheSceneTurnsItsTurnToGround) {
    GameManager* g = Up(GameMode::LevelBased, 1, 5);
    ASSERT_EQ(game::PlaySelection::Get().currentGameMode, GameMode::Sniper);
    // Raises the level's count so that it does not cut the spawns short. The test uses all six:
    // three from the wave, two replacements and one more after the helicopter is gone.
    g->level->levelPoints[5] = 6;
    CloseWindow();
    std::vector<std::string> order;
    int ground = 0, helis = 0;
    // Steps one frame at a time and notes each rise in the two counts, so `order` keeps the
    // sequence in which the enemies appeared. Two that came in the same frame would be noted
    // ground first.
    auto watch = [&](float seconds) {
        for (int i = 0; i < Frames(seconds); ++i) {
            w.Step();
            for (; ground < Standing("SniperEnemy"); ++ground) order.push_back("ground");
            for (; helis < Standing("Helicopter"); ++helis) order.push_back("heli");
        }
    };
    watch(7);  // the opening wave of three
    g->SpawnSniperEnemies(0);
    watch(1);
    g->SpawnSniperEnemies(0);
    watch(1);
    // The turns go ground, helicopter, ground, helicopter, ground. The fourth finds the first
    // helicopter still in the scene and becomes a ground spawn, which leaves the sixth turn to a
    // helicopter again.
    EXPECT_EQ(order, (std::vector<std::string>{"ground", "heli", "ground", "ground", "ground"}));
    EXPECT_TRUE(w.log().Contains("else spawnPoint"));

    // Once the helicopter is destroyed, its next turn makes a new one.
    for (game::tdmAI* glue : engine::FindObjectsOfType<game::tdmAI>())
        if (glue->gameObject()->name() == "Helicopter") engine::Destroy(glue->gameObject());
    // The helicopter was removed outright, without the crash that would clear this flag, so the
    // test clears it by hand.
    g->HeliInScene = false;
    watch(0.1f);
    // The counter only goes up while watching, so without this reset the new helicopter would not
    // be noticed as a rise from 0 to 1.
    helis = 0;
    ASSERT_TRUE(g->_HeliInstantiate);
    g->SpawnSniperEnemies(0);
    watch(1);
    EXPECT_EQ(Standing("Helicopter"), 1);
    EXPECT_EQ(g->spawnedEnemies, 6);
}

// ---- the tutorial

TEST_F(MissionTest, TheFirstMissionWaitsInEachTutorialStepUntilItsControlIsUsed) {
    GameManager* g = Up(GameMode::LevelBased, 0, 7, false);
    touch::TouchInput& controls = *touch::TouchInput::instance;
    CloseWindow();
    // The flag is saved as soon as the window closes, not when the last step is done, so a
    // tutorial left halfway already counts as seen.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(game::SavedData::kIsTutorialDone), 1);
    EXPECT_FALSE(g->missionStarted);
    CloseWindow();  // the window stays up through the tutorial: a second tap starts nothing
    EXPECT_FALSE(g->missionStarted);
    Run(2.1f);
    EXPECT_TRUE(Active("Canvas/Tutorial/LookPanel"));
    EXPECT_FALSE(Active("Canvas/HUD/ShootingControls"));

    struct Step {
        const char* control;
        const char* panel;
        const char* next;
    };
    // Each step names the panel that must follow it, so the table also fixes the order look, move,
    // fire. The last has no next panel, because firing ends the tutorial.
    for (Step s : {Step{"Mouse Y", "Canvas/Tutorial/LookPanel", "Canvas/Tutorial/MovePanel"},
                   Step{"Joystick Move X", "Canvas/Tutorial/MovePanel", "Canvas/Tutorial/FirePanel"},
                   Step{"Fire", "Canvas/Tutorial/FirePanel", nullptr}}) {
        SCOPED_TRACE(s.control);
        Run(20);  // a player who does nothing stays in the step
        EXPECT_TRUE(Active(s.panel));
        EXPECT_FALSE(g->missionStarted);
        // The fire button is held; the stick and the look are axes.
        const bool button = std::string(s.control) == "Fire";
        if (button) {
            controls.SetButton(s.control, true);
        } else {
            controls.SetAxis(s.control, 1);
        }
        // The control stays in use while time passes. The panel is still up after 1.4 s and gone
        // after 1.6 s, so a first touch does not close it at once.
        Run(1.4f);
        EXPECT_TRUE(Active(s.panel));
        Run(0.2f);
        // Released before the next pass, so that an old input cannot count while the following
        // panel is meant to wait.
        if (button) {
            controls.SetButton(s.control, false);
        } else {
            controls.SetAxis(s.control, 0);
        }
        EXPECT_FALSE(Active(s.panel));
        if (s.next) {
            EXPECT_TRUE(Active(s.next));
        }
    }
    EXPECT_TRUE(g->missionStarted);
    EXPECT_FALSE(Active("Canvas/Tutorial"));
    EXPECT_TRUE(Active("Canvas/HUD/ShootingControls"));
    // The wave's two seconds begin when the tutorial ends, not when the window was closed. No
    // enemy stands yet, and the first is there 2.1 s later.
    EXPECT_EQ(StandingTagged("Enemy"), 0);
    Run(2.1f);
    EXPECT_EQ(StandingTagged("Enemy"), 1);

    // The next mission starts as its window closes.
    g = Mission(GameMode::LevelBased, 0, 7);
    // This mission is loaded with Mission and not with Up, because Up would write the tutorial
    // flag itself and hide whether the first mission had saved it.
    w.Step();
    CloseWindow();
    EXPECT_TRUE(g->missionStarted);
    EXPECT_FALSE(Active("Canvas/Tutorial"));
    g->DisbaleCoRoutinePower();  // a second start of the same mission does nothing
    // Three enemies are due at 2, 4 and 6 s. A second wave running beside the first would show as
    // more than three.
    Run(6.1f);
    EXPECT_EQ(StandingTagged("Enemy"), 3);
}

}  // namespace
