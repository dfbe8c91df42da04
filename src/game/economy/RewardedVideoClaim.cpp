/*
 * Ties one reward callback to one rewarded video. Show stores the callback and registers four
 * listeners on the shared ad service; the video's events then lead either to completed, which
 * pays, or to Forget, which drops callback and listeners together. pending_ guards both ends: Show
 * refuses while it is set, and Forget does nothing once it is clear.
 */
#include "game/economy/RewardedVideoClaim.h"

#include <utility>

#include "packages/ads/AdService.h"

namespace game {

RewardedVideoClaim::RewardedVideoClaim(engine::Object* owner, std::string name)
    : owner_(owner), name_(std::move(name)) {}

bool RewardedVideoClaim::Show(int placement, std::function<void()> pay) {
    ads::AdService& service = ads::AdService::Get();
    if (pending_ || !service.IsRewardedVideoAvailable(placement) || service.isShowingFullScreenAd()) return false;
    service.ShowRewardedVideo(placement);
    pending_ = true;
    started_ = false;
    pay_ = std::move(pay);
    // Forget removes these by the same owner and key, so a suffix changed here must change there
    // too.
    service.onRewardedVideoShown.AddListener({owner_, name_ + ".shown"}, [this] { started(); });
    service.onRewardedVideoCompleted.AddListener({owner_, name_}, [this] { completed(); });
    service.onRewardedVideoClosedEarly.AddListener({owner_, name_ + ".closed"}, [this] { Forget(); });
    service.onRewardedVideoFailed.AddListener({owner_, name_ + ".failed"}, [this] { failed(); });
    return true;
}

void RewardedVideoClaim::Forget() {
    if (!pending_) return;
    pending_ = false;
    ads::AdService& service = ads::AdService::Get();
    service.onRewardedVideoShown.RemoveListener({owner_, name_ + ".shown"});
    service.onRewardedVideoCompleted.RemoveListener({owner_, name_});
    service.onRewardedVideoClosedEarly.RemoveListener({owner_, name_ + ".closed"});
    service.onRewardedVideoFailed.RemoveListener({owner_, name_ + ".failed"});
    pay_ = nullptr;
}

void RewardedVideoClaim::started() { started_ = true; }

// Once our video plays, a failure is another screen's show refused behind it.
void RewardedVideoClaim::failed() {
    if (!started_) Forget();
}

void RewardedVideoClaim::completed() {
    // Let go first: the reward may start another video.
    std::function<void()> pay = std::move(pay_);
    // Forget nulls pay_, which is why the callback was moved into a local beforehand.
    Forget();
    if (pay) pay();
}

}  // namespace game
