#pragma once
// The controller of the menu scene "MainMenu", reachable through `instance`.
// It runs the menu's start-up (sound, first-run defaults, saved settings into
// their widgets, coin and medkit counters, profile summary, ad service),
// shows the profile summary, pays for the menu's coin video, and hands its
// deathmatch lobby widgets to the roster, which outlives the menu.
// It owns the cross-scene values of the play selection under its own names.
//
// Operations are grouped by concern; each group has its own source file
// (MainMenuManager.cpp: start-up and lobby; MainMenuManagerTabs.cpp: the tab
// walk; MainMenuManagerSettings.cpp: settings, name and avatar, services and
// links; MainMenuManagerProfile.cpp: profile summary and coin texts;
// MainMenuManagerAds.cpp: banner and coin video).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/UI.h"
#include "game/economy/RewardedVideoClaim.h"
#include "game/state/GameMode.h"
#include "game/state/PlaySelection.h"
#include "game/tdm/TDMPlayersHandlerScript.h"
#include "packages/dailyreward/DailyRewards.h"

namespace game {

// The menu's tabs; the current one decides what Play does next.
enum class CurrentMenu : int32_t {
    MainMenu = 0,
    GunSelection = 1,
    Map = 2,
    Profile = 3,
    Setting = 4,
    Levels = 5,
};

class MainMenuManager : public engine::Component {
public:
    // ---- cross-scene values
    // The live menu controller; the newest menu scene's controller takes the place
    // once the previous one is gone.
    static engine::Ref<MainMenuManager> instance;

    static inline GameMode& currentGameMode = PlaySelection::Get().currentGameMode;
    static inline GameMode& ModeSniper = PlaySelection::Get().ModeSniper;  // the gameplay scene's; untouched here
    static inline int& tdmPoints = PlaySelection::Get().tdmPoints;
    static inline int& friendlyBots = PlaySelection::Get().friendlyBots;
    static inline int& enemyBots = PlaySelection::Get().enemyBots;

    static constexpr int kTdmPoints = 250;
    static constexpr int kTdmCounter = 5;
    static constexpr double kTdmReferencesDelay = 1;  // after enabling: the lobby widgets go to the roster
    static constexpr double kNoticeSeconds = 1.5;
    static constexpr int kVideoCoins = 100;
    static constexpr int kAdPlacement = 0;
    static constexpr float kFirstRunSensitivity = 2.0f;
    static constexpr int kNameNumberMin = 10000;  // generated names: "Player_" and 10000 to 899999
    static constexpr int kNameNumberMax = 899999;
    // The guns the first start gives every player.
    static constexpr int kStarterGuns[] = {0, 1};
    // Whether `gun` is owned once a menu has started on the record as it is now:
    // owned already, or a starter gun the first start is about to give. For a
    // caller that must decide before any menu is built.
    static bool GunOwnedOnceStarted(int gun);

    // ---- start-up
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    // Draws the deathmatch lobby's bot counts.
    void SetDefaultServerValues();

    // ---- tabs
    CurrentMenu currentTab = CurrentMenu::MainMenu;
    engine::Ref<engine::GameObject> mainMenuPanel;
    engine::Ref<engine::GameObject> gunPanel;
    engine::Ref<engine::GameObject> mapPanel;  // the mode/map panel
    engine::Ref<engine::GameObject> LevelSelectoinPanel;  // the level panel
    engine::Ref<engine::GameObject> settingsPanel;
    engine::Ref<engine::GameObject> rankPanel;
    engine::Ref<engine::GameObject> profileViewPanel;
    engine::Ref<engine::GameObject> AvatarPanel;
    engine::Ref<engine::GameObject> CountryPanel;
    engine::Ref<engine::GameObject> outfitPanel;  // the outfit screen, opened from home
    std::vector<engine::Ref<engine::GameObject>> AllPanels;  // what BackBtn shows again
    int PanelNumber = 0;
    engine::Ref<engine::GameObject> BtnStart;  // the start control: walks the tabs, starts the match
    // The tab walk: home, gun selection, mode/map, levels, then the start.
    void Play();
    void GunSelection();
    void Map();
    void Levels();  // only from the mode/map tab
    void Home();
    void viewProfile();
    // Opens the outfit screen; the tab stays home, so Play goes on to the guns.
    void Outfits();
    void BackBtn();

    // ---- profile summary
    engine::Ref<engine::InputField> playerName;  // where the player types a name
    engine::Ref<engine::Text> namePlaceHolder;
    engine::Ref<engine::Text> playerNameText;
    engine::Ref<engine::Animator> palyerNameSide;  // attention animation, switched on at the first start
    engine::Ref<engine::GameObject> SaveBtn;      // ends the first-run profile
    engine::Ref<engine::GameObject> PlayBtn;
    // The deathmatch roster gives this picture to the player's own entry.
    engine::Ref<engine::Image> playerAvatar;
    std::vector<engine::Sprite> avatars;  // indexed by the saved "PlayerAvatar"
    engine::Ref<engine::Text> headshotText;
    engine::Ref<engine::Text> enemiesKilledText;
    engine::Ref<engine::Text> TDMGameWins;
    engine::Ref<engine::Text> TDMGameLoose;
    engine::Ref<engine::Text> WinLooseRatio;
    engine::Ref<engine::Text> MaxKillStreak;
    engine::Ref<engine::Text> playerDeaths;
    engine::Ref<engine::Text> PlayerRank;
    void SetProfileData();
    void OnValueChangeName();
    void SelectAvatar(int index);
    // Ends the first-run profile: the country choice follows the avatar.
    void SaveFun();
    // "33%" for 1 win and 2 losses; "0%" when nothing was won or nothing played.
    static std::string WinLooseRatioText(int32_t wins, int32_t losses);

    // ---- coins and medkits
    engine::Ref<engine::Text> playerCoins;
    engine::Ref<engine::Text> playerCoinsProfile;
    engine::Ref<engine::Text> medKits;
    // The daily-reward panel refreshes the coin texts through this controller.
    engine::Ref<dailyreward::DailyRewards> dailyRewards;
    void SetCoinsText();

    // ---- settings (the widgets are set from the saved settings at start)
    engine::Ref<engine::Slider> SensitivitySlider;
    engine::Ref<engine::Toggle> Music;  // a mute switch: on when "music" is 0
    engine::Ref<engine::Toggle> Sound;  // a mute switch: on when "sound" is 0
    void SettingsPanel();
    void SettingExit();
    void MusicFun(bool unused);
    void SuondsFun(bool unused);
    void CameraSenstivity();

    // ---- games service and outbound links
    void showLeaderBoard();
    void showAchievements();
    // 0, 1 or 2: the store page of one of the cross-promoted games; others do nothing.
    void AdsLinks(int num);
    void privacyLink();
    void moreGamesLink();
    void rateUs();

    // ---- ads and the coin video
    engine::Ref<engine::GameObject> rewardedComplete;
    engine::Ref<engine::GameObject> rewardedUnavailable;
    void ShowBannerAd();
    void ShowRewardedVideo();
    void rewardComplete();

    // ---- deathmatch lobby (handed to the roster, which outlives this scene)
    engine::Ref<TDMPlayersHandlerScript> TdmInstance;
    std::vector<engine::Ref<engine::GameObject>> TeamA;  // rows, parallel to the name texts
    std::vector<engine::Ref<engine::Text>> Team_A_PlayerNames;
    std::vector<engine::Ref<engine::GameObject>> TeamB;
    std::vector<engine::Ref<engine::Text>> Team_B_PlayerNames;
    engine::Ref<engine::Text> CountDownText;
    engine::Ref<engine::GameObject> LoadingDialogueTDM;
    engine::Ref<engine::Image> loadingBarTDM;
    engine::Ref<engine::Text> loadingTextTDM;
    void Set_TDM_References();

private:
    // tab := `tab`; shows `panel` and hides the other tabs' panels.
    void ShowTab(CurrentMenu tab, const engine::Ref<engine::GameObject>& panel);
    // The saved "PlayerName", or, when it is blank once trailing white space is
    // cut, a new "Player_" name saved in its place (`generated` tells which).
    static std::string SavedOrNewPlayerName(bool& generated);
    // Shows a notice and hides it kNoticeSeconds later; showing it again restarts the wait.
    void ShowNotice(const engine::Ref<engine::GameObject>& notice, const std::string& hideCall);
    // The free coins wait on their own video only.
    RewardedVideoClaim freeCoinsVideo_{this, "rewardComplete"};
};

}  // namespace game
