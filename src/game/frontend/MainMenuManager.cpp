// MainMenuManager: start-up and disabling, tabs, and the deathmatch lobby.
#include "game/frontend/MainMenuManager.h"

#include <algorithm>
#include <iterator>

#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "game/frontend/GunSelection.h"
#include "game/mission/SoundManager.h"
#include "game/services/AnalyticsEvents.h"
#include "game/state/SavedData.h"
#include "packages/ads/AdService.h"
#include "packages/analytics/AnalyticsService.h"

namespace game {

engine::Ref<MainMenuManager> MainMenuManager::instance;

namespace {
using engine::PlayerPrefs;

// Makes `to` long enough for `count` entries; entries beyond stay as they are.
template <typename T>
void Fit(std::vector<T>& to, size_t count) {
    if (to.size() < count) to.resize(count);
}
}  // namespace

// ---------------------------------------------------------------- start-up

void MainMenuManager::Awake() {
    analytics::AnalyticsService::Get().Initialize();
    if (!instance) instance = this;
    // The daily-reward panel grants coins without knowing this menu.
    if (dailyRewards) dailyRewards->onCoinsChanged.AddListener({this, "SetCoinsText"}, [this] { SetCoinsText(); });
}

void MainMenuManager::OnEnable() {
    TdmInstance = engine::FindObjectOfType<TDMPlayersHandlerScript>();
    Invoke("Set_TDM_References", kTdmReferencesDelay, [this] { Set_TDM_References(); });
}

void MainMenuManager::Start() {
    // A mission may have ended muted or paused.
    for (auto* source : engine::FindObjectsOfType<engine::AudioSource>()) source->mute = false;
    engine::Time::SetTimeScale(1);

    SetDefaultServerValues();
    SoundManager::instance->GamePlayMusic(SoundManager::instance->MainMenuSound);

    bool generated = false;
    playerNameText->text = SavedOrNewPlayerName(generated);

    // The slider's handler is wired by the scene before this start, so the value
    // set here reaches the record too. A record without a sensitivity (or with
    // one of the wrong kind) gets the first-run value, not the slider's minimum.
    if (PlayerPrefs::GetInt(SavedData::kFirstTime) != 0) {
        SensitivitySlider->setValue(PlayerPrefs::GetFloat(SavedData::kCameraSenstivity, kFirstRunSensitivity));
    } else {
        // The first start: the two starter guns, and the profile opened for naming.
        SensitivitySlider->setValue(kFirstRunSensitivity);
        for (int gun : kStarterGuns) PlayerPrefs::SetInt(SavedData::GunKey(gun), 1);
        palyerNameSide->setEnabled(true);
        viewProfile();
        SaveBtn->SetActive(true);
        PlayBtn->SetActive(false);
        PlayerPrefs::SetInt(SavedData::kFirstTime, 1);
    }

    // The toggles are mute switches; setting them from the record must not write it back.
    Music->SetIsOnWithoutNotify(PlayerPrefs::GetInt(SavedData::kMusic) == 0);
    Sound->SetIsOnWithoutNotify(PlayerPrefs::GetInt(SavedData::kSound) == 0);

    playerCoins->text = std::to_string(PlayerPrefs::GetInt(SavedData::kCoins));
    medKits->text = std::to_string(SavedData::GetMedKitCountInMenu());
    SetProfileData();

    auto& adService = ads::AdService::Get();
    adService.Initialize(false);
    adService.onInitializationSucceeded.AddListener({this, "ShowBannerAd"}, [this] { ShowBannerAd(); });

    engine::Application::SetSleepTimeout(engine::SleepTimeout::NeverSleep);
    analytics::AnalyticsService::Get().NewProgressionEvent(analytics::ProgressionStatus::Start,
                                                           AnalyticsEvents::MainMenu);
}

bool MainMenuManager::GunOwnedOnceStarted(int gun) {
    if (GunOwned(gun)) return true;
    const bool firstStart = PlayerPrefs::GetInt(SavedData::kFirstTime) == 0;
    return firstStart && std::find(std::begin(kStarterGuns), std::end(kStarterGuns), gun) != std::end(kStarterGuns);
}

void MainMenuManager::OnDisable() {
    SetProfileData();
    ads::AdService::Get().onRewardedVideoCompleted.RemoveListener({this, "rewardComplete"});
}

void MainMenuManager::SetDefaultServerValues() {
    enemyBots = engine::Random::Range(2, 4);
    friendlyBots = engine::Random::Range(1, 3);
    tdmPoints = kTdmPoints;
}

// ---------------------------------------------------------------- deathmatch lobby

void MainMenuManager::Set_TDM_References() {
    TDMPlayersHandlerScript& roster = *TdmInstance;
    // The roster was made before any menu handed it rows; give it room for ours.
    Fit(roster.teamAPlayerDataHolder, TeamA.size());
    Fit(roster.teamAPlayersName, TeamA.size());
    Fit(roster.teamBPlayerDataHolder, TeamB.size());
    Fit(roster.teamBPlayersName, TeamB.size());
    for (size_t i = 0; i < TeamA.size(); ++i) {
        roster.teamAPlayerDataHolder[i] = TeamA[i];
        roster.teamAPlayersName[i] = Team_A_PlayerNames.at(i);
    }
    for (size_t i = 0; i < TeamB.size(); ++i) {
        roster.teamBPlayerDataHolder[i] = TeamB[i];
        roster.teamBPlayersName[i] = Team_B_PlayerNames.at(i);
    }
    roster.countDown = CountDownText;
    roster.LoadingDailog = LoadingDialogueTDM;
    roster.loadingBar = loadingBarTDM;
    roster.loadingText = loadingTextTDM;
    roster.counter = kTdmCounter;
    roster.btnStart = BtnStart;
}

}  // namespace game
