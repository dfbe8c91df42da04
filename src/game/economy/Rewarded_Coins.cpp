#include "game/economy/Rewarded_Coins.h"

#include "engine/GameObject.h"
#include "game/mission/GameManager.h"
#include "game/mission/SoundManager.h"
#include "packages/ads/AdService.h"

namespace game {

void Rewarded_Coins::showVideo() {
    ads::AdService& service = ads::AdService::Get();
    // A second tap while its video plays must not pay twice.
    if (!video_.pending() && !video_.Show(kVideoPlacement, [this] { GiveCoins(); })) {
        // Nothing to show: ask for one and try at once; no reward waits on it.
        service.LoadRewarded(kVideoPlacement);
        service.ShowRewardedVideo(kVideoPlacement);
    }
    if (SoundManager* sound = SoundManager::instance.get()) sound->Btnclick(0);
}

void Rewarded_Coins::GiveCoins() {
    video_.Forget();
    if (GameManager* gm = GameManager::instance.get()) gm->DoubleReward();
    // The reward is doubled once; its button goes with it.
    gameObject()->SetActive(false);
}

void Rewarded_Coins::Update() {
    // Left up, it would play a whole video for a reward already paid.
    if (GameManager* gm = GameManager::instance.get(); gm && gm->doubleRewardPaid()) gameObject()->SetActive(false);
}

}  // namespace game
