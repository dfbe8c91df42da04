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
    auto& adService = ads::AdService::Get();
    if (adService.IsRewardedVideoAvailable(kAdPlacement)) {
        adService.ShowRewardedVideo(kAdPlacement);
        // Attached once, however often the button is pressed: one video pays once.
        adService.onRewardedVideoCompleted.RemoveListener({this, "rewardComplete"});
        adService.onRewardedVideoCompleted.AddListener({this, "rewardComplete"}, [this] { rewardComplete(); });
        return;
    }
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
