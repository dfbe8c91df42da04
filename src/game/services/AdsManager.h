#pragma once
// The scene's door to the ad service: every scene that places ads holds one.
// Each time it becomes active it takes a fresh banner view for its requests.
// The screen holds one banner whichever view brought it, so hiding through
// this manager takes down the banner a player sees, even one the previous
// scene asked for that arrived late; and when the manager goes (its scene is
// left), the banner it brought goes with it.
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
    void OnDisable() override;

    // Banner at placement 0 through this manager's view.
    void ShowBanner();
    // Takes down the banner on screen.
    void HideBanner();
    void ShowIntestitial(int index);
};

}  // namespace game
