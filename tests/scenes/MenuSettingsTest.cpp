// The menu's tabs, settings, name, avatar and flag, games-service buttons,
// outbound links and the banner of a later visit, through the built scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "MainMenuFixture.h"
#include "MenuTap.h"
#include "game/frontend/MenuData.h"
#include "game/mission/GameManager.h"
#include "game/mission/SoundManager.h"
#include "game/services/AdsManager.h"
#include "game/services/ServiceSettings.h"
#include "packages/gameservices/PlayServices.h"
#include "packages/tween/Tweener.h"

namespace {

using engine::PlayerPrefs;
using game::CurrentMenu;
using testsupport::MainMenuFixture;
using testsupport::Tap;

// Works the built menu as a player would, tapping widgets by their scene paths, and checks the
// panels on screen, the saved record, and the links and service screens that open. A second Start
// within a test stands for a restart or a later visit: the PlayerPrefs record and the ad service
// carry over while the scene is built anew, so widgets are looked up again by path afterwards. A
// test that begins without Returning goes through the first start, which opens on the profile;
// with it the menu opens on home.
constexpr const char* kProfile = "Canvas/ProfileViewPanel/";

class MenuSettings : public MainMenuFixture {
protected:
    // The tab panels on screen, by name.
    std::vector<std::string> PanelsShown() {
        // The names come out in the order of the list below, so a test can compare the whole
        // vector. That catches a panel left open as well as one that failed to open. The settings
        // panel is not among them, because it lies over a tab without replacing it.
        std::vector<std::string> out;
        for (const char* p : {"MainMenuPanel", "GunPanel", "MapPanel", "LevelPanel", "ProfileViewPanel"})
            if (Shown(std::string("Canvas/") + p)) out.push_back(p);
        return out;
    }
    using Panels = std::vector<std::string>;
};

// ---------------------------------------------------------------- tabs

TEST_F(MenuSettings, PlayWalksTheTabsAndEveryTabShowsOnlyItsOwnPanel) {
    Start();  // a first start: the profile is open
    EXPECT_EQ(PanelsShown(), Panels{"ProfileViewPanel"});
    // Play moves one tab on per tap: profile to guns, guns to map, map to levels. The start button
    // must stay on screen throughout, as the next tap depends on it.
    const struct {
        CurrentMenu tab;
        const char* panel;
    } walk[] = {{CurrentMenu::GunSelection, "GunPanel"}, {CurrentMenu::Map, "MapPanel"}, {CurrentMenu::Levels, "LevelPanel"}};
    for (const auto& step : walk) {
        Tap("Canvas/BtnStart");
        EXPECT_EQ(Menu().currentTab, step.tab);
        EXPECT_EQ(PanelsShown(), Panels{step.panel});
        EXPECT_TRUE(Shown("Canvas/BtnStart"));
    }
    Tap("Canvas/NavBar/HomeBtn");
    EXPECT_EQ(Menu().currentTab, CurrentMenu::MainMenu);
    EXPECT_EQ(PanelsShown(), Panels{"MainMenuPanel"}) << "the level list does not stay over home";
    // The level tab is reached from the mode/map tab only.
    Tap("Canvas/NavBar/LevelsBtn");
    EXPECT_EQ(Menu().currentTab, CurrentMenu::MainMenu);
    // The same LevelsBtn that was just ignored on home works once the map tab is open, so the
    // refusal depends on the current tab and not on the button.
    Tap("Canvas/NavBar/MapBtn");
    Tap("Canvas/NavBar/LevelsBtn");
    EXPECT_EQ(Menu().currentTab, CurrentMenu::Levels);
    EXPECT_EQ(PanelsShown(), Panels{"LevelPanel"});
    Tap("Canvas/NavBar/GunsBtn");
    EXPECT_EQ(PanelsShown(), Panels{"GunPanel"});
}

TEST_F(MenuSettings, TheSettingsPanelOpensOverTheTabAndCloses) {
    Returning();
    Start();
    Tap("Canvas/MainMenuPanel/SettingsBtn");
    EXPECT_TRUE(Shown("Canvas/SettingsPanel"));
    EXPECT_TRUE(Shown("Canvas/MainMenuPanel"));
    // Opening the settings leaves currentTab alone, so closing them needs no tab change to get
    // back.
    EXPECT_EQ(Menu().currentTab, CurrentMenu::MainMenu);
    Tap("Canvas/SettingsPanel/ExitBtn");
    EXPECT_FALSE(Shown("Canvas/SettingsPanel"));
}

// ---------------------------------------------------------------- settings

TEST_F(MenuSettings, TheSensitivityOfTheFirstStartAndOfTheSliderReachTheRecord) {
    Start();
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("cameraSenstivity"), 2.0f) << "the first start's value is saved";
    // Moving the slider saves at once, with no save button involved; the restart then has to show
    // 3.5 and not the first start's 2.0.
    At<engine::Slider>("Canvas/SettingsPanel/SensitivitySlider")->setValue(3.5f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("cameraSenstivity"), 3.5f);
    Start();
    EXPECT_FLOAT_EQ(At<engine::Slider>("Canvas/SettingsPanel/SensitivitySlider")->value(), 3.5f);
}

TEST_F(MenuSettings, ARecordWithoutASensitivityShowsTwo) {
    Returning();  // past the first start, but no sensitivity saved (or one of another kind)
    // The order of the passes matters little, since each one prepares the key itself: the first
    // removes it, the second stores an int where a float is read. Either way 2.0 must reach the
    // record as a float, not just the slider.
    for (bool wrongKind : {false, true}) {
        if (wrongKind) PlayerPrefs::SetInt("cameraSenstivity", 3);
        else PlayerPrefs::DeleteKey("cameraSenstivity");
        Start();
        EXPECT_FLOAT_EQ(At<engine::Slider>("Canvas/SettingsPanel/SensitivitySlider")->value(), 2.0f) << wrongKind;
        EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("cameraSenstivity"), 2.0f);
    }
}

TEST(MenuMusic, MusicOffSilencesTheMenuAndTheNextMission) {
    // The second pass is the control: with the music left on, the volume must be above zero, which
    // proves that the silence in the first pass comes from the setting.
    for (bool off : {true, false}) {
        SCOPED_TRACE(off ? "music off" : "music left on");
        testsupport::MainMenuWorld run;
        // The taps below leave the menu for a mission, so the map scenes must be registered too;
        // the world itself registers just the menu.
        scenes::RegisterAllScenes();
        testsupport::MainMenuWorld::Returning();
        run.Start();
        Tap("Canvas/MainMenuPanel/SettingsBtn");
        if (off) {
            // Pressing turns the toggle on, and on means muted, so the saved value drops from 1 to
            // 0.
            run.At<engine::Toggle>("Canvas/SettingsPanel/Music")->Press();
            EXPECT_EQ(PlayerPrefs::GetInt("music"), 0);
            EXPECT_FLOAT_EQ(game::SoundManager::instance->GameMusic->volume, 0.0f);
            run.At<engine::Toggle>("Canvas/SettingsPanel/Sound")->Press();
            EXPECT_EQ(PlayerPrefs::GetInt("sound"), 0);
        }
        Tap("Canvas/SettingsPanel/ExitBtn");
        for (int i = 0; i < 4; ++i) Tap("Canvas/BtnStart");  // level 1 of the campaign on map 0
        // Both conditions are needed: the scene name shows which map was loaded, and the instance
        // is followed a few lines below.
        ASSERT_TRUE(run.StepUntil([&] { return run.w.activeScene() == "MapTwo" && game::GameManager::instance; }, 2));
        run.Seconds(0.5);
        auto& music = *game::GameManager::instance->gameMusic;
        // Muted music still plays, at volume zero, so playing is required in both passes and the
        // volume alone tells them apart.
        ASSERT_TRUE(music.isPlaying());
        if (off) EXPECT_FLOAT_EQ(music.volume, 0.0f);
        else EXPECT_GT(music.volume, 0.0f);
    }
}

// ---------------------------------------------------------------- name, avatar, flag

TEST_F(MenuSettings, TheAvatarAndFlagChosenAreSavedAndShownAfterARestart) {
    Start();
    const game::MenuData data = game::MenuData::Load();
    // Choosing an avatar saves it straight away and moves the highlight off number 0. Save then
    // closes the avatar panel and opens the countries, so the flag can be picked only after it.
    Tap(std::string(kProfile) + "AvatarPanel/3");
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerAvatar"), 3);
    EXPECT_TRUE(Shown(std::string(kProfile) + "AvatarPanel/3/Highlight"));
    EXPECT_FALSE(Shown(std::string(kProfile) + "AvatarPanel/0/Highlight"));
    Tap(std::string(kProfile) + "SaveBtn");
    EXPECT_TRUE(Shown(std::string(kProfile) + "PlayBtn"));
    EXPECT_FALSE(Shown(std::string(kProfile) + "SaveBtn"));
    EXPECT_FALSE(Shown(std::string(kProfile) + "AvatarPanel"));
    EXPECT_TRUE(Shown(std::string(kProfile) + "CountryPanel"));
    Tap(std::string(kProfile) + "CountryPanel/7");
    EXPECT_EQ(PlayerPrefs::GetInt("CountryFlag"), 7);
    EXPECT_EQ(At<engine::Image>(std::string(kProfile) + "ProfileCountry")->sprite, data.flags[7]);

    Start();  // the program again, on the same record
    EXPECT_EQ(At<engine::Image>(std::string(kProfile) + "PlayerAvatar")->sprite, data.avatars[3]);
    // The second start opens on home, so the profile has to be opened before its flag is checked.
    Tap("Canvas/MainMenuPanel/ProfileBtn");
    EXPECT_EQ(At<engine::Image>(std::string(kProfile) + "ProfileCountry")->sprite, data.flags[7]);
    EXPECT_EQ(At<engine::Image>("Canvas/MainMenuPanel/TopBarAvatar")->sprite, data.avatars[3]);
    EXPECT_TRUE(Shown(std::string(kProfile) + "AvatarPanel/3/Highlight"));
}

TEST_F(MenuSettings, AFreshInstallShowsAvatarZeroAndFlagZero) {
    Start();
    const game::MenuData data = game::MenuData::Load();
    EXPECT_EQ(At<engine::Image>(std::string(kProfile) + "PlayerAvatar")->sprite, data.avatars[0]);
    EXPECT_EQ(At<engine::Image>(std::string(kProfile) + "ProfileCountry")->sprite, data.flags[0]);
}

TEST_F(MenuSettings, ATypedNameIsSavedAndShown) {
    Start();
    // Setting the field's text is enough to save the name and update the label; Save is not
    // tapped.
    At<engine::InputField>(std::string(kProfile) + "PlayerNameInput")->setText("Nova");
    EXPECT_EQ(PlayerPrefs::GetString("PlayerName"), "Nova");
    EXPECT_EQ(TextAt(std::string(kProfile) + "PlayerNameText"), "Nova");
    // A paste of a whole page keeps the name's first 32 characters, counted as
    // characters, not bytes.
    std::string pasted;
    // Each character takes two bytes in UTF-8, so the 32 kept ones are the first 64 bytes. A limit
    // counted in bytes would keep 16 characters, and an odd byte limit would split one in half.
    for (int i = 0; i < 100000; ++i) pasted += "\xc3\xa9";  // é
    At<engine::InputField>(std::string(kProfile) + "PlayerNameInput")->setText(pasted);
    EXPECT_EQ(PlayerPrefs::GetString("PlayerName"), pasted.substr(0, 64));
    EXPECT_EQ(TextAt(std::string(kProfile) + "PlayerNameText"), pasted.substr(0, 64));
}

TEST_F(MenuSettings, TheHighScoreAndTheCharacterNameAreShown) {
    Returning();
    PlayerPrefs::SetInt("HighScore", 42);
    Start();
    Tap("Canvas/MainMenuPanel/ProfileBtn");
    w.Step();  // the text starts with the profile's first frame on screen
    EXPECT_EQ(TextAt(std::string(kProfile) + "HighScore"), "42");
    const std::string drawn = TextAt("Canvas/MainMenuPanel/CharacterName");
    // The character's name is drawn at random, so the test checks that it belongs to the list
    // instead of expecting a particular one.
    const std::vector<std::string> names{"Ben", "John", "Deadshot", "Silvester", "DarkLord!", "Blaze"};
    EXPECT_NE(std::find(names.begin(), names.end(), drawn), names.end()) << drawn;
}

TEST_F(MenuSettings, OnlyTheFirstStartAnimatesTheProfileCard) {
    Start();
    EXPECT_TRUE(tween::Tweener::IsTweening(Obj(std::string(kProfile) + "Card")));
    EXPECT_TRUE(Shown(std::string(kProfile) + "Card/DoneBtn"));
    Tap(std::string(kProfile) + "Card/DoneBtn");
    EXPECT_FALSE(Shown(std::string(kProfile) + "Card/DoneBtn"));

    // The first Start saved FirstTime, so this one counts as a later visit without Returning. The
    // profile is opened by hand because it no longer opens by itself, and the card must then stand
    // still.
    Start();
    Tap("Canvas/MainMenuPanel/ProfileBtn");
    EXPECT_FALSE(tween::Tweener::IsTweening(Obj(std::string(kProfile) + "Card")));
    EXPECT_FALSE(tween::Tweener::IsTweening(Obj(std::string(kProfile) + "Card/Dn")));
    EXPECT_FALSE(Shown(std::string(kProfile) + "Card/DoneBtn"));
}

// ---------------------------------------------------------------- services and links

TEST_F(MenuSettings, TheLinksOpenTheirAddressesAndNothingElse) {
    Returning();
    Start();
    const game::StoreLinks& links = game::ServiceSettings::Get().links;
    const struct {
        const char* button;
        std::string url;
    } cases[] = {
        {"RateUsBtn", links.appDetails + "com.studio.fps"},
        {"PrivacyBtn", links.privacyPolicy},
        {"MoreGamesBtn", links.makerGames},
        {"MoreGames/Game0", links.crossPromoted[0]},
        {"MoreGames/Game2", links.crossPromoted[2]},
    };
    for (const auto& c : cases) {
        // The list is emptied before each tap, so comparing it with a single address also proves
        // that the button opened nothing else.
        w.app().openedUrls.clear();
        Tap(std::string("Canvas/MainMenuPanel/") + c.button);
        EXPECT_EQ(w.app().openedUrls, std::vector<std::string>{c.url}) << c.button;
    }
    w.app().openedUrls.clear();
    // Game0 and Game2 are tapped above; -1 and 3 lie just outside that span. The method is called
    // directly to try indexes beyond it, and these must open nothing rather than read past the
    // list.
    for (int num : {-1, 3, 100}) Menu().AdsLinks(num);
    EXPECT_TRUE(w.app().openedUrls.empty());
}

TEST_F(MenuSettings, TheGamesServiceButtonsOpenTheServicesScreens) {
    Returning();
    Start();  // the menu's GPGSManager signs the player in
    auto& service = gameservices::PlayServices::Get();
    ASSERT_TRUE(service.isAuthenticated());
    Tap("Canvas/MainMenuPanel/LeaderboardBtn");
    EXPECT_EQ(service.screen(), gameservices::Screen::Leaderboards);
    // The leaderboard is closed first, so the next check can't be met by a screen that was already
    // up.
    service.CloseUI();
    Tap("Canvas/MainMenuPanel/AchievementsBtn");
    EXPECT_EQ(service.screen(), gameservices::Screen::Achievements);
    EXPECT_EQ(Errors(), 0) << ErrorLines();
}

TEST_F(MenuSettings, ASecondMenuVisitShowsItsBannerToo) {
    Returning();
    // The service's list of shown ads keeps growing across visits, so the second banner is
    // recognised by the count reaching 2, not by a fresh 1.
    auto banners = [] {
        int n = 0;
        for (auto& r : ads::AdService::Get().shown()) n += r.kind == ads::AdKind::Banner;
        return n;
    };
    Start();
    // The service needs 1 s to come up and the load takes 2 s, so the first banner is due at about
    // 3 s, within the limit of 4.
    ASSERT_TRUE(StepUntil([&] { return banners() == 1; }, 4));
    // The service has already reported that it is up, so a menu that waited for that report again
    // would never ask for its banner.
    Start();  // back in the menu, the service still up
    EXPECT_TRUE(StepUntil([&] { return banners() == 2; }, 4)) << "the second visit's banner";
    EXPECT_TRUE(ads::AdService::Get().IsBannerShowing(game::AdsManager::instance->bannerView));
}

}  // namespace
