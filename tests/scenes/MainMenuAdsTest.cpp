// The menu's ads: the banner once the ad service is up, and the coin video.
// The shipped settings: the service is up 1 s after it starts, every load
// takes 2 s, a rewarded video runs 30 s.
#include <gtest/gtest.h>

#include "MainMenuFixture.h"
#include "game/services/AdsManager.h"
#include "packages/ads/AdService.h"

namespace {

using ads::AdKind;
using ads::AdService;
using engine::PlayerPrefs;
using testsupport::MainMenuFixture;

constexpr const char* kCoinsText = "Canvas/MainMenuPanel/CoinsText";
constexpr const char* kComplete = "Canvas/RewardedComplete";
constexpr const char* kUnavailable = "Canvas/RewardedUnavailable";

class MainMenuAds : public MainMenuFixture {
protected:
    void PressFreeCoins() { At<engine::Button>("Canvas/MainMenuPanel/FreeCoinsBtn")->Press(); }
    bool VideoReady() { return AdService::Get().IsRewardedVideoAvailable(0); }
    int BannersShown() {
        int n = 0;
        for (auto& r : AdService::Get().shown()) n += r.kind == AdKind::Banner && r.placement == 0;
        return n;
    }
};

TEST_F(MainMenuAds, BannerComesOnceTheServiceReportsItIsUp) {
    Returning();
    Start();
    EXPECT_FALSE(AdService::Get().isInitialized());
    // Asked for at the start it would be up at 2 s; asked for on initialisation (1 s), at 3 s.
    Seconds(2.5);
    EXPECT_TRUE(AdService::Get().isInitialized());
    EXPECT_EQ(BannersShown(), 0);
    Seconds(0.6);
    EXPECT_EQ(BannersShown(), 1);
    EXPECT_TRUE(AdService::Get().IsBannerShowing(game::AdsManager::instance->bannerView));
    EXPECT_FALSE(AdService::Get().userConsent());
    EXPECT_TRUE(VideoReady()) << "a video was asked for at placement 0";
}

TEST_F(MainMenuAds, EachCompletedCoinVideoPays100) {
    Returning();
    PlayerPrefs::SetInt("Coins", 50);
    Start();
    for (int video = 1; video <= 2; ++video) {
        ASSERT_TRUE(StepUntil([&] { return VideoReady(); }, 5)) << "video " << video;
        PressFreeCoins();
        EXPECT_FALSE(Shown(kUnavailable));
        ASSERT_TRUE(StepUntil([&] { return PlayerPrefs::GetInt("Coins") != 50 + 100 * (video - 1); }, 31));
        EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 50 + 100 * video);
        EXPECT_EQ(TextAt(kCoinsText), std::to_string(50 + 100 * video));
        EXPECT_TRUE(Shown(kComplete));
        Seconds(1.5);
        EXPECT_FALSE(Shown(kComplete));
    }
    Seconds(40);
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 250) << "two videos, 200 coins in all";
}

TEST_F(MainMenuAds, PressingAgainDuringOneVideoDoesNotPayTwice) {
    Returning();
    Start();
    ASSERT_TRUE(StepUntil([&] { return VideoReady(); }, 5));
    PressFreeCoins();
    Seconds(1);
    PressFreeCoins();  // the video is up and none is ready: a new one is asked for
    EXPECT_TRUE(Shown(kUnavailable));
    ASSERT_TRUE(StepUntil([&] { return VideoReady(); }, 5));
    PressFreeCoins();  // ready, but the screen is taken: the service shows nothing
    Seconds(30);
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 100);
}

TEST_F(MainMenuAds, WithoutAVideoTheNoticeShowsForOneAndAHalfSecondsAndOneIsAskedFor) {
    // Every second request is filled: the service's own first load comes back empty.
    AdService::Get().SetFill(ads::Fill::OneIn(2));
    Returning();
    Start();
    Seconds(3.2);
    ASSERT_FALSE(VideoReady());

    PressFreeCoins();
    EXPECT_TRUE(Shown(kUnavailable));
    Seconds(1);
    PressFreeCoins();  // shown again: the hide starts over
    Seconds(1);
    EXPECT_TRUE(Shown(kUnavailable));
    w.Step(29);
    EXPECT_TRUE(Shown(kUnavailable));
    w.Step();
    EXPECT_FALSE(Shown(kUnavailable));
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 0);
    EXPECT_TRUE(VideoReady()) << "the first press asked for a video";
}

}  // namespace
