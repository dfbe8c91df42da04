/*
 * Drives the ads manager against the process-wide ad service and reads the outcome back from the
 * service's list of shown ads and its banner state. The fixture resets, configures and starts the
 * service, then steps the world so ads are loaded before a test creates its manager. Managers live
 * in scenes and come and go with them, while the service keeps its state until the process reset
 * that opens and closes each test.
 */
#include "game/services/AdsManager.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "game/state/PlaySelection.h"

namespace {

using ads::AdKind;
using ads::AdService;
using game::AdsManager;

class AdsManagerTest : public ::testing::Test {
protected:
    AdsManagerTest() {
        game::ResetProcessState();
        ads::AdSettings s;
        s.initializeSeconds = 0;
        s.loadSeconds = 0;
        AdService::Get().Configure(s);
        AdService::Get().Initialize(false);
        w.Step();  // up, and the first interstitials and video loaded
        w.Step();
    }
    ~AdsManagerTest() override { game::ResetProcessState(); }

    engine::World w;
};

TEST_F(AdsManagerTest, ShowsAndHidesTheBannerOfItsOwnView) {
    auto* manager = engine::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
    ASSERT_TRUE(manager->bannerView.valid());
    manager->ShowBanner();
    // The banner is checked after a frame has passed; hiding it below is checked with no step in
    // between.
    w.Step();
    EXPECT_TRUE(AdService::Get().IsBannerShowing(manager->bannerView));
    ASSERT_EQ(AdService::Get().shown().size(), 1u);
    EXPECT_EQ(AdService::Get().shown()[0].kind, AdKind::Banner);
    EXPECT_EQ(AdService::Get().shown()[0].placement, 0);
    manager->HideBanner();
    EXPECT_FALSE(AdService::Get().IsBannerShowing(manager->bannerView));
}

TEST_F(AdsManagerTest, TakesAFreshBannerViewEachTimeItBecomesActiveAndTheOldBannerGoesWithIt) {
    engine::GameObject* obj = engine::GameObject::Create("AdsManager");
    auto* manager = obj->AddComponent<AdsManager>();
    // A copy, because the manager's own field holds a different view after the object is switched
    // off and on.
    ads::BannerView first = manager->bannerView;
    manager->ShowBanner();
    w.Step();
    ASSERT_TRUE(AdService::Get().IsBannerShowing(first));
    obj->SetActive(false);
    EXPECT_FALSE(AdService::Get().isBannerOnScreen()) << "the banner it brought leaves with it";
    obj->SetActive(true);
    EXPECT_NE(manager->bannerView.id, first.id);
    manager->ShowBanner();
    w.Step();
    EXPECT_TRUE(AdService::Get().IsBannerShowing(manager->bannerView));
}

TEST_F(AdsManagerTest, HidesTheBannerOnScreenWhoeverBroughtIt) {
    auto* menu = engine::GameObject::Create("MenuAds")->AddComponent<AdsManager>();
    auto* mission = engine::GameObject::Create("MissionAds")->AddComponent<AdsManager>();
    menu->ShowBanner();
    w.Step();
    // The second manager has its own view and never showed a banner, yet its call removes the one
    // the first manager brought.
    mission->HideBanner();
    EXPECT_FALSE(AdService::Get().isBannerOnScreen());
}

TEST_F(AdsManagerTest, InterstitialGoesToTheGivenPlacement) {
    auto* manager = engine::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
    manager->ShowIntestitial(4);
    ASSERT_EQ(AdService::Get().shown().size(), 1u);
    // No step runs between the call and this check, so the recorded time must equal the world's
    // current unscaled time.
    EXPECT_EQ(AdService::Get().shown()[0], (ads::AdRecord{AdKind::Interstitial, 4, w.unscaledTime()}));
}

TEST_F(AdsManagerTest, TheNewestScenesManagerIsTheInstanceAndTheServiceOutlivesScenes) {
    AdsManager* menu = nullptr;
    // Captured by reference: the pointer is filled in when loading the scene runs this builder.
    w.RegisterScene("MainMenu", [&] { menu = engine::GameObject::Create("AdsManager")->AddComponent<AdsManager>(); });
    w.RegisterScene("MapOne", [] { engine::GameObject::Create("AdsManager")->AddComponent<AdsManager>(); });
    engine::SceneManager::LoadScene("MainMenu");
    EXPECT_EQ(AdsManager::instance.get(), menu);
    // The plain pointer cannot tell that its object is gone, whereas the Ref turns false, so it is
    // what gets tested after the next load.
    engine::Ref<AdsManager> menuRef = menu;
    engine::SceneManager::LoadScene("MapOne");
    ASSERT_TRUE(AdsManager::instance);
    EXPECT_FALSE(menuRef);  // the menu's manager went with its scene; the map's took over
    EXPECT_EQ(AdsManager::instance.get(), engine::FindObjectOfType<AdsManager>());
    EXPECT_TRUE(AdService::Get().isInitialized());
    AdsManager::instance->ShowIntestitial(2);
    EXPECT_EQ(AdService::Get().shown().size(), 1u);
}

TEST_F(AdsManagerTest, AProcessResetForgetsTheManagerAndTheServicesState) {
    engine::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
    AdsManager::instance->ShowIntestitial(0);
    // The world is still alive here, so the cleared instance is the work of the reset and not of
    // the scene going away.
    game::ResetProcessState();
    EXPECT_FALSE(AdsManager::instance);
    EXPECT_FALSE(AdService::Get().isInitialized());
    EXPECT_TRUE(AdService::Get().shown().empty());
}

}  // namespace
