#pragma once
// The match-end panel's video button: a video watched to its end doubles the
// match's reward through the mission controller. It sits on the button it
// serves and hides it once the reward is doubled.
#include "engine/Component.h"
#include "game/economy/RewardedVideoClaim.h"

namespace game {

class Rewarded_Coins : public engine::Component {
public:
    static constexpr int kVideoPlacement = 0;

    // Wired to the button.
    void showVideo();
    // The video's reward; called only when the video shown for it is watched to its end.
    void GiveCoins();

    bool videoPending() const { return video_.pending(); }

    // Once the panel's other button has doubled the reward, this one has nothing left to offer.
    void Update() override;

private:
    RewardedVideoClaim video_{this, "GiveCoins"};
};

}  // namespace game
