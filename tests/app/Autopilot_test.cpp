// The autopilot playing missions through fps sim's own run: the menu's part
// and the map scene's load as the command does them, then only the touch
// controls and taps.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/SimCommand.h"
#include "sim/autopilot/Autopilot.h"
#include "sim/autopilot/AutopilotPlay.h"
#include "engine/Engine.h"
#include "engine/PlayerPrefs.h"
#include "game/mission/GameManager.h"
#include "game/tdm/tdmAI.h"
#include "game/state/PlaySelection.h"
#include "game/state/SavedData.h"
#include "packages/player/PlayerController.h"
#include "packages/player/WeaponInventory.h"
#include "packages/player/WeaponSlots.h"
#include "packages/player/WeaponUnit.h"
#include "packages/touch/TouchInput.h"

namespace fs = std::filesystem;

namespace {

namespace ap = fps::app::autopilot;

// Gives each test a temporary directory and the steps to play in it. Start loads a map scene with
// a new record, Pilot makes the autopilot, and Until steps both until a condition holds. Play
// strings these together for a whole mission and returns what the tests compare.
class AutopilotMission : public testing::Test {
protected:
    fs::path dir;
    fps::app::Context ctx;
    // Numbers the record directories, so that several starts in one test get record1, record2 and
    // so on.
    int records_ = 0;

    void SetUp() override {
        // mkdtemp replaces the X's in place, so this must be a writable array and not a pointer to
        // a literal.
        char tmpl[] = "/tmp/fps-autopilot-XXXXXX";
        dir = mkdtemp(tmpl);
        ctx.dataDir = dir;
        ctx.gameData = FPS_TEST_DATA_DIR;
    }
    void TearDown() override { fs::remove_all(dir); }

    // The map scene loaded as fps sim loads it, nothing pressed yet.
    // A fresh record each time: a run's win would change the next one's start.
    // `later`: a later mission of the installation, the tutorial behind the player.
    std::unique_ptr<fps::app::SimRun> Start(const std::string& mode, int map, int level, uint64_t seed = 1,
                                            bool later = true) {
        // Built from dir and not from the previous ctx.dataDir, so the records lie side by side
        // and TearDown removes them together.
        ctx.dataDir = dir / ("record" + std::to_string(++records_));
        fs::create_directories(ctx.dataDir);
        fps::app::SimOptions o;
        o.mode = mode;
        o.map = map;
        o.level = level;
        // No frames are asked for, so the stepping is left to the test, with or without an
        // autopilot.
        o.frames = 0;
        o.seed = seed;
        auto run = std::make_unique<fps::app::SimRun>(o, ctx);
        // EXPECT, because ASSERT returns without a value and does not compile in a function that
        // returns one.
        EXPECT_EQ(run->Run(), 0);
        if (later) engine::PlayerPrefs::SetInt(game::SavedData::kIsTutorialDone, 1);
        return run;
    }
    // Call this after Start: LoadSettings takes no path and reads through the world's data source,
    // which the run provides.
    static ap::Autopilot Pilot(ap::Options o = {}) { return ap::Autopilot(o, ap::LoadSettings()); }
    // Steps with the autopilot deciding until `done` holds; false when it never did.
    static bool Until(engine::World& w, ap::Autopilot& pilot, const std::function<bool()>& done, int maxFrames) {
        // The condition is tested before each step, so one that holds already costs no frame. The
        // limit counts frames, not game time, and so still ends the wait when time is stopped.
        for (int f = 0; f < maxFrames; ++f) {
            if (done()) return true;
            pilot.Step();
            w.Step();
        }
        // The last step may have been the one that met the condition.
        return done();
    }
    // Looks the instance up at each call, because loading another scene replaces the manager. It
    // needs a map scene to be loaded.
    static game::GameManager& Gm() { return *game::GameManager::instance.get(); }
    static player::PlayerController& Player() {
        return *Gm()._activePlayer->GetComponent<player::PlayerController>();
    }

    // Plain values, since the run and its world are gone by the time a test looks at them.
    // bombsRemaining starts at -1 so that a 0 can only be a real reading.
    struct Played {
        ap::PlayResult result;
        ap::Autopilot::Counters counters;
        int kills = 0, maxEnemies = 0, bombsRemaining = -1, playerScore = 0, enemyScore = 0;
        bool sniper = false;
        engine::Vector3 where;
    };
    // The seed goes to both the world and the autopilot, so a whole run depends on this one
    // number.
    Played Play(const std::string& mode, int map, int level, ap::Skill skill = ap::Skill::Normal, uint64_t seed = 1) {
        auto run = Start(mode, map, level, seed);
        ap::Options o;
        o.skill = skill;
        o.seed = seed;
        ap::Autopilot pilot = Pilot(o);
        Played p;
        p.sniper = game::PlaySelection::Get().sniperOn;  // decided by the scene; a win puts it back
        p.result = ap::PlayMission(run->world(), pilot);
        // PlayMission returns with the map scene still standing, even when an exit was pressed, so
        // Gm() and Player() can still be read. All of it has to be copied before `run` goes out of
        // scope.
        p.counters = pilot.counters();
        p.kills = Gm().levelBasedKills;
        p.maxEnemies = Gm().maxEnemies;
        p.bombsRemaining = Gm().bombsRemaining;
        p.playerScore = p.result.playerPoints;
        p.enemyScore = p.result.enemyPoints;
        p.where = Player().transform()->position();
        return p;
    }
};

TEST_F(AutopilotMission, OnAFreshInstallationItClosesTheObjectiveAndPassesTheTutorialByUsingEachControl) {
    auto run = Start("LevelBased", 0, 1, 1, false);
    engine::World& w = run->world();
    ap::Autopilot pilot = Pilot();
    // 60 frames make a second of game time, so this allows 1800 frames, or 30 seconds.
    ASSERT_TRUE(Until(w, pilot, [] { return Gm().missionStarted; }, 60 * 30)) << "the mission never started";
    EXPECT_EQ(pilot.counters().objectiveClosed, 1);
    EXPECT_EQ(pilot.counters().tutorialSteps, 3);  // look, move, fire
    EXPECT_EQ(engine::PlayerPrefs::GetInt(game::SavedData::kIsTutorialDone), 1);
    // Every step of the tutorial was shown and left: the canvas is gone, the fire controls back.
    EXPECT_FALSE(Gm().tutorialCanvas->activeInHierarchy());
    EXPECT_TRUE(Gm().Shootingcontrols->activeInHierarchy());
    EXPECT_FALSE(Gm().MissionDialogue->activeInHierarchy());
}

TEST_F(AutopilotMission, OffersThatStopTimeAreDeclinedUnlessTheRunTakesThem) {
    struct Case {
        bool accept;
        // The pack costs 5000: taking it turns 6000 coins into 1000, and declining leaves them
        // alone.
        int coinsAfter;
    };
    for (Case c : {Case{false, 6000}, Case{true, 1000}}) {
        SCOPED_TRACE(c.accept ? "accept" : "decline");
        auto run = Start("LevelBased", 0, 1);
        engine::World& w = run->world();
        ap::Options o;
        o.acceptOffers = c.accept;
        ap::Autopilot pilot = Pilot(o);
        ASSERT_TRUE(Until(w, pilot, [] { return Gm().missionStarted; }, 60 * 30));
        // Set after the mission has started, so that the sum is exact whatever the record held
        // before.
        engine::PlayerPrefs::SetInt(game::SavedData::kCoins, 6000);
        Gm().GrenadPack();  // the grenades stayed gone: the offer, time stopped
        // Must hold before the wait below: had no offer come up, the panel would be inactive
        // already and the wait would succeed at once.
        ASSERT_EQ(w.timeScale(), 0);
        ASSERT_TRUE(Until(w, pilot, [&] { return !Gm().GrenadPackPanel->activeInHierarchy(); }, 10));
        EXPECT_EQ(w.timeScale(), 1);
        EXPECT_EQ(engine::PlayerPrefs::GetInt(game::SavedData::kCoins), c.coinsAfter);
        // Both counters are checked, so an offer answered twice or counted on the wrong side shows
        // up.
        EXPECT_EQ(pilot.counters().offersAccepted, c.accept ? 1 : 0);
        EXPECT_EQ(pilot.counters().offersDeclined, c.accept ? 0 : 1);
    }
}

TEST_F(AutopilotMission, APauseItDidNotMakeIsResumed) {
    auto run = Start("LevelBased", 0, 1);
    engine::World& w = run->world();
    ap::Autopilot pilot = Pilot();
    ASSERT_TRUE(Until(w, pilot, [] { return Gm().missionStarted; }, 60 * 30));
    // Called on the manager directly, so the autopilot finds a pause that it did not press itself.
    Gm().Pause();
    ASSERT_EQ(w.timeScale(), 0);
    // Up to 2400 frames, counted while game time stands still.
    ASSERT_TRUE(Until(w, pilot, [] { return !Gm().PauseChk; }, 60 * 40)) << "never resumed";
    EXPECT_EQ(w.timeScale(), 1);
    EXPECT_FALSE(Gm().pausePanel->activeInHierarchy());
}

TEST_F(AutopilotMission, TheAutoFireHintIsAnsweredWithItsToggle) {
    auto run = Start("LevelBased", 0, 2);
    engine::World& w = run->world();
    ap::Autopilot pilot = Pilot();
    ASSERT_TRUE(Until(w, pilot, [] { return Gm().missionStarted; }, 60 * 30));
    // The player had switched auto-fire off; the first kill of level 2 brings the hint.
    Gm().autoFireBtn->setIsOn(false);
    // Checks that the toggle reached the manager; with auto-fire still on, the last expectations
    // would prove nothing.
    ASSERT_FALSE(Gm().autoShoot);
    // Stands in for the kill, so the test need not wait for a real one. The hint does not have to
    // follow at once: the next wait allows 180 frames for time to stop.
    Gm().UpdateObjective();
    ASSERT_TRUE(Until(w, pilot, [&] { return w.timeScale() == 0; }, 60 * 3)) << "no hint came";
    EXPECT_TRUE(Gm().UIBlockerForAutoShoot->activeInHierarchy());
    ASSERT_TRUE(Until(w, pilot, [&] { return w.timeScale() == 1; }, 10));
    // The toggle and the manager's flag must agree, which shows that the hint was answered through
    // the control and not merely hidden.
    EXPECT_TRUE(Gm().autoShoot);
    EXPECT_TRUE(Gm().autoFireBtn->isOn());
    EXPECT_FALSE(Gm().UIBlockerForAutoShoot->activeInHierarchy());
    EXPECT_EQ(pilot.counters().hintsAnswered, 1);
}

TEST_F(AutopilotMission, AMedkitIsUsedAtLowHealthAndTheVideoOfferForOneIsClosed) {
    auto run = Start("LevelBased", 0, 1);
    engine::World& w = run->world();
    ap::Autopilot pilot = Pilot();
    ASSERT_TRUE(Until(w, pilot, [] { return Gm().missionStarted; }, 60 * 30));
    const int medkits = Gm().medKitsLeft;
    ASSERT_GT(medkits, 0);
    // Above its threshold it keeps the medkit for later.
    Player().TakeDamage(20);
    // A second passes without the autopilot, then 30 frames with it. Health is 100 - 20 = 80, and
    // the medkit count must not move in either stretch.
    w.Step(60);
    for (int f = 0; f < 30; ++f) pilot.Step(), w.Step();
    EXPECT_EQ(Gm().medKitsLeft, medkits);
    Player().TakeDamage(60);  // 20 left
    // Two waits, because the count falls at the press and the health returns some time later.
    ASSERT_TRUE(Until(w, pilot, [&] { return Gm().medKitsLeft == medkits - 1; }, 30));
    ASSERT_TRUE(Until(w, pilot, [&] { return Gm().playerHealth == 100; }, 60 * 2)) << "the medkit never healed";
    // Health stayed low for a while after the press, yet it must not be pressed again in the
    // meantime.
    EXPECT_EQ(pilot.counters().medkitPresses, 1);

    // With none left, the button's video offer comes up only when pressed, and is closed.
    Gm().medKitsLeft = 0;
    // The test presses here in the autopilot's place, since the autopilot is expected to leave the
    // button alone when no medkit is left.
    Gm().useMedKit();
    ASSERT_TRUE(Gm().medKitPanel->activeInHierarchy());
    ASSERT_TRUE(Until(w, pilot, [&] { return !Gm().medKitPanel->activeInHierarchy(); }, 10));
    EXPECT_EQ(w.timeScale(), 1);
    // Closing the video offer counts as declining it.
    EXPECT_EQ(pilot.counters().offersDeclined, 1);
}

TEST_F(AutopilotMission, LevelOneOfEveryMissionModeAndTheSniperLevelAreWon) {
    struct Case {
        const char* mode;
        int map, level;
    };
    // Level 5 of map 1 is played from the sniper post.
    for (Case c : {Case{"LevelBased", 0, 1}, Case{"Companion", 0, 1}, Case{"TimeTrial", 0, 1}, Case{"Grenade", 0, 1},
                   Case{"LevelBased", 1, 5}}) {
        // Names the case in each failure message, since the loop runs the same checks for all
        // five.
        SCOPED_TRACE(std::string(c.mode) + " map " + std::to_string(c.map) + " level " + std::to_string(c.level));
        Played p = Play(c.mode, c.map, c.level);
        EXPECT_EQ(p.result.outcome, ap::Outcome::Won) << p.result.gameSeconds << " s, " << p.kills << " kills";
        // In these modes a win means that the whole count of enemies was killed, so the two
        // numbers must meet.
        EXPECT_EQ(p.kills, p.maxEnemies);
        // Only the last case has level 5, so this also checks that the other four are not played
        // from the sniper post.
        EXPECT_EQ(p.sniper, c.level == 5);
        // Printed for the reader only; no expectation rests on the time taken.
        std::cout << "[ figures  ] " << c.mode << " map " << c.map << " level " << c.level << ": "
                  << ap::ToString(p.result.outcome) << " in " << p.result.gameSeconds << " game seconds\n";
    }
}

TEST_F(AutopilotMission, BombDefusalIsWonWithBothBombsDefused) {
    Played p = Play("BombDiffuse", 0, 1);
    EXPECT_EQ(p.result.outcome, ap::Outcome::Won) << p.result.gameSeconds << " s, " << p.kills << " kills";
    // The kills are printed but not checked: the bombs are what this mission is about.
    EXPECT_EQ(p.bombsRemaining, 0);
    std::cout << "[ figures  ] BombDiffuse map 0 level 1: " << ap::ToString(p.result.outcome) << " in "
              << p.result.gameSeconds << " game seconds, " << p.kills << " kills\n";
}

TEST_F(AutopilotMission, ADeathmatchRunsToItsEnd) {
    Played p = Play("TDM", 2, 1);
    // Either side may win, so the result itself is left open. What counts is that the match ended
    // by its own rules, neither left at the time limit nor stopped by the frame cap.
    EXPECT_NE(p.result.outcome, ap::Outcome::Left);
    EXPECT_FALSE(p.result.capped);
    // At least one point on either side shows that there was a fight and not just a clock running
    // out.
    EXPECT_GT(p.playerScore + p.enemyScore, 0);
    std::cout << "[ figures  ] TDM map 2: " << ap::ToString(p.result.outcome) << " " << p.playerScore << ":"
              << p.enemyScore << " after " << p.result.gameSeconds << " game seconds\n";
}

TEST_F(AutopilotMission, TheSameSeedPlaysTheSameGameAndAnotherSeedAnother) {
    auto same = [](const Played& a, const Played& b) {
        // The coordinates are compared exactly and not within a tolerance, since a repeat has to
        // follow the same arithmetic and any drift is a failure.
        return a.result.frames == b.result.frames && a.result.outcome == b.result.outcome && a.kills == b.kills &&
               a.where.x == b.where.x && a.where.z == b.where.z && a.counters.medkitPresses == b.counters.medkitPresses;
    };
    const Played a = Play("LevelBased", 0, 1, ap::Skill::Normal, 7);
    const Played b = Play("LevelBased", 0, 1, ap::Skill::Normal, 7);
    EXPECT_TRUE(same(a, b)) << a.result.frames << " / " << b.result.frames;
    const Played c = Play("LevelBased", 0, 1, ap::Skill::Normal, 8);
    // One differing field is enough, as `same` asks for all of them to match.
    EXPECT_FALSE(same(a, c)) << "seeds 7 and 8 played alike";
}

TEST_F(AutopilotMission, AMissionStillRunningAtTheLimitIsLeftThroughHome) {
    auto run = Start("Companion", 0, 1);
    engine::World& w = run->world();
    ap::Autopilot pilot = Pilot();
    ap::PlayLimits limits;
    limits.maxSeconds = 5;  // the objective window and the first soldiers: no end yet
    const ap::PlayResult r = ap::PlayMission(w, pilot, limits);
    EXPECT_EQ(r.outcome, ap::Outcome::Left);
    EXPECT_FALSE(r.capped);
    // The tolerance of 0.05 s is three ticks of 1/60 s.
    EXPECT_NEAR(r.gameSeconds, 5, 0.05);
    // The HUD's pause button, then the pause panel's Home.
    ASSERT_TRUE(r.exitPressed);
    EXPECT_EQ(r.exitButton, "Canvas/PausePanel/Home");
    EXPECT_EQ(pilot.exitPressed(), ap::ExitChoice::Home);
    // PlayMission returns once Home is pressed, so the menu is still to be loaded; the loop allows
    // 300 frames and stops as soon as the menu is there.
    for (int f = 0; f < 60 * 5 && w.activeScene() != "MainMenu"; ++f) w.Step();
    EXPECT_EQ(w.activeScene(), "MainMenu");
}

TEST_F(AutopilotMission, StoppedTimeWithNothingToPressEndsAtTheFrameCap) {
    auto run = Start("Companion", 0, 1);
    engine::World& w = run->world();
    ap::Autopilot pilot = Pilot();
    ASSERT_TRUE(Until(w, pilot, [] { return Gm().missionStarted; }, 60 * 30));
    // Time stopped by nothing the autopilot can answer: the frame cap, 60 × T × 2, ends it.
    w.SetTimeScale(0);
    ap::PlayLimits limits;
    limits.maxSeconds = 2;
    const ap::PlayResult r = ap::PlayMission(w, pilot, limits);
    EXPECT_EQ(r.outcome, ap::Outcome::Left);
    EXPECT_TRUE(r.capped);
    EXPECT_FALSE(r.exitPressed);
    // 60 × 2 s × 2 = 240 frames. They are counted although the game clock stays at 0, which is why
    // a cap in frames can end what a limit in seconds cannot.
    EXPECT_EQ(r.frames, 240);
    EXPECT_EQ(r.gameSeconds, 0);
}

TEST_F(AutopilotMission, OnTheEndPanelItLeavesAsTold) {
    struct Case {
        const char* name;
        ap::ExitChoice exit;
        bool firstWinBefore;  // a Next Level before the first win goes home
        bool lose;
        const char* scene;    // where the press leads
        int level;            // the selection's level in the map scene loaded; the menu picks its own
        const char* button;
    };
    // The "next" rows show that the same choice leads to three places: on to level 2 after a win,
    // to the menu when it is the first win, and to a restart of level 1 after a loss, where the
    // Restart button is pressed.
    const Case cases[] = {
        {"next", ap::ExitChoice::Next, true, false, "MapTwo", 2, "Canvas/GameWinPanel/NextLevel"},
        {"next first win", ap::ExitChoice::Next, false, false, "MainMenu", 0, "Canvas/GameWinPanel/NextLevel"},
        {"restart", ap::ExitChoice::Restart, true, false, "MapTwo", 1, "Canvas/GameWinPanel/Restart"},
        {"home", ap::ExitChoice::Home, true, false, "MainMenu", 0, "Canvas/GameWinPanel/Home"},
        {"next after a loss", ap::ExitChoice::Next, true, true, "MapTwo", 1, "Canvas/GameLoosePanel/Restart"},
        {"home after a loss", ap::ExitChoice::Home, true, true, "MainMenu", 0, "Canvas/GameLoosePanel/Home"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto run = Start("LevelBased", 0, 1);
        engine::World& w = run->world();
        // Start makes a new record, so without this the win in the test would be the first one.
        if (c.firstWinBefore) engine::PlayerPrefs::SetInt(game::SavedData::kFirstWin, 1);
        ap::Options o;
        o.exit = c.exit;
        ap::Autopilot pilot = Pilot(o);
        if (c.lose) {
            ASSERT_TRUE(Until(w, pilot, [] { return Gm().missionStarted; }, 60 * 30));
            // Far more than the 100 health a player has, so one blow ends the mission. It comes
            // after the start, when the mission can be lost.
            Player().TakeDamage(1000);
        }
        const ap::PlayResult r = ap::PlayMission(w, pilot);
        EXPECT_EQ(r.outcome, c.lose ? ap::Outcome::Lost : ap::Outcome::Won);
        ASSERT_TRUE(r.exitPressed);
        EXPECT_EQ(r.exitButton, c.button);
        // The autopilot reports what it pressed and not what it was told, so Next on a lost
        // mission reads back as Restart.
        EXPECT_EQ(pilot.exitPressed(), c.lose && c.exit == ap::ExitChoice::Next ? ap::ExitChoice::Restart : c.exit);
        // The loading screen, then the scene it loads.
        for (int f = 0; f < 60 * 5 && w.activeScene() == "MapTwo" && game::GameManager::instance; ++f) w.Step();
        // The loop above also watches the GameManager, because a restart goes from MapTwo to
        // MapTwo and the scene's name alone would not show the change. These 60 frames then let
        // the new scene come up.
        w.Step(60);
        EXPECT_EQ(w.activeScene(), c.scene);
        // 0 marks the rows that end in the menu, where the level is not checked.
        if (c.level) {
            EXPECT_EQ(game::PlaySelection::Get().currentLevel, c.level);
        }
    }
}

TEST_F(AutopilotMission, NextLevelPlaysTheNextMissionWithTheSameAutopilot) {
    auto run = Start("LevelBased", 0, 1);
    engine::World& w = run->world();
    // Without an earlier win, Next Level would lead to the menu and there would be no second
    // mission to play.
    engine::PlayerPrefs::SetInt(game::SavedData::kFirstWin, 1);
    ap::Autopilot pilot = Pilot();
    ap::PlayResult r = ap::PlayMission(w, pilot);
    ASSERT_EQ(r.outcome, ap::Outcome::Won);
    ASSERT_EQ(pilot.exitPressed(), ap::ExitChoice::Next);
    // Kept only to be compared with the later instance and not to be followed, as the manager goes
    // away with its scene.
    const game::GameManager* first = game::GameManager::instance.get();
    // The autopilot keeps deciding during the loading screen, as it would in a long session; up to
    // 600 frames are allowed.
    ASSERT_TRUE(Until(w, pilot, [&] { return game::GameManager::instance && game::GameManager::instance.get() != first; },
                      60 * 10));
    EXPECT_EQ(game::PlaySelection::Get().currentLevel, 2);
    r = ap::PlayMission(w, pilot);
    EXPECT_EQ(r.outcome, ap::Outcome::Won);
    EXPECT_EQ(Gm().currentLevel, 2);
    EXPECT_TRUE(r.exitPressed);
    // The counters run on across missions: one briefing closed in each makes 2.
    EXPECT_EQ(pilot.counters().objectiveClosed, 2);
}

TEST_F(AutopilotMission, HurtWithNoMedkitTheHardHandBacksAwayWhereTheNormalOneHolds) {
    struct Case {
        ap::Skill skill;
        bool backs;
    };
    for (Case c : {Case{ap::Skill::Hard, true}, Case{ap::Skill::Normal, false}}) {
        SCOPED_TRACE(ap::ToString(c.skill));
        auto run = Start("LevelBased", 0, 1);
        engine::World& w = run->world();
        ap::Options o;
        o.skill = c.skill;
        ap::Autopilot pilot = Pilot(o);
        ASSERT_TRUE(Until(w, pilot, [] { return Gm().missionStarted; }, 60 * 30));
        // Searches anew at each call, so a soldier that has died in the meantime is passed over.
        // The tag is needed because not every tdmAI has to be an enemy.
        auto first = [] {
            for (game::tdmAI* glue : engine::FindObjectsOfType<game::tdmAI>())
                if (glue->gameObject()->CompareTag("Enemy") && !glue->isDead) return glue;
            return static_cast<game::tdmAI*>(nullptr);
        };
        ASSERT_TRUE(Until(w, pilot, [&] { return first() != nullptr; }, 60 * 10));
        // With a medkit left, the autopilot could heal itself and the difference between the two
        // hands would not show.
        Gm().medKitsLeft = 0;
        Player().TakeDamage(60);  // 40 % left: below the hard hand's cover share, above the normal one's
        // A soldier 6 m ahead, in plain sight. Auto-fire off, so that it stands
        // there until the autopilot's own reaction (0.45 s at the quickest).
        Gm().AutoShootSettings(false);
        const engine::Transform& me = *Player().transform();
        // Placed along the player's own forward direction, so the soldier is in front whichever
        // way the player has turned.
        first()->transform()->setPosition(me.position() + me.forward() * 6.0f);
        // Ten frames are about 0.17 s, well short of the 0.45 s reaction, so the soldier has not
        // been shot at yet when the stick is read.
        for (int f = 0; f < 10; ++f) pilot.Step(), w.Step();
        ASSERT_NE(first(), nullptr);
        // A negative value pulls back. The hard hand must pull past half-way, while the normal one
        // may stand or advance.
        const float stick = touch::TouchInput::GetAxis("Joystick Move Y");
        if (c.backs) {
            EXPECT_LT(stick, -0.5f);
        } else {
            EXPECT_GE(stick, 0.0f);
        }
    }
}

TEST_F(AutopilotMission, TheDoubleRewardIsLeftAloneUnlessToldAndThenPressedBeforeTheExit) {
    for (bool press : {false, true}) {
        SCOPED_TRACE(press ? "--double" : "no --double");
        auto run = Start("LevelBased", 0, 1);
        engine::World& w = run->world();
        fps::app::autopilot::Options o;
        o.pressDouble = press;
        o.exit = ap::ExitChoice::Home;
        ap::Autopilot pilot = Pilot(o);
        const ap::PlayResult r = ap::PlayMission(w, pilot);
        ASSERT_EQ(r.outcome, ap::Outcome::Won);
        EXPECT_TRUE(r.exitPressed);
        EXPECT_EQ(pilot.counters().doublePresses, press ? 1 : 0);
        // Read from the map scene, which still stands although Home has been pressed.
        const int paid = Gm().pointsScored;
        const int coins = engine::PlayerPrefs::GetInt(game::SavedData::kCoins);
        // With a pay-out of 0 both runs would end with the same coins. With 300, the sums expected
        // below are 5300 without the press and 5600 with it.
        EXPECT_GT(paid, 0);
        // The first win pays its 5000 and the mission's pay-out; the watched video pays the pay-out again.
        EXPECT_EQ(coins, press ? 2 * paid + 5000 : paid + 5000) << paid;
    }
}

TEST_F(AutopilotMission, HardPlaysTheSniperLevelFasterThanEasy) {
    // Measured over a few seeds: the easy hand reacts later and misses more.
    double easy = 0, hard = 0;
    // Wins and times are summed over the three seeds, because a single game could go either way by
    // chance.
    int easyWins = 0, hardWins = 0;
    for (uint64_t seed : {1, 2, 3}) {
        const Played e = Play("LevelBased", 1, 5, ap::Skill::Easy, seed);
        // The same seed as for the easy hand, so each pair starts from the same world.
        const Played h = Play("LevelBased", 1, 5, ap::Skill::Hard, seed);
        easy += e.result.gameSeconds;
        hard += h.result.gameSeconds;
        // The comparison adds 1 for a win and 0 otherwise.
        easyWins += e.result.outcome == ap::Outcome::Won;
        hardWins += h.result.outcome == ap::Outcome::Won;
    }
    std::cout << "[ figures  ] sniper level, 3 seeds: easy " << easyWins << " won in " << easy / 3 << " s on average, hard "
              << hardWins << " won in " << hard / 3 << " s\n";
    EXPECT_GE(hardWins, easyWins);
    // Comparing the sums is the same as comparing the averages, as both cover three games. Lost
    // games count with their time too.
    EXPECT_LT(hard, easy);
}

TEST_F(AutopilotMission, InAKnifeAndGrenadeMissionAnEnemyAtArmsLengthIsKnifed) {
    auto run = Start("Grenade", 0, 1);
    engine::World& w = run->world();
    ap::Autopilot pilot = Pilot();
    ASSERT_TRUE(Until(w, pilot, [] { return Gm().missionStarted; }, 60 * 30));
    // Lists the living enemies at the moment of the call, so it can be used both to wait for the
    // first soldier and to pick it.
    auto living = [] {
        std::vector<game::tdmAI*> out;
        for (game::tdmAI* glue : engine::FindObjectsOfType<game::tdmAI>())
            if (glue->gameObject()->CompareTag("Enemy") && !glue->isDead) out.push_back(glue);
        return out;
    };
    ASSERT_TRUE(Until(w, pilot, [&] { return !living().empty(); }, 60 * 10));
    // The first soldier steps up to the player, in front of it.
    game::tdmAI* soldier = living().front();
    const engine::Transform& me = *Player().transform();
    // Two metres is within the knife's reach but close for a grenade, which is the choice being
    // tested.
    soldier->transform()->setPosition(me.position() + me.forward() * 2.0f);
    // Taken as a baseline, since grenades may have killed someone before this point.
    const int kills = Gm().levelBasedKills;
    ASSERT_TRUE(Until(w, pilot, [&] { return Player().weapons->currentWeapon == player::kKnifeSlot; }, 60 * 2))
        << "the knife never came out";
    // Another 300 frames to strike, after the wait for the knife to come out.
    EXPECT_TRUE(Until(w, pilot, [&] { return Gm().levelBasedKills > kills; }, 60 * 5)) << "the knife killed nobody";
    EXPECT_GE(pilot.counters().weaponSwitches, 1);
}

TEST_F(AutopilotMission, TheSwitchButtonSwapsTheWeaponInHand) {
    // A knife-and-grenade mission: the grenades in hand, the knife beside them.
    auto run = Start("Grenade", 0, 1);
    engine::World& w = run->world();
    ap::Autopilot pilot = Pilot();
    // The autopilot is used only up to here. From now on the world is stepped alone, so that the
    // test's own presses are the only ones.
    ASSERT_TRUE(Until(w, pilot, [] { return Gm().missionStarted; }, 60 * 30));
    player::WeaponInventory& inv = *Player().weapons;
    // The swaps below are judged from this starting weapon; with another in hand they would mean
    // something else.
    ASSERT_EQ(inv.currentWeapon, player::kGrenadeSlot);
    touch::TouchInput& controls = *touch::TouchInput::instance;
    controls.SetButton("SwitchWeapon", true);
    w.Step(3);  // held down, it switches once
    controls.SetButton("SwitchWeapon", false);
    EXPECT_EQ(inv.currentWeapon, player::kKnifeSlot);
    // Let go and pressed again with no tick between, it still counts as a new press and swaps
    // back.
    controls.SetButton("SwitchWeapon", true);
    w.Step();
    controls.SetButton("SwitchWeapon", false);
    EXPECT_EQ(inv.currentWeapon, player::kGrenadeSlot);

    // Time stopped under a panel, the tap switches nothing.
    w.SetTimeScale(0);
    controls.SetButton("SwitchWeapon", true);
    // The world is stepped although time is stopped, so the press has three frames in which it
    // could wrongly take effect.
    w.Step(3);
    controls.SetButton("SwitchWeapon", false);
    EXPECT_EQ(inv.currentWeapon, player::kGrenadeSlot);
}

}  // namespace
