#pragma once
// The store and its rewards: the store's root panel with its coins, diamonds
// and shop pages, the coins and diamonds paid for watched videos, and the short
// confirmations. One lives for the whole run: the first one keeps itself and
// its panels across scene loads, so the confirmations it shows outlast the
// screen that asked for them.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "game/economy/RewardedVideoClaim.h"
#include "packages/ads/AdService.h"

namespace game {

class StorePanelManager : public engine::Component {
public:
    // The live controller: the first to wake; a later one removes itself.
    static engine::Ref<StorePanelManager> instance;

    static constexpr int kVideoPlacement = 0;
    static constexpr int kCoinsPerVideo = 500;
    static constexpr int kDiamondsPerVideo = 50;
    static constexpr double kPopUpSeconds = 2;  // real time

    // Set by the scene.
    engine::Ref<engine::GameObject> mainPanel;
    engine::Ref<engine::GameObject> coinsBuyPanel, diamondsBuyPanel, shopPanel;
    engine::Ref<engine::GameObject> successCoins, successDiamonds, successDoubleReward, successHealthReward;
    // Carries the in-animation it plays each time it is shown.
    engine::Ref<engine::GameObject> videoUnavailable;

    ads::BannerView bannerView;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ShowMainPanel();
    void ShowShop();
    void ShopButtonMainMenu();
    // 0 the coins page, anything else the diamonds page; shown from the next frame.
    void insufficientCoins(int panelNo);
    void Back();
    void Later();
    void DeactivateAllPanels();
    void LoadRewardedVideo();
    void ShowBanner();
    void HideBanner();
    void ShowRewardedVideoCoins();
    void ShowRewardedVideoDiamonds();
    void SuccessDoubleReward();
    void ShowSuccessHealthPopUp();

    // The videos' rewards; called only when the video shown for them is watched to its end.
    void onSuccessRewardedVideoCoins();
    void onSuccessRewardedVideoDiamonds();

    engine::Routine showCoinsAndDiamondsPanel(int num);
    engine::Routine RewardedVideoUnavailable();
    engine::Routine SuccessCoinsPopup();
    engine::Routine SuccessDiamondssPopup();
    engine::Routine successDoubleRewardPopUp();
    engine::Routine SuccessHealthReward();

    // A video for coins or diamonds is awaited.
    bool coinsVideoPending() const { return coinsVideo_.pending(); }
    bool diamondsVideoPending() const { return diamondsVideo_.pending(); }

private:
    enum class PopUpEnd { Hide, HideAndResumeTime };
    engine::Routine popUp(engine::Ref<engine::GameObject> object, bool animate, PopUpEnd end);

    RewardedVideoClaim coinsVideo_{this, "onSuccessRewardedVideoCoins"};
    RewardedVideoClaim diamondsVideo_{this, "onSuccessRewardedVideoDiamonds"};
    bool live_ = false;  // this one is the instance (not a removed second one)
};

}  // namespace game
