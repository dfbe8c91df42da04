#include "game/services/AdsManager.h"

namespace game {

engine::Ref<AdsManager> AdsManager::instance;

void AdsManager::Awake() { instance = this; }

void AdsManager::OnEnable() { bannerView = ads::AdService::Get().CreateBannerView(); }

// Leaving the menu must not leave its banner up through the mission.
void AdsManager::OnDisable() { ads::AdService::Get().ReleaseBannerView(bannerView); }

void AdsManager::ShowBanner() { ads::AdService::Get().ShowBanner(0, bannerView); }

void AdsManager::HideBanner() { ads::AdService::Get().HideBanner(bannerView); }

void AdsManager::ShowIntestitial(int index) { ads::AdService::Get().ShowInterstitial(index); }

}  // namespace game
