// Leaving the flow of a mission: the pause panel, restarting the scene,
// returning to the menu, and the load with its progress bar they all use.
#include <string>

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "game/frontend/LevelSelection.h"
#include "game/frontend/LoadingProgress.h"
#include "game/frontend/MainMenuManager.h"
#include "game/mission/GameManager.h"
#include "game/services/AdsManager.h"
#include "game/state/SavedData.h"

namespace game {

namespace {
constexpr int kPauseInterstitial = 2;
constexpr int kEndInterstitial = 4, kEndInterstitialWinChk = 3;
constexpr float kBeforeLoadSeconds = 1;

void ExitsShowInterstitial(int placement) {
    if (AdsManager* ads = AdsManager::instance.get()) ads->ShowIntestitial(placement);
}

bool ExitsShown(const engine::Ref<engine::GameObject>& panel) { return panel && panel->activeSelf(); }
}  // namespace

void GameManager::ShowExitInterstitial() { ExitsShowInterstitial(WinChk ? kEndInterstitialWinChk : kEndInterstitial); }

void GameManager::CloseMatchBookkeeping() {
    // The next scene starts a match of its own: a deathmatch closes its books,
    // a mission's headshots go with it.
    if (isTdm) {
        GameEnd();
    } else {
        headshotLvlScore = 0;
    }
}

// ---------------------------------------------------------------- pause

void GameManager::Pause() {
    // Once the match is decided its own panels are up and its clock is theirs:
    // a pause then would pay nothing for a won mission, and its Resume would
    // run the game on behind them.
    if (PauseChk || leaving_ || missionEnded_ || ExitsShown(gameWinPanelTDM) || ExitsShown(gameLoosePanelTDM)) return;
    PauseChk = true;
    ExitsShowInterstitial(kPauseInterstitial);
    engine::Time::SetTimeScale(0);
    if (isTdm) {
        pausePanelTDM->SetActive(true);
        if (playerPointsTextPause) playerPointsTextPause->text = std::to_string(playerScore);
        if (headshotTextPause) headshotTextPause->text = std::to_string(headShots);
        if (enemyPointsTextPause) enemyPointsTextPause->text = std::to_string(enemyScore);
    } else {
        pausePanel->SetActive(true);
        GameEnd_OtherModes();  // the figures so far; nothing is paid while paused
    }
}

void GameManager::Resume() {
    if (!PauseChk || leaving_) return;
    PauseChk = false;
    engine::Time::SetTimeScale(1);
    (isTdm ? pausePanelTDM : pausePanel)->SetActive(false);
    ResumeAllAudios();
}

// ---------------------------------------------------------------- restart and home

void GameManager::Restart() {
    if (leaving_) return;
    if (!PauseChk) {
        // From an end panel: a sniper level is replayed as one.
        if (RecentlyPlayedSniper) {
            LevelSelection::sniperOn = true;
            RecentlyPlayedSniper = false;
        }
        ShowExitInterstitial();
    }
    ResumeAllAudios();
    engine::Time::SetTimeScale(1);
    CloseMatchBookkeeping();
    StartCoroutine(Loading(engine::SceneManager::GetActiveScene().name));
}

void GameManager::Home() {
    if (leaving_) return;
    engine::PlayerPrefs::SetInt(SavedData::kFirstWin, 1);
    if (!PauseChk) ShowExitInterstitial();
    MuteAllAudios();
    engine::Time::SetTimeScale(1);
    CloseMatchBookkeeping();
    // Left in the middle of a sniper level, the menu gets the mode it
    // interrupted back: it offers no Sniper mode and keeps no progress for one.
    if (MainMenuManager::currentGameMode == GameMode::Sniper) {
        MainMenuManager::currentGameMode = MainMenuManager::ModeSniper;
        LevelSelection::sniperOn = false;
    }
    StartCoroutine(Loading("MainMenu"));
}

// ---------------------------------------------------------------- the load

engine::Routine GameManager::Loading(std::string sceneName) {
    leaving_ = true;
    LoadingDailog->SetActive(true);
    co_await engine::WaitForSeconds(kBeforeLoadSeconds);
    asyncLevelLoad = engine::SceneManager::LoadSceneAsync(sceneName);
    co_await engine::WaitForLoad(asyncLevelLoad);
}

void GameManager::LateUpdate() { ShowLoadProgress(asyncLevelLoad, loadingBar, loadingText); }

}  // namespace game
