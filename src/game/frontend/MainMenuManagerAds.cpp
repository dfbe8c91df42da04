// MainMenuManager: the banner and the menu's coin video.
#include "engine/PlayerPrefs.h"
#include "game/frontend/MainMenuManager.h"
#include "game/services/AdsManager.h"
#include "game/state/SavedData.h"
#include "packages/ads/AdService.h"

namespace game {

void MainMenuManager::ShowBannerAd() {
    AdsManager::instance->ShowBanner();
    ads::AdService::Get().LoadRewarded(kAdPlacement);
}

void MainMenuManager::ShowRewardedVideo() {
    // Registered once, however often the button is pressed: one video pays once.
    if (freeCoinsVideo_.Show(kAdPlacement, [this] { rewardComplete(); })) return;
    auto& adService = ads::AdService::Get();
    // Ready, but a video covers the screen: nothing can show now.
    if (adService.IsRewardedVideoAvailable(kAdPlacement)) return;
    adService.LoadRewarded(kAdPlacement);
    ShowNotice(rewardedUnavailable, "HideRewardedUnavailable");
}

void MainMenuManager::rewardComplete() {
    SavedData::AddInt(SavedData::kCoins, kVideoCoins);
    ShowNotice(rewardedComplete, "HideRewardedComplete");
    playerCoins->text = std::to_string(engine::PlayerPrefs::GetInt(SavedData::kCoins));
}

void MainMenuManager::ShowNotice(const engine::Ref<engine::GameObject>& notice, const std::string& hideCall) {
    CancelInvoke(hideCall);
    notice->SetActive(true);
    engine::Ref<engine::GameObject> shown = notice;
    Invoke(hideCall, kNoticeSeconds, [shown] { shown->SetActive(false); });
}

}  // namespace game
