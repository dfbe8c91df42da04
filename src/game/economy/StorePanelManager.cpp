#include "game/economy/StorePanelManager.h"

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "game/state/SavedData.h"
#include "packages/tween/InAnimation.h"

namespace game {

engine::Ref<StorePanelManager> StorePanelManager::instance;

void StorePanelManager::Awake() {
    if (instance && instance.get() != this) {
        // The first store stays for the whole run. This one goes, and its
        // object is not kept: kept, a store would pile up at every menu visit.
        engine::Debug::Log("StorePanelManager: a store is already up; the one on \"" + gameObject()->name() +
                           "\" removes itself");
        engine::Destroy(this);
        return;
    }
    instance = this;
    live_ = true;
    engine::DontDestroyOnLoad(gameObject());
}

void StorePanelManager::Start() {
    if (!live_) return;
    LoadRewardedVideo();
    bannerView = ads::AdService::Get().CreateBannerView();
}

void StorePanelManager::OnDestroy() {
    if (live_ && bannerView.valid()) ads::AdService::Get().ReleaseBannerView(bannerView);
}

// ---------------------------------------------------------------- panels

void StorePanelManager::ShowMainPanel() { mainPanel->SetActive(true); }

// The root only: the page left open last time shows again with it.
void StorePanelManager::ShowShop() { ShowMainPanel(); }

void StorePanelManager::ShopButtonMainMenu() {
    mainPanel->SetActive(true);
    shopPanel->SetActive(true);
}

void StorePanelManager::insufficientCoins(int panelNo) { StartCoroutine(showCoinsAndDiamondsPanel(panelNo)); }

engine::Routine StorePanelManager::showCoinsAndDiamondsPanel(int num) {
    // A frame later, so the page opens over whatever the tap that asked for it opened.
    co_await engine::WaitForSecondsRealtime(0);
    mainPanel->SetActive(true);
    (num == 0 ? coinsBuyPanel : diamondsBuyPanel)->SetActive(true);
}

void StorePanelManager::Back() {
    mainPanel->SetActive(false);
    DeactivateAllPanels();
}

void StorePanelManager::Later() { Back(); }

void StorePanelManager::DeactivateAllPanels() {
    for (const auto* panel : {&coinsBuyPanel, &diamondsBuyPanel, &shopPanel})
        if (*panel) (*panel)->SetActive(false);
}

// ---------------------------------------------------------------- ads

void StorePanelManager::LoadRewardedVideo() {
    ads::AdService& service = ads::AdService::Get();
    if (!service.IsRewardedVideoAvailable(kVideoPlacement)) service.LoadRewarded(kVideoPlacement);
}

void StorePanelManager::ShowBanner() { ads::AdService::Get().ShowBanner(kVideoPlacement, bannerView); }

void StorePanelManager::HideBanner() { ads::AdService::Get().HideBanner(bannerView); }

// No video ready: the pop-up says so, and no load is asked for here (the
// service fetches the next one as each is used up). Ready: the claim shows it,
// unless its own video is still awaited or another ad covers the screen.
void StorePanelManager::ShowRewardedVideoCoins() {
    if (!ads::AdService::Get().IsRewardedVideoAvailable(kVideoPlacement)) {
        StartCoroutine(RewardedVideoUnavailable());
        return;
    }
    coinsVideo_.Show(kVideoPlacement, [this] { onSuccessRewardedVideoCoins(); });
}

void StorePanelManager::ShowRewardedVideoDiamonds() {
    if (!ads::AdService::Get().IsRewardedVideoAvailable(kVideoPlacement)) {
        StartCoroutine(RewardedVideoUnavailable());
        return;
    }
    diamondsVideo_.Show(kVideoPlacement, [this] { onSuccessRewardedVideoDiamonds(); });
}

void StorePanelManager::onSuccessRewardedVideoCoins() {
    SavedData::AddInt(SavedData::kCashEarned, kCoinsPerVideo);
    StartCoroutine(SuccessCoinsPopup());
}

void StorePanelManager::onSuccessRewardedVideoDiamonds() {
    SavedData::AddInt(SavedData::kDiamondsEarned, kDiamondsPerVideo);
    StartCoroutine(SuccessDiamondssPopup());
}

// ---------------------------------------------------------------- pop-ups

void StorePanelManager::SuccessDoubleReward() { StartCoroutine(successDoubleRewardPopUp()); }

void StorePanelManager::ShowSuccessHealthPopUp() { StartCoroutine(SuccessHealthReward()); }

engine::Routine StorePanelManager::RewardedVideoUnavailable() {
    return popUp(videoUnavailable, true, PopUpEnd::Hide);
}
engine::Routine StorePanelManager::SuccessCoinsPopup() { return popUp(successCoins, false, PopUpEnd::Hide); }
engine::Routine StorePanelManager::SuccessDiamondssPopup() { return popUp(successDiamonds, false, PopUpEnd::Hide); }
engine::Routine StorePanelManager::successDoubleRewardPopUp() {
    return popUp(successDoubleReward, false, PopUpEnd::Hide);
}
// The health reward is shown over a paused game, which it then resumes.
engine::Routine StorePanelManager::SuccessHealthReward() {
    return popUp(successHealthReward, false, PopUpEnd::HideAndResumeTime);
}

// Each call runs on its own: a second one within the 2 s does not keep the
// pop-up up longer, the first one's end hides it.
engine::Routine StorePanelManager::popUp(engine::Ref<engine::GameObject> object, bool animate, PopUpEnd end) {
    if (object) {
        object->SetActive(true);
        if (auto* in = animate ? object->GetComponent<tween::InAnimation>() : nullptr) in->Play();
    }
    // Real time: pop-ups run while the game is paused.
    co_await engine::WaitForSecondsRealtime(kPopUpSeconds);
    if (object) object->SetActive(false);
    if (end == PopUpEnd::HideAndResumeTime) engine::Time::SetTimeScale(1);
}

}  // namespace game
