#pragma once
// The mission's end, pause and loading panels of a map scene: built under the
// canvas with the HUD's pause button, and wired to the mission controller.
//
//   Canvas/HUD/PauseButton
//   Canvas/RewardPanel         RewardText, Rewards/Reward0..4, Guns/Gun<id> (one per gun of the shop)
//   Canvas/GameWinPanel        Kills, Headshots, Reward, Mode, LevelReward; NextLevel, Restart, Home,
//                              DoubleReward, DoubleRewardSuccess, RewardedCoins (StorePanels.h)
//   Canvas/GameLoosePanel      Kills, Headshots, Reward, Mode, LevelReward; Restart, Home
//   Canvas/PausePanel          Kills, Headshots, Reward, Mode; Resume, Restart, Home
//   Canvas/PausePanelTDM       PlayerPoints, EnemyPoints, Headshots; Resume, Restart, Home
//   Canvas/VfxScreen           Vfx0..2
//   Canvas/LoadingDailog       LoadingBar, LoadingText
//
// Every panel is tagged kSoundPanelTag and carries its own audio source: the
// mute at a match's end silences the scene but lets these keep their sound.
#include <vector>

#include "engine/GameObject.h"
#include "scenes/Widgets.h"
#include "engine/Object.h"
#include "engine/UI.h"

namespace game {
class GameManager;
}

namespace scenes {

inline constexpr const char* kSoundPanelTag = kCoverPanelTag;

// The figures a results or pause panel shows.
struct MissionResultTexts {
    engine::Ref<engine::Text> kills, headshots, reward, mode;
};

// What the panels hand the controller; kept by value in its template.
struct MissionPanelsWiring {
    engine::Ref<engine::Button> pauseButton;
    engine::Ref<engine::GameObject> rewardPanel, gameWinPanel, gameLoosePanel, pausePanel, pausePanelTDM;
    engine::Ref<engine::Text> rewardText;
    std::vector<engine::Ref<engine::GameObject>> rewardsImg, GunImages, vfxScreen;
    MissionResultTexts win, lose, pause;
    engine::Ref<engine::Text> rewardLvl, rewardLvlLoose;
    engine::Ref<engine::GameObject> doubleRewardBtn, doubleRewardSuccess;
    engine::Ref<engine::Button> nextLevel, winRestart, winHome, doubleReward, loseRestart, loseHome;
    engine::Ref<engine::Button> pauseResume, pauseRestart, pauseHome, tdmResume, tdmRestart, tdmHome;
    engine::Ref<engine::Text> playerPointsTextPause, enemyPointsTextPause, headshotTextPause;
    engine::Ref<engine::GameObject> LoadingDailog;
    engine::Ref<engine::Image> loadingBar;
    engine::Ref<engine::Text> loadingText;
};

MissionPanelsWiring BuildMissionPanels(engine::GameObject* canvas, engine::GameObject* hud);
// Sets the controller's references and the panels' button listeners.
void WireMissionPanels(game::GameManager& gm, const MissionPanelsWiring& wire);

}  // namespace scenes
