// The store's controller on a small hand-built store: its pages, its video
// rewards and its pop-ups. The ad service is up at once, loads at once, and
// plays a video for 1 s.
#include "game/economy/StorePanelManager.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "game/state/PlaySelection.h"
#include "game/state/SavedData.h"
#include "packages/ads/AdService.h"
#include "packages/tween/InAnimation.h"

namespace {

using engine::GameObject;
using game::SavedData;
using game::StorePanelManager;

// Runs the store's controller against an ad service whose timing and outcomes the tests set, so
// that payments and pop-ups can be checked closely in time. The constructor starts the service,
// then builds a bare hierarchy with its panels switched off and wires it into the controller.
// Tests press the store's buttons by calling its methods, let time pass with Seconds and read the
// saved totals and the panels' own flags. Videos started straight on the service stand for other
// screens, and the store must not be paid for those. Process-wide state is reset before and after
// each test.
ads::AdService& StoreAds() { return ads::AdService::Get(); }
// A key with nothing saved reads 0, which is what the checks for an unpaid reward compare with.
int StorePrefs(const std::string& key) { return engine::PlayerPrefs::GetInt(key); }

class StorePanels : public testing::Test {
protected:
    static constexpr double kVideo = 1;

    StorePanels() {
        game::ResetProcessState();
        ads::AdSettings s;
        s.initializeSeconds = 0;
        s.loadSeconds = 0;
        s.rewardedVideoSeconds = kVideo;
        // The settings go in before Initialize, and the steps after it give the zero-second start
        // and load their frames.
        StoreAds().Configure(s);
        StoreAds().Initialize(false);
        w.Step(2);  // up, with a video loaded

        GameObject* root = GameObject::Create("Store");
        store = root->AddComponent<StorePanelManager>();
        GameObject* main = GameObject::Create("StorePanel", root);
        main->SetActive(false);
        store->mainPanel = main;
        store->coinsBuyPanel = Off("CoinsBuyPanel", main);
        store->diamondsBuyPanel = Off("DiamondsBuyPanel", main);
        store->shopPanel = Off("ShopPanel", main);
        store->successCoins = Off("SuccessCoins", root);
        store->successDiamonds = Off("SuccessDiamonds", root);
        store->successDoubleReward = Off("SuccessDoubleReward", root);
        store->successHealthReward = Off("SuccessHealthReward", root);
        GameObject* unavailable = Off("VideoUnavailable", root);
        auto* in = unavailable->AddComponent<tween::InAnimation>();
        // Not played on enabling, so playing() later proves that the store started it. Ignoring
        // the time scale lets it run while the game is paused.
        in->playOnEnable = false;
        in->ignoreTimeScale = true;
        store->videoUnavailable = unavailable;
        w.Step();  // its start
    }
    ~StorePanels() override {
        // The test without a ready video ends with time stopped, which must not reach the next
        // test.
        engine::Time::SetTimeScale(1);
        game::ResetProcessState();
    }

    static GameObject* Off(const char* name, GameObject* parent) {
        GameObject* g = GameObject::Create(name, parent);
        g->SetActive(false);
        return g;
    }
    // Reads the object's own flag, so a page can count as up while the main panel above it is
    // closed.
    static bool Up(const engine::Ref<GameObject>& g) { return g->activeSelf(); }
    // The added half rounds to the nearest frame, so a product that falls just short of a whole
    // number does not lose one.
    void Seconds(double s) { w.Step(int(s * w.framesPerSecond() + 0.5)); }
    // A video ready again while the one on screen still plays.
    void AnotherVideoReady() {
        // With no second video loaded, another tap could be refused for lack of a video and not
        // because the screen is taken. The assertion below ends this helper, not the test that
        // calls it.
        StoreAds().LoadRewarded(0);
        w.Step();
        ASSERT_TRUE(StoreAds().IsRewardedVideoAvailable(0));
    }

    engine::World w;
    StorePanelManager* store = nullptr;
};

// ---------------------------------------------------------------- video rewards

struct StoreVideoCase {
    const char* name;
    bool coins;  // else diamonds
    // The earned total that the reward is added to, kept apart from the spendable coins.
    const char* key;
    int amount;
};

class StoreVideo : public StorePanels, public testing::WithParamInterface<StoreVideoCase> {
protected:
    void Watch(const StoreVideoCase& c) {
        if (c.coins) store->ShowRewardedVideoCoins();
        else store->ShowRewardedVideoDiamonds();
    }
    bool PopUpShown(const StoreVideoCase& c) const { return Up(c.coins ? store->successCoins : store->successDiamonds); }
};

// Starting from 7 shows that the reward is added and not written over: 507 for coins, 57 for
// diamonds. The second tap must not pay again. The later video is shown directly on the service
// once the store's own has been paid, so the store must have stopped listening by then.
TEST_P(StoreVideo, AWatchedVideoPaysOnceWithItsPopUpForTwoSeconds) {
    const StoreVideoCase c = GetParam();
    engine::PlayerPrefs::SetInt(c.key, 7);
    Watch(c);
    w.Step();
    AnotherVideoReady();
    Watch(c);  // a second tap while its video plays
    Seconds(kVideo);
    EXPECT_EQ(StorePrefs(c.key), 7 + c.amount);
    EXPECT_EQ(StorePrefs(SavedData::kCoins), 0) << "the spendable balance is another thing";
    EXPECT_TRUE(PopUpShown(c));
    Seconds(StorePanelManager::kPopUpSeconds);
    EXPECT_FALSE(PopUpShown(c));

    // A video shown later by another screen pays nothing here.
    StoreAds().ShowRewardedVideo(0);
    Seconds(kVideo + 0.1);
    EXPECT_EQ(StorePrefs(c.key), 7 + c.amount);
    EXPECT_FALSE(PopUpShown(c));
}

// Closing early must also drop the waiting reward, or the completed video from elsewhere would pay
// it. The total is therefore checked again after that one, before the button is tried anew.
TEST_P(StoreVideo, AVideoClosedEarlyPaysNothingThenOrWithALaterVideo) {
    const StoreVideoCase c = GetParam();
    StoreAds().SetRewardedOutcome(ads::RewardedOutcome::ClosedEarly);
    Watch(c);
    Seconds(kVideo);
    EXPECT_EQ(StorePrefs(c.key), 0);

    StoreAds().SetRewardedOutcome(ads::RewardedOutcome::Completed);
    w.Step();
    ASSERT_TRUE(StoreAds().IsRewardedVideoAvailable(0));
    StoreAds().ShowRewardedVideo(0);  // the next completed video, started elsewhere
    Seconds(kVideo + 0.1);
    EXPECT_EQ(StorePrefs(c.key), 0);
    EXPECT_FALSE(PopUpShown(c));

    Watch(c);  // the button still works
    Seconds(kVideo + 0.1);
    EXPECT_EQ(StorePrefs(c.key), c.amount);
}

TEST_P(StoreVideo, NoVideoReadyShowsTheNoticeForTwoSecondsOfRealTimeAndPaysNothing) {
    const StoreVideoCase c = GetParam();
    // Fill is stopped before the loaded video is used up; in the other order a new one could load
    // in its place.
    StoreAds().SetFill(ads::Fill::Never());
    StoreAds().ShowRewardedVideo(0);  // uses up the loaded one; none comes after it
    Seconds(kVideo + 0.1);
    ASSERT_FALSE(StoreAds().IsRewardedVideoAvailable(0));
    // Kept to prove that the refused tap does not lead to a video later on.
    const size_t shown = StoreAds().shown().size();

    engine::Time::SetTimeScale(0);
    Watch(c);
    EXPECT_TRUE(Up(store->videoUnavailable));
    EXPECT_TRUE(store->videoUnavailable->GetComponent<tween::InAnimation>()->playing());
    // At 60 frames a second this is 119 frames, with the notice still up. The next one makes 120
    // and hides it, all with the time scale at 0.
    w.Step(int(StorePanelManager::kPopUpSeconds * w.framesPerSecond()) - 1);
    EXPECT_TRUE(Up(store->videoUnavailable));
    w.Step();
    EXPECT_FALSE(Up(store->videoUnavailable));
    Seconds(kVideo + 1);
    EXPECT_EQ(StorePrefs(c.key), 0);
    EXPECT_EQ(StoreAds().shown().size(), shown);
}

// The name becomes part of the test's name, so the three tests above run once for each currency.
INSTANTIATE_TEST_SUITE_P(
    Store, StoreVideo,
    testing::Values(StoreVideoCase{"Coins", true, SavedData::kCashEarned, 500},
                    StoreVideoCase{"Diamonds", false, SavedData::kDiamondsEarned, 50}),
    [](const testing::TestParamInfo<StoreVideoCase>& i) { return std::string(i.param.name); });

TEST_F(StorePanels, OneCompletedVideoPaysOnlyTheHandlerOfTheVideoShown) {
    store->ShowRewardedVideoCoins();
    w.Step();
    AnotherVideoReady();
    // The refused request must leave nothing pending, or the end of the coins video would pay the
    // diamonds too.
    store->ShowRewardedVideoDiamonds();  // while the coins video plays: the screen is taken
    EXPECT_FALSE(store->diamondsVideoPending());
    Seconds(kVideo);
    EXPECT_EQ(StorePrefs(SavedData::kCashEarned), 500);
    EXPECT_EQ(StorePrefs(SavedData::kDiamondsEarned), 0);
    EXPECT_TRUE(Up(store->successCoins));
    EXPECT_FALSE(Up(store->successDiamonds));

    store->ShowRewardedVideoDiamonds();  // its own video pays it
    Seconds(kVideo + 0.1);
    EXPECT_EQ(StorePrefs(SavedData::kCashEarned), 500);
    EXPECT_EQ(StorePrefs(SavedData::kDiamondsEarned), 50);
}

TEST_F(StorePanels, AnotherScreensRefusedVideoDoesNotDropTheVideoThatPlays) {
    store->ShowRewardedVideoCoins();
    w.Step();
    // The failure reported here belongs to another caller, so the store must keep its claim on the
    // video still playing.
    StoreAds().ShowRewardedVideo(0);  // refused behind ours: the service reports a failure
    Seconds(kVideo);
    EXPECT_EQ(StorePrefs(SavedData::kCashEarned), 500);
}

// ---------------------------------------------------------------- pages

struct StorePageCase {
    // 0 picks the coins page, while 1, 5 and -1 lead to the diamonds page, so an odd or negative
    // number is not refused.
    int panelNo;
    bool coins;  // else the diamonds page
};

class StorePage : public StorePanels, public testing::WithParamInterface<StorePageCase> {};

// Both pages are checked before the step because the call itself opens nothing yet.
// ShopButtonMainMenu comes first to put up a page that must stay open.
TEST_P(StorePage, InsufficientCoinsOpensItsPageOneFrameLaterOverWhatShows) {
    const StorePageCase c = GetParam();
    store->ShopButtonMainMenu();
    store->insufficientCoins(c.panelNo);
    EXPECT_FALSE(Up(store->coinsBuyPanel));
    EXPECT_FALSE(Up(store->diamondsBuyPanel));
    w.Step();
    EXPECT_TRUE(Up(store->mainPanel));
    EXPECT_EQ(Up(store->coinsBuyPanel), c.coins);
    EXPECT_EQ(Up(store->diamondsBuyPanel), !c.coins);
    EXPECT_TRUE(Up(store->shopPanel)) << "the page already showing stays";
}

INSTANTIATE_TEST_SUITE_P(Store, StorePage,
                         testing::Values(StorePageCase{0, true}, StorePageCase{1, false}, StorePageCase{5, false},
                                         StorePageCase{-1, false}),
                         [](const testing::TestParamInfo<StorePageCase>& i) {
                             // Test names may not hold a minus sign, so -1 becomes PanelMinus1.
                             return "Panel" + std::string(i.param.panelNo < 0 ? "Minus" : "") +
                                    std::to_string(i.param.panelNo < 0 ? -i.param.panelNo : i.param.panelNo);
                         });

// The pop-up hangs under the store's root and not under the main panel, so closing the pages
// leaves it up. Its 2 s run on: 1 s before Back and 1 s after.
TEST_F(StorePanels, BackClosesTheStoreButNotAPopUpStillCounting) {
    store->ShopButtonMainMenu();
    store->insufficientCoins(0);
    w.Step();
    store->SuccessDoubleReward();
    Seconds(1);
    store->Back();
    EXPECT_FALSE(Up(store->mainPanel));
    EXPECT_FALSE(Up(store->shopPanel));
    EXPECT_FALSE(Up(store->coinsBuyPanel));
    EXPECT_TRUE(Up(store->successDoubleReward));
    Seconds(1);
    EXPECT_FALSE(Up(store->successDoubleReward));
}

// ShowShop itself opens no page. The shop page shows the second time because its own flag outlived
// the closing of its parent, while Later clears that flag, so the third opening is bare.
TEST_F(StorePanels, ShowShopOpensTheRootWithOnlyThePageLeftOpen) {
    store->ShowShop();
    EXPECT_TRUE(Up(store->mainPanel));
    EXPECT_FALSE(Up(store->shopPanel));
    store->ShopButtonMainMenu();
    store->mainPanel->SetActive(false);  // closed some other way: the page stays set
    store->ShowShop();
    EXPECT_TRUE(Up(store->shopPanel));
    store->Later();
    store->ShowShop();
    EXPECT_TRUE(Up(store->mainPanel));
    EXPECT_FALSE(Up(store->shopPanel));
}

// ---------------------------------------------------------------- pop-ups

TEST_F(StorePanels, APopUpCalledAgainWithinTwoSecondsGoesTwoSecondsAfterTheFirstCallAndStaysHidden) {
    // The first call's clock rules. The second call at 1 s does not restart it: the pop-up is up
    // at 1.9 s, gone at 2 s, and still gone at 3.5 s, past the time when a clock of the second
    // call would have ended.
    store->SuccessDoubleReward();
    Seconds(1);
    store->SuccessDoubleReward();
    Seconds(0.9);
    EXPECT_TRUE(Up(store->successDoubleReward));
    Seconds(0.1);
    EXPECT_FALSE(Up(store->successDoubleReward));
    Seconds(1.5);
    EXPECT_FALSE(Up(store->successDoubleReward));
}

TEST_F(StorePanels, TheHealthPopUpResumesTimeWhenItEndsEvenIfTheGamePausedMeanwhile) {
    store->ShowSuccessHealthPopUp();
    EXPECT_TRUE(Up(store->successHealthReward));
    Seconds(1);
    // The pop-up counts real time, so stopping the game at 1 s does not hold it. At 1.9 s time is
    // still stopped; at 2 s the pop-up goes and the scale is back at 1, whoever had paused.
    engine::Time::SetTimeScale(0);
    Seconds(0.9);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    Seconds(0.1);
    EXPECT_FALSE(Up(store->successHealthReward));
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

// ---------------------------------------------------------------- its banner

TEST_F(StorePanels, ItsOwnBannerViewShowsAndHidesTheBanner) {
    ASSERT_TRUE(store->bannerView.valid());
    store->ShowBanner();
    w.Step();
    EXPECT_TRUE(StoreAds().IsBannerShowing(store->bannerView));
    ASSERT_FALSE(StoreAds().shown().empty());
    // The record's own time is copied into the expected value, so the kind and the 0 are what is
    // really compared.
    EXPECT_EQ(StoreAds().shown().back(), (ads::AdRecord{ads::AdKind::Banner, 0, StoreAds().shown().back().time}));
    store->HideBanner();
    EXPECT_FALSE(StoreAds().isBannerOnScreen());
}

// ---------------------------------------------------------------- one per run

TEST_F(StorePanels, TheFirstStoreIsKeptAcrossLoadsAndALaterOneRemovesItself) {
    EXPECT_EQ(StorePanelManager::instance.get(), store);
    EXPECT_TRUE(store->gameObject()->persistent());
    // The later store gives way by removing its component and not its object, which shows after a
    // step. It must also leave that object non-persistent, or one would stay behind with each
    // load.
    GameObject* second = GameObject::Create("SecondStore");
    second->AddComponent<StorePanelManager>();
    w.Step();
    EXPECT_EQ(StorePanelManager::instance.get(), store);
    EXPECT_EQ(second->GetComponent<StorePanelManager>(), nullptr);
    EXPECT_FALSE(second->persistent()) << "nothing of it piles up across loads";
}

}  // namespace
