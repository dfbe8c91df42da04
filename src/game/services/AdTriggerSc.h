#pragma once
// An ad each time a panel opens: placed on the panel, it shows the banner or
// an interstitial whenever the panel becomes active, every time, not once.
#include "engine/Component.h"

namespace game {

class AdTriggerSc : public engine::Component {
public:
    // True: the banner; false: the interstitial at placement AdSequence.
    bool ShowBanner = true;
    int AdSequence = 0;

    void OnEnable() override;

    void ShowBannerFun();
    void ShowInterstitial(int index);
};

}  // namespace game
