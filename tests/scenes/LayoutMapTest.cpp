// Every screen of a mission and a deathmatch, laid out for an upright phone
// and one on its side; and the HUD where a player of a phone shooter looks
// for it, with the thumbs' corners free for the stick and the fire button.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "LayoutCheck.h"
#include "MapSceneFixture.h"
#include "MenuTap.h"
#include "engine/PlayerPrefs.h"
#include "game/mission/GameManager.h"
#include "game/state/SavedData.h"
#include "packages/killfeed/KillFeed.h"

namespace {

using game::GameManager;
using game::GameMode;
using testsupport::Tap;

// Plays from the menu into a mission or a deathmatch, brings the game to the state a row describes
// and checks the layout there for each size in kScreens. A row names the widget that proves the
// state was reached, the mode to start in and the steps to take once the intro is over. The rows
// run as separate parameterised tests, each with its own fixture. The LayoutHud tests further down
// use the same fixture without rows, to check where the HUD stands and how the kill feed stacks.
struct LayoutMapWalk {
    const char* screen;
    const char* shows;  // a widget of that screen, so the walk is known to have reached it
    GameMode mode;
    // Called once, with the objective window or the deathmatch's score already up. It must leave
    // the world in the state to be checked, because no frame is stepped afterwards.
    std::function<void(engine::World&, GameManager*)> walk;
};

// Turns seconds into whole frames. The added half rounds to the nearest: at 60 frames a second
// 1.05f comes to just under 63, which a bare cast would cut to 62. Meant for times of zero or
// more, as the cast cuts towards zero.
int LayoutMapFrames(engine::World& w, float s) { return int(s * float(w.framesPerSecond()) + 0.5f); }

// Takes a manager it does not use so that it has the signature of a walk and can stand in the
// table as it is. Other mission walks call it first, because pausing, winning and losing are
// reached from the fight.
void LayoutMapCloseObjective(engine::World& w, GameManager*) {
    Tap("Canvas/MissionDialogue/CloseButton");
    w.Step(LayoutMapFrames(w, 4));  // the count-down runs out, the fight is on
}

// The index of a row is the test's parameter, so moving a row changes the number its test runs
// under. A new row becomes a test without any other change.
const LayoutMapWalk kLayoutMapWalks[] = {
    {"the objective window", "Canvas/MissionDialogue/CloseButton", GameMode::LevelBased, [](engine::World&, GameManager*) {}},
    {"the fight", "Canvas/HUD/PauseButton", GameMode::LevelBased, LayoutMapCloseObjective},
    {"the tutorial's first step", "Canvas/Tutorial/LookInstruction", GameMode::LevelBased,
     [](engine::World& w, GameManager*) {
         // Set before the tap, because closing the window is what leads on to the tutorial; its
         // first step is looked for two and a half seconds later.
         engine::PlayerPrefs::SetInt("isTutorialDone", 0);
         Tap("Canvas/MissionDialogue/CloseButton");
         w.Step(LayoutMapFrames(w, 2.5f));
     }},
    {"pause", "Canvas/PausePanel/Resume", GameMode::LevelBased,
     [](engine::World& w, GameManager* g) {
         LayoutMapCloseObjective(w, g);
         Tap("Canvas/HUD/PauseButton");
         w.Step();
     }},
    {"the win", "Canvas/GameWinPanel/NextLevel", GameMode::LevelBased,
     [](engine::World& w, GameManager* g) {
         LayoutMapCloseObjective(w, g);
         // One short of the goal, so the single UpdateObjective below completes the level. With 10
         // enemies the count is set to 9.
         g->objectiveCount = g->LevelEnemies() - 1;
         g->levelBasedKills = 4;
         g->UpdateObjective();
         // The panel does not have to be up at once after the last kill, so the walk waits; the
         // loss below waits a shorter time of its own.
         w.Step(LayoutMapFrames(w, 6.1f));
     }},
    {"the loss", "Canvas/GameLoosePanel/Home", GameMode::LevelBased,
     [](engine::World& w, GameManager* g) {
         LayoutMapCloseObjective(w, g);
         g->Death();
         w.Step(LayoutMapFrames(w, 1.05f));
     }},
    {"leaving through the loading screen", "Canvas/LoadingDailog/LoadingBar", GameMode::LevelBased,
     [](engine::World& w, GameManager* g) {
         LayoutMapCloseObjective(w, g);
         Tap("Canvas/HUD/PauseButton");
         // The pause panel needs a frame to come up before its Home button can be tapped.
         w.Step();
         Tap("Canvas/PausePanel/Home");
         w.Step();
     }},
    {"the deathmatch", "Canvas/HUD/TDMScore/PlayerPoints", GameMode::TDM,
     [](engine::World& w, GameManager*) { w.Step(LayoutMapFrames(w, 5)); }},
    {"the deathmatch's pause", "Canvas/PausePanelTDM/Resume", GameMode::TDM,
     [](engine::World& w, GameManager*) {
         // A deathmatch has no objective window to close, so time alone brings it into play.
         w.Step(LayoutMapFrames(w, 5));
         Tap("Canvas/HUD/PauseButton");
         w.Step();
     }},
    {"the deathmatch won", "Canvas/TDMWinPanel/NextLevel", GameMode::TDM,
     [](engine::World& w, GameManager* g) {
         w.Step(LayoutMapFrames(w, 5));
         // One point short of the winning score, so the next kill ends the match. The lost match
         // below does the same with the enemy's score.
         g->playerScore = g->totalScore - 1;
         g->AddEnemiesKilled();
         w.Step();
     }},
    {"the deathmatch lost", "Canvas/TDMLosePanel/Restart", GameMode::TDM,
     [](engine::World& w, GameManager* g) {
         w.Step(LayoutMapFrames(w, 5));
         g->enemyScore = g->totalScore - 1;
         g->AddPlayerKilled();
         w.Step();
     }},
};

// The parameter is an index into kLayoutMapWalks and not the row itself; SCOPED_TRACE adds the
// readable name to a failure.
class LayoutMap : public maptest::MapSceneTest, public testing::WithParamInterface<size_t> {};

TEST_P(LayoutMap, FitsUprightAndOnItsSide) {
    const LayoutMapWalk& c = kLayoutMapWalks[GetParam()];
    SCOPED_TRACE(c.screen);
    GameManager* g = FromMenu(c.mode, 0, 1);
    ASSERT_NE(g, nullptr);
    // Past the intro: the objective window is up, or the deathmatch's score.
    const std::string first = c.mode == GameMode::TDM ? "Canvas/HUD/TDMScore" : "Canvas/MissionDialogue";
    // Stops at the first frame in which the widget is up, and after 20 seconds at the latest, so
    // an intro that never ends fails the assertion below instead of hanging the run.
    for (int i = 0; i < LayoutMapFrames(w, 20) && !Active(first); ++i) w.Step();
    ASSERT_TRUE(Active(first));
    c.walk(w, g);
    // The world stands still while the sizes change: the size is just an argument of the check, so
    // one walk serves all of them. CheckScreen returns the widgets it went through, and the search
    // for c.shows keeps a walk stuck on an earlier screen from passing.
    for (const layouttest::Screen& screen : layouttest::kScreens)
        EXPECT_TRUE(layouttest::Lists(layouttest::CheckScreen(w, screen, c.screen), c.shows))
            << c.shows << " is not on screen (" << screen.name << ")";
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

// The range ends before its second value, so the last index is the size of the table less one.
INSTANTIATE_TEST_SUITE_P(Screens, LayoutMap, testing::Range(size_t(0), std::size(kLayoutMapWalks)));

}  // namespace

namespace {

// Where on the screen a rectangle's centre lies, as fractions of its width and height.
struct LayoutMapSpot {
    // y counts from the top: a centre at 0.1 is near the upper edge, one at 0.9 near the lower.
    float x, y;
};

class LayoutHud : public maptest::MapSceneTest {};

// Three checks for each screen size: the centres of named widgets against ranges, pairs of panels
// against each other, and the two lower corners against whatever the snapshot lists.
TEST_F(LayoutHud, StandsWhereAShooterHasItAndLeavesTheThumbsFree) {
    GameManager* g = FromMenu(GameMode::TDM, 0, 1);
    ASSERT_NE(g, nullptr);
    // The fight is on: the fire control is up.
    for (int i = 0; i < LayoutMapFrames(w, 20) && !Active("Canvas/HUD/ShootingControls/FireButton"); ++i) w.Step();
    ASSERT_TRUE(Active("Canvas/HUD/ShootingControls/FireButton"));
    // Only the centre has to be in range, so a wide widget may reach beyond it. On a screen 390
    // wide, 0.8 to 1 puts the centre of the pause button between 312 and 390.
    const struct {
        const char* path;
        float x0, x1, y0, y1;  // where its centre must be, in fractions of the screen
    } places[] = {
        {"Canvas/HUD/HealthBar", 0, 0.4f, 0, 0.12f},
        {"Canvas/HUD/CountPanel", 0, 0.4f, 0, 0.15f},
        {"Canvas/HUD/TimerPanel", 0.4f, 0.6f, 0, 0.1f},
        {"Canvas/HUD/TDMScore", 0.35f, 0.65f, 0, 0.2f},
        {"Canvas/HUD/KillFeed/KillFeedPanel", 0.5f, 1, 0, 0.45f},
        {"Canvas/HUD/CrossHair", 0.49f, 0.51f, 0.49f, 0.51f},
        {"Canvas/HUD/PauseButton", 0.8f, 1, 0, 0.12f},
        {"Canvas/HUD/MedKitButton", 0.6f, 1, 0.5f, 1},
        // The places of the page's own stick and fire button.
        {"Canvas/HUD/Joystick", 0, 0.4f, 0.6f, 1},
        {"Canvas/HUD/ShootingControls/FireButton", 0.7f, 1, 0.6f, 1},
    };
    // Panels of the feed and the score that show only at times, and their places all the same.
    const std::pair<const char*, const char*> apart[] = {
        {"Canvas/HUD/KillFeed/KillFeedPanel", "Canvas/HUD/TDMScore"},
        {"Canvas/HUD/KillFeed/KillFeedPanel", "Canvas/HUD/TimerPanel"},
        {"Canvas/HUD/KillFeed/KillFeedPanel", "Canvas/HUD/PauseButton"},
        {"Canvas/HUD/KillFeed/KillFeedPanel", "Canvas/HUD/AutoFire"},
        {"Canvas/HUD/KillFeed/KillFeedPanel", "Canvas/HUD/AimAssist"},
        {"Canvas/HUD/KillFeed/KillFeedPanel", "Canvas/HUD/KillFeed/LocalKillPanel"},
        {"Canvas/HUD/KillFeed/LocalKillPanel", "Canvas/HUD/TDMScore"},
        {"Canvas/HUD/KillFeed/LocalKillIndividual", "Canvas/HUD/TDMScore"},
        {"Canvas/HUD/KillFeed/LocalKillIndividual", "Canvas/HUD/KillFeed/LocalKillPanel"},
    };
    for (const layouttest::Screen& screen : layouttest::kScreens) {
        // Measures an object even while it is switched off. The old state is put back at once,
        // because the snapshot taken below reads the same world and would otherwise list widgets
        // that are not showing. A path that is not found gives an empty result, which the callers
        // report by name.
        const auto rectOf = [&](const char* path) -> std::optional<engine::ScreenRect> {
            engine::GameObject* obj = Find(path);
            if (!obj) return std::nullopt;
            const bool was = obj->activeSelf();
            obj->SetActive(true);  // some show only at times (the timer, the crosshair)
            const auto r = engine::ScreenRectOf(*obj, screen.size);
            obj->SetActive(was);
            return r;
        };
        for (const auto& p : places) {
            const auto r = rectOf(p.path);
            ASSERT_TRUE(r) << p.path;
            // A rectangle of 80 by 40 at (120, 60) on a screen of 400 by 800 has its centre at
            // (160, 80), which gives 0.4 and 0.1.
            const LayoutMapSpot c{(r->x + r->w / 2) / screen.size.x, (r->y + r->h / 2) / screen.size.y};
            EXPECT_TRUE(c.x >= p.x0 && c.x <= p.x1 && c.y >= p.y0 && c.y <= p.y1)
                << p.path << " (" << screen.name << ") is centred at " << c.x << ", " << c.y;
        }
        for (const auto& [a, b] : apart) {
            const auto ra = rectOf(a), rb = rectOf(b);
            ASSERT_TRUE(ra && rb) << a << ", " << b;
            // The check works on edges and not on a corner with a size: x 120 and width 80 become
            // left 120 and right 200.
            const layouttest::LayoutCheckBox ba{ra->x, ra->y, ra->x + ra->w, ra->y + ra->h};
            const layouttest::LayoutCheckBox bb{rb->x, rb->y, rb->x + rb->w, rb->y + rb->h};
            EXPECT_FALSE(layouttest::LayoutCheckOverlap(ba, bb)) << a << " lies over " << b << " (" << screen.name << ")";
            // Only the first of a pair is checked against the screen, which covers the feed and
            // both kill panels, as each of them comes first somewhere in the list.
            EXPECT_TRUE(layouttest::LayoutCheckInside(ba, {0, 0, screen.size.x, screen.size.y}))
                << a << " leaves the screen (" << screen.name << ")";
        }
        // The stick's corner (bottom left) and the fire button's (bottom right)
        // hold no widget of the HUD: the page draws its own controls there.
        const float w0 = screen.size.x, h0 = screen.size.y;
        // The stick's area is a share of the screen, the fire button's a fixed 150 from the
        // corner. On 390 by 844 the stick has x up to 175.5 and y from 506.4 down, the fire button
        // x from 240 and y from 694.
        const layouttest::LayoutCheckBox stick{0, h0 * 0.6f, w0 * 0.45f, h0};
        const layouttest::LayoutCheckBox fire{w0 - 150, h0 - 150, w0, h0};
        const nlohmann::json snap = scenes::UiSnapshot(w, screen.size);
        int hud = 0;
        // Looking for the prefix with rfind at position 0 accepts a path only if it starts there.
        // Dialogs outside the HUD are passed over, as they may cover these corners.
        for (const nlohmann::json& e : snap["widgets"]) {
            // The places of those controls are listed as panels for the page.
            if (std::string(e["path"]).rfind("Canvas/HUD/", 0) != 0 || e["type"] == "panel") continue;
            ++hud;
            const layouttest::LayoutCheckBox b = layouttest::LayoutCheckBoxOf(e);
            EXPECT_FALSE(layouttest::LayoutCheckOverlap(b, stick)) << e["path"] << " (" << screen.name << ") is under the stick";
            EXPECT_FALSE(layouttest::LayoutCheckOverlap(b, fire)) << e["path"] << " (" << screen.name << ") is under the fire button";
        }
        // Without this count the loop would also pass if the snapshot listed nothing of the HUD.
        EXPECT_GT(hud, 5) << "the HUD is on screen";
        // The loop above skips panels, so the two places are looked up here; the page can put its
        // controls there only if they are listed.
        for (const char* place : {"Canvas/HUD/Joystick", "Canvas/HUD/ShootingControls/FireButton"})
            EXPECT_TRUE(layouttest::Lists(snap["widgets"], place)) << place << " is listed for the page (" << screen.name << ")";
    }
}

}  // namespace

namespace {

// Fills the feed past what it can hold and checks the rows at each screen size.
TEST_F(LayoutHud, KillFeedRowsStackInTheFeedAndShowNamesAsTheyAre) {
    GameManager* g = FromMenu(GameMode::TDM, 0, 1);
    ASSERT_NE(g, nullptr);
    // Full of characters that have a meaning in a web page, so escaping or stripping on the way
    // would show as a difference from the name put in.
    const std::string killer = "<img src=x onerror=alert(1)>";
    // Eight kills arrive within one frame, so the rows cannot rely on time passing between them.
    // The number in the victim's name tells the entries apart.
    for (int i = 0; i < 8; ++i) {
        killfeed::KillFeedEntry e;
        e.killerName = killer;
        e.victimName = "Bot \"" + std::to_string(i) + "\" & 'co'";
        g->SetKillFeed(e);
    }
    w.Step();
    for (const layouttest::Screen& screen : layouttest::kScreens) {
        const auto feed = engine::ScreenRectOf(*Find("Canvas/HUD/KillFeed/KillFeedPanel"), screen.size);
        ASSERT_TRUE(feed);
        const nlohmann::json widgets = layouttest::CheckScreen(w, screen, "the kill feed");
        std::vector<float> tops;
        for (const nlohmann::json& e : widgets) {
            const std::string path = e["path"];
            if (path.rfind("Canvas/HUD/KillFeed/KillFeedPanel/", 0) != 0) continue;
            EXPECT_TRUE(layouttest::LayoutCheckInside(layouttest::LayoutCheckBoxOf(e), *feed)) << path << " leaves the feed";
            // A test for the ending: seven is the length of "/Killer", and the size check keeps
            // the subtraction from wrapping below zero. Counting these texts counts the rows.
            if (path.size() > 7 && path.compare(path.size() - 7, 7, "/Killer") == 0) {
                EXPECT_EQ(e["text"], killer);
                tops.push_back(e["y"]);
            }
        }
        // As many rows as the feed holds (the newest on top), one under another.
        EXPECT_GE(tops.size(), 3u) << screen.name;
        EXPECT_LT(tops.size(), 8u) << screen.name << ": the rows the feed cannot hold are not drawn over the screen";
        // Goes through the rows in the order the snapshot lists them, so each has to start
        // strictly lower than the one before; two rows drawn on the same spot fail.
        for (size_t i = 1; i < tops.size(); ++i) EXPECT_GT(tops[i], tops[i - 1]) << screen.name;
    }
}

}  // namespace
