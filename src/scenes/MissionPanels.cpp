/*
 * Builds a mission's reward, win, lose and pause panels, the screen effects and the loading
 * screen, then connects them to a GameManager. BuildMissionPanels creates the objects and hands
 * back their handles in a MissionPanelsWiring; WireMissionPanels copies those handles into the
 * manager and subscribes its methods to the buttons. Building therefore comes first, and the
 * wiring step needs every button handle set. The panels start hidden and nothing here shows them:
 * the manager receives the references to do that.
 */
#include "scenes/MissionPanels.h"

#include <exception>
#include <string>

#include "engine/Audio.h"
#include "engine/Log.h"
#include "game/frontend/MenuData.h"
#include "game/mission/GameManager.h"
#include "scenes/StorePanels.h"
#include "scenes/Widgets.h"

namespace scenes {

namespace {

using engine::GameObject;

constexpr int kMissionPanelsRewardPictures = 5;  // [0] unused, grenade, medkit, both, coins
constexpr int kMissionPanelsVfxCount = 3;

// A panel that keeps its sound through the end-of-match mute.
GameObject* MissionPanelsSoundPanel(const std::string& name, GameObject* canvas) {
    // Created inactive, so the texts and buttons later built under it stay unseen until the panel
    // is activated.
    GameObject* panel = MakeObject(name, canvas, false);
    panel->setTag(kSoundPanelTag);
    panel->AddComponent<engine::AudioSource>();
    return panel;
}

size_t MissionPanelsGunCount() {
    // One picture per gun of the shop, so the gun reward can name any of them.
    // The menu has read this file before any mission; should it have gone bad
    // since, the mission still plays, its gun reward giving the grenade instead.
    try {
        // Any standard exception from the load counts as having no guns. The zero returned then
        // makes the picture loop in BuildMissionPanels run no times, and GunImages stays empty.
        return game::MenuData::Load().shop.guns.size();
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("the reward panel has no gun pictures: ") + e.what());
        return 0;
    }
}

// The values fill MissionResultTexts by position, so their order must follow its members. The win,
// lose and pause panels each call this; the child names repeat, but under a different parent each
// time.
MissionResultTexts MissionPanelsResultTexts(GameObject* panel) {
    return {MakeStatText("Kills", panel, "Kills"), MakeStatText("Headshots", panel, "Head shots"),
            MakeStatText("Reward", panel, "Reward"), MakeText("Mode", panel)};
}

}  // namespace

MissionPanelsWiring BuildMissionPanels(GameObject* canvas, GameObject* hud) {
    MissionPanelsWiring w;
    w.pauseButton = MakeButton("PauseButton", hud, "II");

    GameObject* reward = MissionPanelsSoundPanel("RewardPanel", canvas);
    w.rewardPanel = reward;
    w.rewardText = MakeText("RewardText", reward);
    GameObject* pictures = MakeObject("Rewards", reward);
    // The position in rewardsImg is the reward's number: i = 2 makes the object "Reward2" with the
    // sprite "Reward2" at element 2. Picture 0 is made too, so that the others keep their index.
    for (int i = 0; i < kMissionPanelsRewardPictures; ++i)
        w.rewardsImg.emplace_back(MakeImage("Reward" + std::to_string(i), pictures, {"Reward" + std::to_string(i)}, false)
                                      ->gameObject());
    GameObject* guns = MakeObject("Guns", reward);
    const size_t gunCount = MissionPanelsGunCount();
    // The index follows the shop's gun list: id 2 gives the object "Gun2" with the sprite
    // "GunReward2" at GunImages[2].
    for (size_t id = 0; id < gunCount; ++id)
        w.GunImages.emplace_back(
            MakeImage("Gun" + std::to_string(id), guns, {"GunReward" + std::to_string(id)}, false)->gameObject());

    GameObject* win = MissionPanelsSoundPanel("GameWinPanel", canvas);
    w.gameWinPanel = win;
    w.win = MissionPanelsResultTexts(win);
    w.rewardLvl = MakeText("LevelReward", win);
    w.nextLevel = MakeButton("NextLevel", win, "NEXT");
    w.winRestart = MakeButton("Restart", win, "RESTART");
    w.winHome = MakeButton("Home", win, "HOME");
    w.doubleReward = MakeButton("DoubleReward", win, "2X");
    // The same widget is kept twice: the button to attach the click, its object for the manager to
    // hold.
    w.doubleRewardBtn = w.doubleReward->gameObject();
    w.doubleRewardSuccess = MakeObject("DoubleRewardSuccess", win, false);
    // Nothing from this call is stored in the wiring, so WireMissionPanels does not connect it.
    BuildRewardedCoinsButton(win);

    GameObject* lose = MissionPanelsSoundPanel("GameLoosePanel", canvas);
    w.gameLoosePanel = lose;
    w.lose = MissionPanelsResultTexts(lose);
    w.rewardLvlLoose = MakeText("LevelReward", lose, "0");
    w.loseRestart = MakeButton("Restart", lose, "RESTART");
    w.loseHome = MakeButton("Home", lose, "HOME");

    GameObject* pause = MissionPanelsSoundPanel("PausePanel", canvas);
    w.pausePanel = pause;
    w.pause = MissionPanelsResultTexts(pause);
    w.pauseResume = MakeButton("Resume", pause, "RESUME");
    w.pauseRestart = MakeButton("Restart", pause, "RESTART");
    w.pauseHome = MakeButton("Home", pause, "HOME");

    // The team match has its own pause panel, with two team scores and the head shots but no
    // reward or mode text. Its buttons call the same manager methods as those of the other pause
    // panel.
    GameObject* pauseTdm = MissionPanelsSoundPanel("PausePanelTDM", canvas);
    w.pausePanelTDM = pauseTdm;
    w.playerPointsTextPause = MakeStatText("PlayerPoints", pauseTdm, "Your team");
    w.enemyPointsTextPause = MakeStatText("EnemyPoints", pauseTdm, "Enemy team");
    w.headshotTextPause = MakeStatText("Headshots", pauseTdm, "Head shots");
    w.tdmResume = MakeButton("Resume", pauseTdm, "RESUME");
    w.tdmRestart = MakeButton("Restart", pauseTdm, "RESTART");
    w.tdmHome = MakeButton("Home", pauseTdm, "HOME");

    // The parent is active and each effect under it hidden, so an effect can be shown alone by its
    // index.
    GameObject* vfx = MakeObject("VfxScreen", canvas);
    for (int i = 0; i < kMissionPanelsVfxCount; ++i)
        w.vfxScreen.emplace_back(MakeObject("Vfx" + std::to_string(i), vfx, false));

    // Last, so it covers everything else while the next scene loads.
    GameObject* loading = MakeObject("LoadingDailog", canvas, false);
    w.LoadingDailog = loading;
    w.loadingBar = MakeImage("LoadingBar", loading, {"LoadingBar"});
    // Empty bar and "0%" text agree before any progress is reported.
    w.loadingBar->setFillAmount(0);
    w.loadingText = MakeText("LoadingText", loading, "0%");
    return w;
}

// The handles are copied and the listeners keep nothing of `w`, so it may be dropped after the
// call.
void WireMissionPanels(game::GameManager& gm, const MissionPanelsWiring& w) {
    gm.rewardPanel = w.rewardPanel;
    gm.rewardText = w.rewardText;
    gm.rewardsImg = w.rewardsImg;
    gm.GunImages = w.GunImages;
    gm.gameWinPanel = w.gameWinPanel;
    gm.gameLoosePanel = w.gameLoosePanel;
    gm.pausePanel = w.pausePanel;
    gm.pausePanelTDM = w.pausePanelTDM;
    // On these three panels the manager's player points are the "Kills" texts; the team scores go
    // to the separate fields further down.
    gm.other_playerPointsTextWin = w.win.kills;
    gm.other_playerPointsTextLose = w.lose.kills;
    gm.other_playerPointsTextPause = w.pause.kills;
    gm.other_headshotTextWin = w.win.headshots;
    gm.other_headshotTextLose = w.lose.headshots;
    gm.other_headshotTextPause = w.pause.headshots;
    gm.other_RewardWin = w.win.reward;
    gm.other_RewardLoose = w.lose.reward;
    gm.other_RewardPause = w.pause.reward;
    gm.other_modeWin = w.win.mode;
    gm.other_modeLoose = w.lose.mode;
    gm.other_modePause = w.pause.mode;
    gm.rewardLvl = w.rewardLvl;
    gm.rewardLvlLoose = w.rewardLvlLoose;
    gm.doubleRewardBtn = w.doubleRewardBtn;
    gm.doubleRewardSuccess = w.doubleRewardSuccess;
    gm.vfxScreen = w.vfxScreen;
    gm.playerPointsTextPause = w.playerPointsTextPause;
    gm.enemyPointsTextPause = w.enemyPointsTextPause;
    gm.headshotTextPause = w.headshotTextPause;
    gm.LoadingDailog = w.LoadingDailog;
    gm.loadingBar = w.loadingBar;
    gm.loadingText = w.loadingText;

    game::GameManager* g = &gm;
    // The inner lambda copies the pointer and the method, so it outlives this function, but `gm`
    // must live as long as its buttons can be clicked. The name is passed beside the method and
    // nothing checks that the two match, so change them together.
    auto on = [g](const engine::Ref<engine::Button>& button, const char* name, void (game::GameManager::*op)()) {
        button->onClick.AddListener({g, name}, [g, op] { (g->*op)(); });
    };
    on(w.pauseButton, "Pause", &game::GameManager::Pause);
    on(w.nextLevel, "Next_Level", &game::GameManager::Next_Level);
    on(w.doubleReward, "ShowRewardedVideoFor2xCoins", &game::GameManager::ShowRewardedVideoFor2xCoins);
    // One method serves all four panels and takes no argument, so it is not told which panel was
    // clicked.
    for (const auto& restart : {w.winRestart, w.loseRestart, w.pauseRestart, w.tdmRestart})
        on(restart, "Restart", &game::GameManager::Restart);
    for (const auto& home : {w.winHome, w.loseHome, w.pauseHome, w.tdmHome}) on(home, "Home", &game::GameManager::Home);
    for (const auto& resume : {w.pauseResume, w.tdmResume}) on(resume, "Resume", &game::GameManager::Resume);
}

}  // namespace scenes
