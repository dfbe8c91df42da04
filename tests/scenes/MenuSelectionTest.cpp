// The menu's mode, map and level selection through the built scene: unlock
// rules read from the record, buying maps, the level list, and the start of a
// mission behind the loading display.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MainMenuFixture.h"
#include "MenuTap.h"
#include "engine/PrefsStore.h"
#include "game/frontend/LevelSelection.h"
#include "game/frontend/MenuData.h"
#include "scenes/MapData.h"
#include "game/frontend/ScrollbarLevel.h"
#include "game/tdm/TDMPlayersHandlerScript.h"

namespace {

using engine::PlayerPrefs;
using game::GameMode;
using game::LevelSelection;
using testsupport::MainMenuFixture;
using testsupport::Tap;

// Follows the choice of mode, map and level from the home tab to the pending mission scene, mostly
// through taps. The choice itself sits in statics such as currentMap and currentLevel, while what
// is open or bought comes from PlayerPrefs. Tests therefore write the record first, call Start,
// and then compare the statics with the locks, labels and highlights on screen. Where a test runs
// several cases that each need a new start, every case gets its own MainMenuWorld. Two tests need
// no menu at all and check the map tables and the progress text.
constexpr const char* kModes = "Canvas/MapPanel/Modes/";
constexpr const char* kMaps = "Canvas/MapPanel/Maps/";
constexpr const char* kLevels = "Canvas/LevelPanel/LevelScrollView/Levels/";
// The order matters: the first two modes are open on a fresh install and the four from index 2 on
// are locked, which the first test checks by index.
const char* const kModeButtons[] = {"TDM", "Campaign", "BombDefusal", "Companion", "TimeTrial", "GrenadeKnife"};

// Keeps the record as it is and notes the key of every write, in order.
class MenuSelectionWriteOrder : public engine::PrefsBackend {
public:
    // The entries are kept as an own copy, but the key list is held by reference, so the caller's
    // vector must live as long as this backend still receives writes.
    MenuSelectionWriteOrder(engine::PrefEntries now, std::vector<std::string>& keys)
        : now_(std::move(now)), keys_(keys) {}
    // Returns the entries captured at construction, so that changing the backend in the middle of
    // a test does not empty the record.
    bool Load(engine::PrefEntries& out, std::string&) override {
        out = now_;
        return true;
    }
    // Notes only the keys and reports success. The changes are not merged into now_, so another
    // Load would still give the entries from construction.
    bool Apply(bool, const std::vector<engine::PrefChange>& changes, std::string&) override {
        for (const auto& c : changes) keys_.emplace_back(c.key);
        return true;
    }

private:
    engine::PrefEntries now_;
    std::vector<std::string>& keys_;
};

class MenuSelection : public MainMenuFixture {
protected:
    // Home to the mode/map tab.
    void ToMapTab() {
        Tap("Canvas/BtnStart");
        Tap("Canvas/BtnStart");
    }
    LevelSelection& Selection() { return *Menu().GetComponent<LevelSelection>(); }
    engine::Button* LevelButton(int level) { return At<engine::Button>(kLevels + std::to_string(level)); }
    bool Locked(const std::string& button) { return Shown(button + "/Lock"); }
    // The levels open on the list: interactable, lock icon hidden.
    int OpenLevels() {
        int open = 0;
        for (auto& b : Selection().levelButtons) {
            // Child 0 of a level button is its lock icon and child 2, read in Highlighted, its
            // highlight. Both helpers break if the order of the children changes.
            const bool lockHidden = !b->gameObject()->transform()->GetChild(0)->gameObject()->activeSelf();
            // Checked for each button, so a level that can be pressed under a visible lock, or is
            // dead without one, fails by name even when the total is right.
            EXPECT_EQ(b->interactable, lockHidden) << b->gameObject()->name();
            open += b->interactable;
        }
        return open;
    }
    // Returns the highlighted level's number, which is its button's index plus one, or 0 if there
    // is none. A second highlight fails the test.
    int Highlighted() {
        int found = 0;
        for (size_t i = 0; i < Selection().levelButtons.size(); ++i)
            if (Selection().levelButtons[i]->gameObject()->transform()->GetChild(2)->gameObject()->activeSelf()) {
                EXPECT_EQ(found, 0) << "a second highlight at level " << i + 1;
                found = int(i) + 1;
            }
        return found;
    }
};

TEST_F(MenuSelection, AFreshInstallOffersTheCampaignOnMapZeroWithLevelOneOpen) {
    Start();
    EXPECT_EQ(game::MainMenuManager::currentGameMode, GameMode::LevelBased);
    EXPECT_EQ(LevelSelection::currentMap, 0);
    EXPECT_EQ(LevelSelection::currentLevel, 1);
    EXPECT_EQ(OpenLevels(), 1);
    EXPECT_EQ(Highlighted(), 1);
    EXPECT_EQ(Selection().levelButtons.size(), 100u);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Locked(kModes + std::string(kModeButtons[i])), i >= 2) << kModeButtons[i];
    for (int m = 0; m < 4; ++m) EXPECT_EQ(Locked(kMaps + std::to_string(m)), m >= 1) << "map " << m;
    EXPECT_TRUE(Shown(std::string(kMaps) + "0/Selector"));
    // The label counts maps from one, so level 3 on map 0 reads "1 - 3".
    EXPECT_EQ(TextAt(std::string(kLevels) + "3/Label"), "1 - 3");
    EXPECT_EQ(TextAt("Canvas/LevelPanel/PlayBtn/Text"), "START");
}

TEST_F(MenuSelection, TheFifthCampaignWinOnMapTwoOpensBombDefusalEverywhereFromLevelOne) {
    Returning();
    PlayerPrefs::SetInt("Map2", 1);
    // What the win of campaign level 5 on map 2 leaves in the record: progress 5 there, the next mode open.
    PlayerPrefs::SetInt("UnlockLevels20", 5);
    PlayerPrefs::SetInt("Mode2", 1);
    Start();
    EXPECT_FALSE(Locked(kModes + std::string("BombDefusal")));
    EXPECT_TRUE(Locked(kModes + std::string("Companion")));
    ToMapTab();
    Tap(kModes + std::string("BombDefusal"));  // picks map 0 and goes on to the level tab
    EXPECT_EQ(game::MainMenuManager::currentGameMode, GameMode::BombDiffuse);
    EXPECT_EQ(Menu().currentTab, game::CurrentMenu::Levels);
    EXPECT_EQ(LevelSelection::currentMap, 0);
    // The saved progress belongs to the campaign on map 2. Bomb defusal on map 0 has none of its
    // own, so only level 1 is open.
    EXPECT_EQ(OpenLevels(), 1);
    // Calls SelectMap directly, since the menu now stands on the level tab and not on the tab with
    // the map buttons.
    for (int map : {1, 2}) {
        Selection().SelectMap(map);
        if (map == 1) continue;  // not bought: the offer, no selection
        EXPECT_EQ(LevelSelection::currentMap, 2);
        EXPECT_EQ(OpenLevels(), 1) << "bomb defusal's own progress on map 2";
        EXPECT_EQ(TextAt(std::string(kLevels) + "1/Label"), "3 - 1");
    }
    // Back in the campaign with map 2 still selected, the list is refreshed by hand for the new
    // mode. A progress of 5 opens six levels: the five that are won and the next one.
    Selection().PlayLevelBased();
    Selection().CheckLockedLevels();
    EXPECT_EQ(OpenLevels(), 6) << "the campaign on map 2 keeps its own progress";
}

TEST_F(MenuSelection, ALockedModeShowsItsMessageAndChangesNothing) {
    Returning();
    Start();
    ToMapTab();
    const struct {
        const char* button;
        const char* message;
    } cases[] = {
        {"BombDefusal", "This mode will be unlock on 5th level of CAMPAIGN MODE"},
        {"Companion", "This mode will be unlock on 5th level of BOMB_DEFFUSE MODE"},
        {"TimeTrial", "This mode will be unlock on 5th level of COMPANION MODE"},
        {"GrenadeKnife", "This mode will be unlock on 5th level of TIME_TRIAL MODE"},
    };
    // Each round closes the pop-up again, so every mode button is tapped from the same plain tab.
    for (const auto& c : cases) {
        Tap(kModes + std::string(c.button));
        EXPECT_TRUE(Shown("Canvas/MapPanel/PopUPMode")) << c.button;
        EXPECT_EQ(TextAt("Canvas/MapPanel/PopUPMode/Description"), c.message);
        EXPECT_EQ(game::MainMenuManager::currentGameMode, GameMode::LevelBased) << c.button;
        // An open mode would have moved on to the level tab; a locked one must leave the player
        // here.
        EXPECT_EQ(Menu().currentTab, game::CurrentMenu::Map);
        Tap("Canvas/MapPanel/PopUPMode/OkBtn");
    }
}

TEST_F(MenuSelection, AMapIsBoughtAtExactlyItsPriceAndThenSelectedWithoutAnOffer) {
    Returning();
    PlayerPrefs::SetInt("Coins", 10000);  // map 2's price
    Start();
    ToMapTab();
    Tap(std::string(kMaps) + "2");
    EXPECT_TRUE(Shown("Canvas/MapPanel/PopUPMap"));
    EXPECT_EQ(TextAt("Canvas/MapPanel/PopUPMap/Description"), "Do you Want to purchase this map for 10000 coins");
    EXPECT_EQ(LevelSelection::currentMap, 0) << "an offer selects nothing";
    std::vector<std::string> writes;
    // Attached only now, after the start and the offer, so the list holds just the writes made by
    // the tap on YesBtn.
    w.prefs().Attach(std::make_unique<MenuSelectionWriteOrder>(w.prefs().entries(), writes));
    Tap("Canvas/MapPanel/PopUPMap/YesBtn");
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("Map2"), 1);
    // The map is stored before its price is taken: a process killed between
    // the two writes keeps the map rather than losing the coins.
    EXPECT_EQ(writes, (std::vector<std::string>{"Map2", "Coins"}));
    EXPECT_FALSE(Shown("Canvas/MapPanel/PopUPMap"));
    EXPECT_FALSE(Locked(std::string(kMaps) + "2"));
    EXPECT_EQ(TextAt("Canvas/MainMenuPanel/CoinsText"), "0");
    EXPECT_EQ(LevelSelection::currentMap, 0) << "the purchase does not select the map";

    // The same button now selects, because the map is owned. The Selector mark has to move along
    // with currentMap, leaving map 0 and appearing on map 2.
    Tap(std::string(kMaps) + "2");
    EXPECT_FALSE(Shown("Canvas/MapPanel/PopUPMap"));
    EXPECT_EQ(LevelSelection::currentMap, 2);
    EXPECT_TRUE(Shown(std::string(kMaps) + "2/Selector"));
    EXPECT_FALSE(Shown(std::string(kMaps) + "0/Selector"));
    Tap(std::string(kMaps) + "0");
    EXPECT_FALSE(Shown("Canvas/MapPanel/PopUPMap"));
    EXPECT_EQ(LevelSelection::currentMap, 0);
}

TEST_F(MenuSelection, TooFewCoinsForAMapOpenTheNoticeAndKeepEverything) {
    Returning();
    PlayerPrefs::SetInt("Coins", 4999);  // map 1 costs 5000
    Start();
    ToMapTab();
    Tap(std::string(kMaps) + "1");
    Tap("Canvas/MapPanel/PopUPMap/YesBtn");
    EXPECT_FALSE(Shown("Canvas/MapPanel/PopUPMap"));
    EXPECT_TRUE(Shown("Canvas/MapPanel/InsufficientPanel"));
    // The refused purchase must leave all three untouched: the coins, the stored map and its lock
    // icon.
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 4999);
    EXPECT_EQ(PlayerPrefs::GetInt("Map1"), 0);
    EXPECT_TRUE(Locked(std::string(kMaps) + "1"));
    // Declining closes the offer and buys nothing.
    Tap("Canvas/MapPanel/InsufficientPanel/OkBtn");
    Tap(std::string(kMaps) + "3");
    Tap("Canvas/MapPanel/PopUPMap/NoBtn");
    EXPECT_FALSE(Shown("Canvas/MapPanel/PopUPMap"));
    EXPECT_EQ(PlayerPrefs::GetInt("Map3"), 0);
}

TEST_F(MenuSelection, PlayOnTheLevelTabLoadsTheMapsOwnSceneBehindTheProgress) {
    // Map numbers and scene names do not run in step: map 0 is played in MapTwo and map 2 in
    // MapOne. The pairs are therefore written out instead of being computed.
    const struct {
        int map;
        const char* scene;
    } cases[] = {{0, "MapTwo"}, {1, "MapThree"}, {2, "MapOne"}, {3, "MapFour"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        // Each case needs a new menu, because the one before ends inside a mission scene.
        // Starting, stepping and loading go through run and not through the fixture's own world.
        testsupport::MainMenuWorld run;
        scenes::RegisterAllScenes();
        Returning();
        // Maps 1 to 3 count as bought, so that the tap below selects the map instead of opening an
        // offer.
        for (int m = 1; m <= 3; ++m) PlayerPrefs::SetInt("Map" + std::to_string(m), 1);
        run.Start();
        ToMapTab();
        Tap(kMaps + std::to_string(c.map));
        Tap("Canvas/BtnStart");
        // The reports are fixed before the tap that begins the load, so the first one shown is
        // known.
        run.w.SetLoadProgressSteps({0.456f, 0.9f});
        Tap("Canvas/LevelPanel/PlayBtn");
        EXPECT_EQ(run.w.pendingLoadScene(), c.scene);
        EXPECT_TRUE(Shown("Canvas/LoadingDialog"));
        EXPECT_TRUE(Shown("Canvas/UIBlocker"));
        run.w.Step(2);  // the display shows the progress the load reported at the end of the frame before
        EXPECT_EQ(TextAt("Canvas/LoadingDialog/LoadingText"), "46%");
        EXPECT_FLOAT_EQ(At<engine::Image>("Canvas/LoadingDialog/LoadingBar")->fillAmount(), 0.456f);
        EXPECT_TRUE(run.StepUntil([&] { return run.w.activeScene() == c.scene; }, 1));
    }
}

TEST(MenuLevelList, HasOneButtonPerLevelOfTheMapTables) {
    engine::World w;
    w.SetData(std::make_unique<native::FileDataSource>(FPS_TEST_DATA_DIR));
    // With 100 buttons every map table must hold 101 points. A map with fewer would leave buttons
    // without a level, and one with more would have levels that no button reaches.
    const int buttons = game::MenuData::Load().shop.levelButtons;
    for (const char* scene : {"MapOne", "MapTwo", "MapThree", "MapFour"})
        EXPECT_EQ(int(scenes::LoadMapData(scene).levelPoints.size()) - 1, buttons) << scene;  // entry 0 is no level
}

TEST(MenuProgressText, RoundsToTheNearestPercent) {
    // 0.456 is 45.6 percent and becomes 46, 0.004 is 0.4 and becomes 0, 0.995 is 99.5 and becomes
    // 100. Values outside 0 to 1 are held at the ends, as -0.5 and 1.7 show.
    const struct {
        float progress;
        const char* text;
    } cases[] = {{0.456f, "46%"}, {0.0f, "0%"}, {0.004f, "0%"}, {0.995f, "100%"}, {1.0f, "100%"}, {-0.5f, "0%"},
                 {1.7f, "100%"}};
    for (const auto& c : cases) EXPECT_EQ(LevelSelection::ProgressText(c.progress), c.text) << c.progress;
}

TEST_F(MenuSelection, PickingADeathmatchMapHidesTheLevelListAndRevealsTheLobbyWithACounterOfThree) {
    Returning();
    Start();
    ToMapTab();
    Tap(kModes + std::string("TDM"));
    EXPECT_EQ(game::MainMenuManager::currentGameMode, GameMode::TDM);
    // The text of the button changes with the mode alone, before any map is picked.
    EXPECT_EQ(TextAt("Canvas/LevelPanel/PlayBtn/Text"), "BATTLE");
    Tap(std::string(kMaps) + "2");  // needs buying first
    Tap("Canvas/MapPanel/PopUPMap/NoBtn");
    // Map 0 is owned, so this tap is a real pick. It swaps the level list and its button for the
    // lobby and blocks input while the rows come up.
    Tap(std::string(kMaps) + "0");
    EXPECT_FALSE(Shown("Canvas/LevelPanel/LevelScrollView"));
    EXPECT_TRUE(Shown("Canvas/TDMLobby"));
    EXPECT_FALSE(Shown("Canvas/LevelPanel/PlayBtn"));
    EXPECT_TRUE(Shown("Canvas/UIBlocker"));
    auto* roster = engine::FindObjectOfType<game::TDMPlayersHandlerScript>();
    EXPECT_EQ(roster->counter, 3);
    // The hand-over brings a counter of 5 about a second after the start. Waiting 1.5 s goes past
    // that moment, so a 3 that is still there has survived it.
    Seconds(1.5);  // the menu's hand-over must not reset it
    EXPECT_EQ(roster->counter, 3);

    // Together with the 1.5 s before, this reaches 1.6 s after the pick, when the last row is up
    // and the blocker goes.
    Seconds(0.1);                           // the lobby is complete, the input free again
    Tap(kModes + std::string("Campaign"));  // changing her mind: the level list and its button come back
    EXPECT_TRUE(Shown("Canvas/LevelPanel/LevelScrollView"));
    EXPECT_FALSE(Shown("Canvas/TDMLobby"));
    EXPECT_TRUE(Shown("Canvas/LevelPanel/PlayBtn"));
    EXPECT_EQ(TextAt("Canvas/LevelPanel/PlayBtn/Text"), "START");
}

TEST_F(MenuSelection, ALevelButtonSelectsTheLevelOfItsName) {
    Returning();
    // Twenty levels won open the twenty-first as well. So 21 is pre-selected, 12 can be picked
    // freely, and 22 is the first button that refuses a tap.
    PlayerPrefs::SetInt("UnlockLevels00", 20);
    Start();
    EXPECT_EQ(LevelSelection::currentLevel, 21) << "the highest open level is pre-selected";
    ToMapTab();
    Tap("Canvas/BtnStart");
    Tap(std::string(kLevels) + "12");
    EXPECT_EQ(LevelSelection::currentLevel, 12);
    EXPECT_EQ(Highlighted(), 12);
    // Asks whether the button could be pressed instead of tapping it, so the selection of level 12
    // stays as it is.
    EXPECT_FALSE(fps::app::WhyNotPressable(std::string(kLevels) + "22") == fps::app::TapRefusal::None);
}

TEST_F(MenuSelection, ProgressPastTheLastButtonOpensEveryLevelAndPreselectsTheLast) {
    // A progress of 99 opens exactly 100 levels. For 100 and 250 the usual one more would be 101
    // and 251, beyond the 100 buttons, so both the selection and the highlight must stop at 100.
    for (int saved : {99, 100, 250}) {
        SCOPED_TRACE(saved);
        testsupport::MainMenuWorld run;
        Returning();
        PlayerPrefs::SetInt("UnlockLevels00", saved);
        run.Start();
        EXPECT_EQ(OpenLevels(), 100);
        EXPECT_EQ(Highlighted(), 100);
        EXPECT_EQ(LevelSelection::currentLevel, 100);
    }
}

TEST_F(MenuSelection, FourPlaysFromHomeStartTheMissionSniperFlaggedOnEveryFifthLevel) {
    // 10 and 5 are multiples of five, 11 and 1 are not. The cases alternate because sniperOn is
    // static: a flag that was set but not cleared again would show in the next case.
    const struct {
        int level;
        bool sniper;
    } cases[] = {{10, true}, {11, false}, {5, true}, {1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        testsupport::MainMenuWorld run;
        scenes::RegisterAllScenes();
        Returning();
        PlayerPrefs::SetInt("UnlockLevels00", c.level - 1);  // the level is the highest open, pre-selected
        run.Start();
        // The taps lead from home to the guns, to the maps and to the levels; the fourth starts
        // the mission on map 0, whose scene is MapTwo.
        for (int i = 0; i < 4; ++i) Tap("Canvas/BtnStart");
        EXPECT_EQ(LevelSelection::sniperOn, c.sniper);
        EXPECT_EQ(run.w.pendingLoadScene(), "MapTwo");
    }
}

TEST_F(MenuSelection, TheLevelListArrowsStepTheBarAndStopAtItsEnds) {
    Returning();
    Start();
    auto* bar = At<engine::Scrollbar>("Canvas/LevelPanel/LevelScrollView/Scrollbar");
    auto* next = At<engine::Button>("Canvas/LevelPanel/ScrollNext");
    auto* prev = At<engine::Button>("Canvas/LevelPanel/ScrollPrev");
    auto* down = next->gameObject()->GetComponent<game::ScrollbarLevel>();
    // A step of 0.4 does not divide the bar evenly: three steps make 0.4, 0.8 and then 1.2, which
    // must be held at 1.
    down->Step = 0.4f;
    down->Increment();
    EXPECT_FLOAT_EQ(bar->value(), 0.4f);
    EXPECT_TRUE(next->interactable);
    EXPECT_TRUE(prev->interactable);
    down->Increment();
    down->Increment();
    EXPECT_FLOAT_EQ(bar->value(), 1.0f);
    // At the end of the bar the arrow that leads further is switched off; away from the ends both
    // can be pressed.
    EXPECT_FALSE(next->interactable);
    auto* up = prev->gameObject()->GetComponent<game::ScrollbarLevel>();
    // A step longer than the whole bar: 1 minus 2 would be -1, and the value has to stop at 0. The
    // arrow at this end goes off and the other one comes back on.
    up->Step = 2;
    up->Decrement();
    EXPECT_FLOAT_EQ(bar->value(), 0.0f);
    EXPECT_FALSE(prev->interactable);
    EXPECT_TRUE(next->interactable);

    up->TheOtherButton = nullptr;
    // The bar is put in the middle, where a step would be seen. With the step still at 2, an arrow
    // that moved the bar before checking its setup would leave it at 0.
    bar->setValue(0.5f);
    EXPECT_THROW(up->Decrement(), std::logic_error);
    EXPECT_FLOAT_EQ(bar->value(), 0.5f) << "an arrow not set up changes nothing";
}

}  // namespace
