// Every screen of the menu, laid out for an upright phone and one on its
// side: widgets on screen with a size, the buttons a player can press apart,
// texts inside their parents.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "LayoutCheck.h"
#include "MainMenuFixture.h"
#include "MenuTap.h"
#include "game/state/SavedData.h"

namespace {

using testsupport::MainMenuWorld;
using testsupport::Tap;

// Opens the menu afresh for each row, taps its way to the screen the row describes and checks the
// layout there for each size in kScreens. A row tells whether the player is new or returning,
// which taps to make and which widget proves that the screen was reached. The last test follows
// one typed name instead, from the profile's input field to the lobby of the deathmatch.
struct LayoutMenuWalk {
    const char* screen;
    const char* shows;  // a widget of that screen, so the walk is known to have reached it
    // Decides what Start brings up: a new player gets the profile card, a returning one home with
    // the daily reward over it.
    bool returning;     // a returning player, else the first start
    std::function<void(MainMenuWorld&)> walk;
};

// Steps a frame after each tap, because the next path is often a button that the last tap brought
// up. The store's CoinsBtn, for one, can be tapped only when StoreBtn has opened the store.
void LayoutMenuTaps(MainMenuWorld& m, std::initializer_list<const char*> paths) {
    for (const char* p : paths) {
        Tap(p);
        m.w.Step();
    }
}

// Canvas/BtnStart is one button that moves on from wherever the menu is: the first press leads to
// the guns, the second to the modes and maps, the third to the levels. Many walks are therefore
// the same presses with one more tap at the end.
const LayoutMenuWalk kLayoutMenuWalks[] = {
    {"first start: the profile and its card", "Canvas/ProfileViewPanel/Card/DoneBtn", false, [](MainMenuWorld&) {}},
    {"home with the daily reward", "Canvas/DailyRewardPanel/ClaimBtn", true, [](MainMenuWorld&) {}},
    {"home after the claim", "Canvas/MainMenuPanel/FreeCoinsBtn", true, [](MainMenuWorld& m) { LayoutMenuTaps(m, {"Canvas/DailyRewardPanel/ClaimBtn"}); }},
    {"settings over home", "Canvas/SettingsPanel/SensitivitySlider", true, [](MainMenuWorld& m) { LayoutMenuTaps(m, {"Canvas/MainMenuPanel/SettingsBtn"}); }},
    {"the rate dialog over settings", "Canvas/PopUps/Dialog/YesBtn", true,
     [](MainMenuWorld& m) { LayoutMenuTaps(m, {"Canvas/MainMenuPanel/SettingsBtn", "Canvas/SettingsPanel/RateBtn"}); }},
    {"profile", "Canvas/ProfileViewPanel/AvatarPanel/0", true, [](MainMenuWorld& m) { LayoutMenuTaps(m, {"Canvas/MainMenuPanel/ProfileBtn"}); }},
    {"profile's flags", "Canvas/ProfileViewPanel/CountryPanel/0", true,
     [](MainMenuWorld& m) { LayoutMenuTaps(m, {"Canvas/MainMenuPanel/ProfileBtn", "Canvas/ProfileViewPanel/CountryBtn"}); }},
    {"guns", "Canvas/GunPanel/Guns/7", true, [](MainMenuWorld& m) { LayoutMenuTaps(m, {"Canvas/BtnStart"}); }},
    {"guns: a gun too dear", "Canvas/GunPanel/NotEnoughCoins", true,
     [](MainMenuWorld& m) { LayoutMenuTaps(m, {"Canvas/BtnStart", "Canvas/GunPanel/Guns/7", "Canvas/GunPanel/BuyBtn"}); }},
    {"modes and maps", "Canvas/MapPanel/Maps/3", true, [](MainMenuWorld& m) { LayoutMenuTaps(m, {"Canvas/BtnStart", "Canvas/BtnStart"}); }},
    {"a locked mode's pop-up", "Canvas/MapPanel/PopUPMode/OkBtn", true,
     [](MainMenuWorld& m) { LayoutMenuTaps(m, {"Canvas/BtnStart", "Canvas/BtnStart", "Canvas/MapPanel/Modes/BombDefusal"}); }},
    {"a map's price pop-up", "Canvas/MapPanel/PopUPMap/YesBtn", true,
     [](MainMenuWorld& m) { LayoutMenuTaps(m, {"Canvas/BtnStart", "Canvas/BtnStart", "Canvas/MapPanel/Maps/1"}); }},
    {"levels", "Canvas/LevelPanel/LevelScrollView/Levels/1", true,
     [](MainMenuWorld& m) { LayoutMenuTaps(m, {"Canvas/BtnStart", "Canvas/BtnStart", "Canvas/BtnStart"}); }},
    {"levels scrolled down", "Canvas/LevelPanel/LevelScrollView/Levels/30", true,
     [](MainMenuWorld& m) {
         // Level 30 is out of view when the list opens; two presses of ScrollNext have to bring it
         // in, as the row looks for that very entry.
         LayoutMenuTaps(m, {"Canvas/BtnStart", "Canvas/BtnStart", "Canvas/BtnStart", "Canvas/LevelPanel/ScrollNext",
                            "Canvas/LevelPanel/ScrollNext"});
     }},
    {"the mission loading", "Canvas/LoadingDialog/LoadingBar", true,
     [](MainMenuWorld& m) {
         LayoutMenuTaps(m, {"Canvas/BtnStart", "Canvas/BtnStart", "Canvas/BtnStart", "Canvas/LevelPanel/PlayBtn"});
     }},
    {"the deathmatch lobby", "Canvas/TDMLobby/TeamA/PlayerRow0/Name", true,
     [](MainMenuWorld& m) {
         // After the mode is chosen, the tap on the map is what opens the lobby, with no further
         // press of the start button.
         LayoutMenuTaps(m, {"Canvas/BtnStart", "Canvas/BtnStart", "Canvas/MapPanel/Modes/TDM", "Canvas/MapPanel/Maps/0"});
         m.Seconds(2);  // every row is in and the start control is up
     }},
    {"outfits", "Canvas/OutfitPanel/Categories/Hat", true, [](MainMenuWorld& m) { LayoutMenuTaps(m, {"Canvas/MainMenuPanel/OutfitsBtn"}); }},
    {"the store", "Store/StorePanel/CoinsBtn", true, [](MainMenuWorld& m) { LayoutMenuTaps(m, {"Canvas/MainMenuPanel/StoreBtn"}); }},
    {"the store's coins video", "Store/StorePanel/CoinsBuyPanel/WatchVideoBtn", true,
     [](MainMenuWorld& m) { LayoutMenuTaps(m, {"Canvas/MainMenuPanel/StoreBtn", "Store/StorePanel/CoinsBtn"}); }},
    {"the shop", "Store/StorePanel/ShopPanel/Tabs/Guns", true,
     [](MainMenuWorld& m) { LayoutMenuTaps(m, {"Canvas/MainMenuPanel/StoreBtn", "Store/StorePanel/ShopBtn"}); }},
};

TEST(LayoutMenu, EveryScreenFitsUprightAndOnItsSide) {
    for (const LayoutMenuWalk& c : kLayoutMenuWalks) {
        SCOPED_TRACE(c.screen);
        // A new world for each row, so a walk starts at the menu and not on the screen where the
        // one before it ended.
        MainMenuWorld m;
        scenes::RegisterMapScenes();  // a level's Play starts loading one
        // Has to come before Start, which picks the first screen by it.
        if (c.returning) MainMenuWorld::Returning();
        m.Start();
        c.walk(m);
        // Nothing is stepped between the sizes, so each of them sees the same state of the menu.
        for (const layouttest::Screen& screen : layouttest::kScreens)
            EXPECT_TRUE(layouttest::Lists(layouttest::CheckScreen(m.w, screen, c.screen), c.shows))
                << c.shows << " is not on screen (" << screen.name << ")";
        // Asked inside the loop, so an error line is reported under the screen whose walk caused
        // it.
        EXPECT_EQ(m.Errors(), 0) << m.ErrorLines();
    }
}

}  // namespace

namespace {

// A name typed into the profile through the front end's call is the same
// characters in the profile and in the deathmatch lobby, as the snapshot gives them.
TEST(LayoutMenu, ATypedNameComesOutAsTheSameCharacters) {
    // All 32 characters have to come back, so a shorter limit on the field would fail here just as
    // a changed character would.
    const std::string name = "<img src=x onerror=alert(1)> \"&'";
    MainMenuWorld m;
    MainMenuWorld::Returning();
    m.Start();
    Tap("Canvas/MainMenuPanel/ProfileBtn");
    engine::GameObject* input = MainMenuWorld::Obj("Canvas/ProfileViewPanel/PlayerNameInput");
    // The last argument ends the edit. Without it the field would hold the text, but its
    // end-of-edit listeners would not have heard the name.
    ASSERT_TRUE(scenes::UiSetText(m.w, input->instanceId(), name, true));
    m.w.Step();
    // Takes a new snapshot at each call and reads it back from its text, so writing and parsing
    // the JSON are part of what is checked. A widget that is not listed gives a marker that cannot
    // be mistaken for an empty text.
    const auto textOf = [&](const std::string& path) -> std::string {
        const nlohmann::json snap = nlohmann::json::parse(scenes::UiSnapshotJson(m.w, {390, 844}));
        for (const nlohmann::json& e : snap["widgets"])
            if (e["path"] == path) return e["text"];
        return "<not listed>";
    };
    // The field holds what was typed, whereas the label below shows what the profile took over;
    // they can differ if the edit does not get through.
    EXPECT_EQ(textOf("Canvas/ProfileViewPanel/PlayerNameInput"), name);
    EXPECT_EQ(textOf("Canvas/ProfileViewPanel/PlayerNameText"), name);
    LayoutMenuTaps(m, {"Canvas/NavBar/HomeBtn", "Canvas/BtnStart", "Canvas/BtnStart", "Canvas/MapPanel/Modes/TDM",
                       "Canvas/MapPanel/Maps/0"});
    // The rows of the lobby come in over time, so the player's own may not be there in the first
    // frame.
    m.Seconds(2);
    bool inLobby = false;
    const nlohmann::json snap = scenes::UiSnapshot(m.w, {390, 844});
    // Any text below the lobby will do, since the test does not fix which row the player gets.
    // Widgets without a text count as empty through value(), because reading an absent key of a
    // const object is not allowed.
    for (const nlohmann::json& e : snap["widgets"])
        inLobby |= std::string(e["path"]).rfind("Canvas/TDMLobby/", 0) == 0 && e.value("text", std::string()) == name;
    EXPECT_TRUE(inLobby) << "the player's row of the lobby";
    EXPECT_EQ(m.Errors(), 0) << m.ErrorLines();
}

}  // namespace
