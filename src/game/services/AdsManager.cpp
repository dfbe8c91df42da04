#include "game/services/AdsManager.h"

#include "game/state/PlaySelection.h"

namespace game {

engine::Ref<AdsManager> AdsManager::instance;

namespace {
// The ad service is process-wide too: a fresh process has a fresh one.
[[maybe_unused]] const bool registered = (RegisterProcessReset([] {
                                              AdsManager::instance = nullptr;
                                              ads::AdService::Reset();
                                          }),
                                          true);
}  // namespace

void AdsManager::Awake() { instance = this; }

void AdsManager::OnEnable() { bannerView = ads::AdService::Get().CreateBannerView(); }

void AdsManager::ShowBanner() { ads::AdService::Get().ShowBanner(0, bannerView); }

void AdsManager::HideBanner() { ads::AdService::Get().HideBanner(bannerView); }

void AdsManager::ShowIntestitial(int index) { ads::AdService::Get().ShowInterstitial(index); }

}  // namespace game
