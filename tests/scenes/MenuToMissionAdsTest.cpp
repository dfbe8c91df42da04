// The one banner on screen between the menu and a mission: the menu's banner
// goes with the menu, one it asked for that lands after the map scene has
// loaded is the first banner the mission hides, and a second one stays.
// Shipped settings: the service is up 1 s after the menu starts, a banner
// takes 2 s to arrive, so the menu's banner is on screen at 3 s.
#include <gtest/gtest.h>

#include "MainMenuFixture.h"
#include "game/services/AdsManager.h"
#include "game/state/PlaySelection.h"
#include "packages/ads/AdService.h"

namespace {

using ads::AdService;
using testsupport::MainMenuFixture;

class MenuToMissionAds : public MainMenuFixture {
protected:
    MenuToMissionAds() { scenes::RegisterMapScenes(); }

    // Campaign level 2 on map 0, loaded as the menu's Play loads it.
    void LoadMission() {
        auto& sel = game::PlaySelection::Get();
        sel.currentGameMode = game::GameMode::LevelBased;
        sel.currentMap = 0;
        sel.currentLevel = 2;
        sel.sniperOn = false;
        engine::SceneManager::LoadScene("MapTwo");
    }
    static bool OnScreen() { return AdService::Get().isBannerOnScreen(); }
    static int BannersShown() {
        int n = 0;
        for (const auto& r : AdService::Get().shown()) n += r.kind == ads::AdKind::Banner;
        return n;
    }
};

TEST_F(MenuToMissionAds, LeavingTheMenuTakesItsBannerDown) {
    Returning();
    Start();
    ASSERT_TRUE(StepUntil(OnScreen, 4));
    LoadMission();
    EXPECT_FALSE(OnScreen()) << "the menu's banner stays behind with the menu";
    Seconds(5);
    EXPECT_FALSE(OnScreen());
    EXPECT_EQ(Errors(), 0) << ErrorLines();
}

TEST_F(MenuToMissionAds, TheMenusLateBannerIsTheFirstBannerTheMissionHidesAndASecondOneStays) {
    Returning();
    Start();
    ASSERT_TRUE(StepUntil([] { return AdService::Get().isInitialized(); }, 2));
    Seconds(0.5);  // the menu's banner is on its way
    ASSERT_EQ(BannersShown(), 0);
    LoadMission();
    ASSERT_TRUE(StepUntil([] { return BannersShown() == 1; }, 3)) << "it still lands, in the mission";
    EXPECT_FALSE(OnScreen()) << "hidden at once by the mission's first-banner rule";
    EXPECT_EQ(AdService::Get().onBannerShown.listenerCount(), 0u) << "the rule has done its work";

    game::AdsManager::instance->ShowBanner();
    ASSERT_TRUE(StepUntil([] { return BannersShown() == 2; }, 3));
    EXPECT_TRUE(OnScreen()) << "the mission's second banner stays";
    EXPECT_TRUE(AdService::Get().IsBannerShowing(game::AdsManager::instance->bannerView));
    EXPECT_EQ(Errors(), 0) << ErrorLines();
}

}  // namespace
