// The screen holds one banner, whichever view asked for it: hiding through any
// view takes it down, a view's owner leaving takes down only what it brought,
// and a request still on its way when its owner leaves arrives all the same.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Engine.h"
#include "packages/ads/AdService.h"

namespace {

using ads::AdService;

class BannerScreenTest : public ::testing::Test {
protected:
    BannerScreenTest() {
        AdService::Reset();
        ads::AdSettings s;
        s.initializeSeconds = 0.5;
        s.loadSeconds = 1;
        ads().Configure(s);
        ads().Initialize(false);
        Run(0.5);
        ads().onBannerShown.AddListener("count", [this] { ++shownEvents; });
        menu = ads().CreateBannerView();
        map = ads().CreateBannerView();
    }
    ~BannerScreenTest() override { AdService::Reset(); }

    static AdService& ads() { return AdService::Get(); }
    void Run(double seconds) { w.Step(int(std::lround(seconds * w.framesPerSecond()))); }

    engine::World w;
    int shownEvents = 0;
    ads::BannerView menu, map;
};

TEST_F(BannerScreenTest, HidingThroughAnyViewTakesDownTheOneBannerOnScreen) {
    ads().ShowBanner(0, menu);
    Run(1);
    ASSERT_TRUE(ads().IsBannerShowing(menu));
    EXPECT_FALSE(ads().IsBannerShowing(map)) << "the banner came through the menu's view";

    ads().HideBanner(map);
    EXPECT_FALSE(ads().isBannerOnScreen());
    EXPECT_FALSE(ads().IsBannerShowing(menu));
}

TEST_F(BannerScreenTest, ANewBannerTakesTheScreenFromTheOldOne) {
    ads().ShowBanner(0, menu);
    Run(1);
    ads().ShowBanner(0, map);
    Run(1);
    EXPECT_TRUE(ads().IsBannerShowing(map));
    EXPECT_FALSE(ads().IsBannerShowing(menu));
    EXPECT_EQ(shownEvents, 2);
}

TEST_F(BannerScreenTest, ReleasingAViewTakesDownOnlyTheBannerItBrought) {
    ads().ShowBanner(0, menu);
    Run(1);
    ads().ReleaseBannerView(map);
    EXPECT_TRUE(ads().IsBannerShowing(menu)) << "another view's banner stays";
    ads().ReleaseBannerView(menu);
    EXPECT_FALSE(ads().isBannerOnScreen());
}

TEST_F(BannerScreenTest, ARequestOnItsWayWhenItsViewIsReleasedStillArrives) {
    ads().ShowBanner(0, menu);
    Run(0.5);
    ads().ReleaseBannerView(menu);
    Run(0.5);
    EXPECT_TRUE(ads().isBannerOnScreen());
    EXPECT_EQ(shownEvents, 1) << "so the scene then on screen hears of it";
    // Hiding through the view that asked drops its request; through another, not.
    ads().HideBanner(map);
    ads().ShowBanner(0, menu);
    ads().HideBanner(map);
    Run(1);
    EXPECT_TRUE(ads().IsBannerShowing(menu));
    ads().ShowBanner(0, menu);
    ads().HideBanner(menu);
    Run(1);
    EXPECT_FALSE(ads().isBannerOnScreen());
}

}  // namespace
