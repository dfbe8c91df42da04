#pragma once
// The scene's door to the ad service: every scene that places ads holds one.
// Each time it becomes active it takes a fresh banner view, so a banner shown
// or hidden through it always lands in the current scene's view.
#include "engine/Component.h"
#include "engine/Object.h"
#include "packages/ads/AdService.h"

namespace game {

class AdsManager : public engine::Component {
public:
    // The newest scene's manager; never cleared, replaced by the next one.
    static engine::Ref<AdsManager> instance;

    ads::BannerView bannerView;

    void Awake() override;
    void OnEnable() override;

    // Banner at placement 0 in this manager's view.
    void ShowBanner();
    void HideBanner();
    void ShowIntestitial(int index);
};

}  // namespace game
