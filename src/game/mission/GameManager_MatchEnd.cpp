// A mission's end: the win with its reward panel, the loss, the results and
// their pay-out, the double reward, and the way on to the next level.
#include <string>

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "game/frontend/LevelSelection.h"
#include "game/frontend/MainMenuManager.h"
#include "game/mission/GameManager.h"
#include "game/mission/LevelController.h"
#include "game/services/AnalyticsEvents.h"
#include "game/services/LeaderboardCallBack.h"
#include "game/state/SavedData.h"
#include "packages/ads/AdService.h"
#include "packages/analytics/AnalyticsService.h"
#include "packages/player/WeaponInventory.h"

namespace game {

namespace {

constexpr float kRewardPanelDelay = 2;    // game time from the objective to the reward panel
constexpr float kRewardPanelSeconds = 3;  // real time the reward panel stays up
constexpr float kWinPanelDelay = 1;       // game time from the claim to the win panel
constexpr float kConfirmationSeconds = 2;  // real time of the double reward's confirmation
constexpr float kVfxSeconds = 2;           // real time a screen effect stays up
constexpr int kVfxChoices = 3;
constexpr int kFirstRewardCoins = 5000;
constexpr int kGunRewardEvery = 4;     // levels that are a multiple of this may give a gun
constexpr int kShortRangeSlot = 3;     // the inventory slot whose wins the short-range achievement counts
constexpr int kShortRangeWins = 2;
constexpr int kBeginnerMap = 0, kBeginnerLevel = 3;
constexpr int kSaviourLevel = 5;
constexpr int kModeOpensAfter = 4;     // winning level 5 (progress 4 + 1) opens the next mode
constexpr int kLastUnlockingLevel = 99;
constexpr int kDoubleRewardPlacement = 0;

// Reward pictures by index.
constexpr size_t kGrenadePicture = 1, kMedkitPicture = 2, kBothPicture = 3, kCoinsPicture = 4;

void MatchEndShow(const std::vector<engine::Ref<engine::GameObject>>& pictures, size_t index) {
    // A picture the scene does not have is a missing decoration, not a reason
    // to lose the reward being given.
    if (index < pictures.size() && pictures[index]) {
        pictures[index]->SetActive(true);
    } else {
        engine::Debug::LogWarning("GameManager: the reward panel has no picture " + std::to_string(index));
    }
}

void MatchEndWrite(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->text = value;
}

int MatchEndAddOne(const std::string& key) { return SavedData::AddInt(key, 1); }

}  // namespace

int GameManager::MissionReward(int kills, int headshots) { return 2000 + 100 * kills + 50 * headshots; }

// ---------------------------------------------------------------- the win

void GameManager::RewardPanel() {
    ++endRequests.rewardPanel;
    endRequests.rewardPanelAt = engine::Time::time();
    engine::Debug::Log("GameManager: reward sequence requested");
    // A kill after the last one, or a death after the objective was met, must
    // not pay a second time or turn a won mission into a lost one; nor may
    // either end put its panel over the loading screen of an exit.
    if (missionEnded_ || leaving_) return;
    missionEnded_ = true;
    StartCoroutine(RewardPanelRoutine());
}

engine::Routine GameManager::RewardPanelRoutine() {
    co_await engine::WaitForSeconds(kRewardPanelDelay);
    selectRewardForPlayer();
    // Real time: the panel goes even if something stopped the clock meanwhile.
    co_await engine::WaitForSecondsRealtime(kRewardPanelSeconds);
    ClaimReward();
}

void GameManager::selectRewardForPlayer() {
    rewardNum = engine::Random::Range(0, 3);
    auto grenade = [this] {
        rewardText->text = "1 Grenade Rewarded";
        MatchEndShow(rewardsImg, kGrenadePicture);
        MatchEndAddOne(SavedData::kGrenadeCount);
    };

    if (engine::PlayerPrefs::GetInt(SavedData::kFirstReward) == 0) {
        engine::PlayerPrefs::SetInt(SavedData::kFirstReward, 1);
        rewardText->text = "5000 Coins Rewarded";
        SavedData::AddInt(SavedData::kCoins, kFirstRewardCoins);
        MatchEndShow(rewardsImg, kCoinsPicture);
    } else if (currentLevel % kGunRewardEvery == 0 &&
               engine::PlayerPrefs::GetInt(SavedData::RewardDoneKey(currentLevel)) == 0) {
        // The first gun not owned; once all but the last have been passed over
        // the search gives up with a grenade, so the last gun is never given here.
        const int guns = int(GunImages.size());
        for (int i = 0; i < guns; ++i) {
            if (engine::PlayerPrefs::GetInt(SavedData::GunKey(i)) != 1) {
                MatchEndShow(GunImages, size_t(i));
                engine::PlayerPrefs::SetInt(SavedData::GunKey(i), 1);
                engine::PlayerPrefs::SetInt(SavedData::RewardDoneKey(currentLevel), 1);
                rewardText->text = "Congrates you got Gun Reward";
                break;
            }
            if (++gunscount == guns - 1) {
                grenade();
                break;
            }
        }
    } else {
        switch (rewardNum) {
            case 0: grenade(); break;
            case 1:
                rewardText->text = "1 MedKit Rewarded";
                MatchEndShow(rewardsImg, kMedkitPicture);
                MatchEndAddOne(SavedData::kMedKitCount);
                break;
            default:
                rewardText->text = "1 Grenade + 1 MedKit Rewarded";
                MatchEndShow(rewardsImg, kBothPicture);
                MatchEndAddOne(SavedData::kMedKitCount);
                MatchEndAddOne(SavedData::kGrenadeCount);
                break;
        }
    }
    rewardPanel->SetActive(true);
}

void GameManager::ClaimReward() {
    rewardPanel->SetActive(false);
    StartCoroutine(GameWin(kWinPanelDelay));
}

void GameManager::RestoreInterruptedMode() {
    // A sniper level is played for the mode it interrupted: that mode's
    // progress and pay-out, and a restart that replays it as a sniper level.
    if (!LevelSelection::sniperOn) return;
    LevelSelection::sniperOn = false;
    RecentlyPlayedSniper = true;
    MainMenuManager::currentGameMode = MainMenuManager::ModeSniper;
}

engine::Routine GameManager::GameWin(float time) {
    RestoreInterruptedMode();
    if (playerWeapons && playerWeapons->currentWeapon == kShortRangeSlot &&
        MatchEndAddOne(SavedData::kShortRange) == kShortRangeWins)
        LeaderboardCallBack::Short_Range_Pro();
    if (LevelSelection::currentMap == kBeginnerMap && currentLevel == kBeginnerLevel) LeaderboardCallBack::Loyal_Beginner();

    const GameMode mode = MainMenuManager::currentGameMode;
    if (SavedData::ModeDigit(mode)) {
        if (mode == GameMode::BombDiffuse && LevelSelection::currentLevel == kSaviourLevel)
            LeaderboardCallBack::TheSaviour();
        // Only the next level in order opens anything: a replayed older level does not.
        const std::string key = SavedData::UnlockLevelsKey(LevelSelection::currentMap, mode);
        const int done = engine::PlayerPrefs::GetInt(key);
        const int level = LevelSelection::currentLevel;
        // Compared as level - 1: a saved progress at the top of the range must not overflow.
        if (level >= 1 && level - 1 == done && level <= kLastUnlockingLevel) {
            if (done == kModeOpensAfter)
                if (auto slot = SavedData::NextModeSlot(mode)) engine::PlayerPrefs::SetInt(SavedData::ModeKey(*slot), 1);
            engine::PlayerPrefs::SetInt(key, done + 1);
        }
        GameEnd_OtherModes();
    }

    co_await engine::WaitForSeconds(time);
    gameWinPanel->SetActive(true);
    MuteAllAudios();
    engine::Time::SetTimeScale(0);
    analytics::AnalyticsService::Get().NewProgressionEvent(
        analytics::ProgressionStatus::Start,
        AnalyticsEvents::MissionCompletedText(mode, currentLevel, LevelSelection::currentMap));
}

// ---------------------------------------------------------------- the loss

void GameManager::GameLoose(float time) {
    ++endRequests.gameLoose;
    endRequests.gameLooseAt = engine::Time::time();
    engine::Debug::Log("GameManager: loss sequence requested");
    if (missionEnded_ || leaving_) return;
    missionEnded_ = true;
    StartCoroutine(GameLooseRoutine(time));
}

engine::Routine GameManager::GameLooseRoutine(float time) {
    RestoreInterruptedMode();
    co_await engine::WaitForSeconds(time);
    MuteAllAudios();
    gameLoosePanel->SetActive(true);
    engine::Time::SetTimeScale(0);
    MatchEndWrite(rewardLvlLoose, "0");
    ShowResults();
    // A lost mission pays nothing, as both of its reward texts say; a double
    // reward from this panel doubles nothing, and the headshots go with the mission.
    pointsScored = 0;
    headshotLvlScore = 0;
    analytics::AnalyticsService::Get().NewProgressionEvent(
        analytics::ProgressionStatus::Fail,
        AnalyticsEvents::MissionFailedText(MainMenuManager::currentGameMode, currentLevel, LevelSelection::currentMap));
}

// ---------------------------------------------------------------- results

int GameManager::ShowResults() {
    const int reward = MissionReward(levelBasedKills, headshotLvlScore);
    pointsScored = reward;
    const std::string kills = std::to_string(levelBasedKills);
    const std::string headshots = std::to_string(headshotLvlScore);
    const std::string mode = ToString(MainMenuManager::currentGameMode);
    for (auto* text : {&other_playerPointsTextWin, &other_playerPointsTextLose, &other_playerPointsTextPause})
        MatchEndWrite(*text, kills);
    for (auto* text : {&other_headshotTextWin, &other_headshotTextLose, &other_headshotTextPause})
        MatchEndWrite(*text, headshots);
    MatchEndWrite(other_RewardWin, std::to_string(reward));
    MatchEndWrite(other_RewardLoose, "0");
    MatchEndWrite(other_RewardPause, "0");
    for (auto* text : {&other_modeWin, &other_modeLoose, &other_modePause}) MatchEndWrite(*text, mode);
    return reward;
}

void GameManager::GameEnd_OtherModes() {
    const int reward = ShowResults();
    // The pause panel shows the same figures; only the end pays them.
    if (PauseChk) return;
    SavedData::AddInt(SavedData::kCoins, reward);
    headshotLvlScore = 0;
}

// ---------------------------------------------------------------- double reward

void GameManager::ShowRewardedVideoFor2xCoins() {
    // One video pays once: a tap while one is on its way registers nothing more.
    // Paid for a video watched to its end, not for one that merely started.
    if (doubleRewardVideo_.pending() || doubleRewardVideo_.Show(kDoubleRewardPlacement, [this] { DoubleReward(); }))
        return;
    ads::AdService::Get().LoadRewarded(kDoubleRewardPlacement);
}

void GameManager::DoubleReward() {
    doubleRewardVideo_.Forget();
    // The match-end panel has two ways to a video; the reward doubles once.
    if (doubleRewardPaid_) return;
    doubleRewardPaid_ = true;
    if (const auto& button = isTdm ? doubleRewardBtnTDM : doubleRewardBtn) button->SetActive(false);
    SavedData::AddInt(SavedData::kCoins, pointsScored);
    MatchEndWrite(isTdm ? battleRewards : rewardLvl, std::to_string(2 * pointsScored));
    StartCoroutine(success2xRewardPanel());
}

engine::Routine GameManager::success2xRewardPanel() {
    // The results panel on screen is the deathmatch's or the mission's.
    engine::Ref<engine::GameObject> button = isTdm ? doubleRewardBtnTDM : doubleRewardBtn;
    engine::Ref<engine::GameObject> success = isTdm ? doubleRewardSuccessTDM : doubleRewardSuccess;
    if (button) button->SetActive(false);
    if (success) success->SetActive(true);
    co_await engine::WaitForSecondsRealtime(kConfirmationSeconds);
    if (success) success->SetActive(false);
}

// ---------------------------------------------------------------- screen effect

void GameManager::ShowVFX() { StartCoroutine(displayVFX()); }

engine::Routine GameManager::displayVFX() {
    const int r = engine::Random::Range(0, kVfxChoices);
    for (const auto& effect : vfxScreen)
        if (effect) effect->SetActive(false);
    if (size_t(r) >= vfxScreen.size() || !vfxScreen[size_t(r)]) co_return;
    engine::Ref<engine::GameObject> shown = vfxScreen[size_t(r)];
    shown->SetActive(true);
    co_await engine::WaitForSecondsRealtime(kVfxSeconds);
    if (shown) shown->SetActive(false);
}

// ---------------------------------------------------------------- the way on

void GameManager::Next_Level() {
    if (leaving_) return;  // a double tap must not skip a level
    // The first Next Level ever goes to the menu, so a new player sees it once.
    if (engine::PlayerPrefs::GetInt(SavedData::kFirstWin) == 0) {
        engine::PlayerPrefs::SetInt(SavedData::kFirstWin, 1);
        Home();
        return;
    }
    // After the map's last level there is no next one to load.
    const int lastLevel = int(level->levelPoints.size()) - 1;
    if (!isTdm && LevelSelection::currentLevel >= lastLevel) {
        Home();
        return;
    }
    if (!PauseChk) ShowExitInterstitial();
    MuteAllAudios();
    if (isTdm) {
        GameEnd();
    } else {
        ++LevelSelection::currentLevel;
        headshotLvlScore = 0;
    }
    engine::Time::SetTimeScale(1);
    StartCoroutine(Loading(engine::SceneManager::GetActiveScene().name));
}

void GameManager::Gun_Unlock(int gunId) { engine::PlayerPrefs::SetInt(SavedData::GunKey(gunId), 1); }

}  // namespace game
