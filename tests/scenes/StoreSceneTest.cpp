// The store in the built menu: opened from the home panel, its coins video
// watched by taps, and the one store of the run kept across scene loads. The
// shipped ad settings: up 1 s after the start, loads take 2 s, a video 30 s.
#include <gtest/gtest.h>

#include "MainMenuFixture.h"
#include "MenuTap.h"
#include "game/economy/StorePanelManager.h"
#include "game/mission/GameManager.h"
#include "game/state/SavedData.h"
#include "packages/ads/AdService.h"

namespace {

using engine::PlayerPrefs;
using game::SavedData;
using game::StorePanelManager;
using testsupport::MainMenuFixture;
using testsupport::Tap;

constexpr const char* kStoreBtn = "Canvas/MainMenuPanel/StoreBtn";
constexpr const char* kWatchCoins = "Store/StorePanel/CoinsBuyPanel/WatchVideoBtn";

class StoreScene : public MainMenuFixture {
protected:
    StoreScene() { scenes::RegisterMapScenes(); }
    bool VideoReady() { return ads::AdService::Get().IsRewardedVideoAvailable(0); }
    // Home, the store, its coins page (a frame after the tap).
    void ToCoinsPage() {
        Tap(kStoreBtn);
        Tap("Store/StorePanel/CoinsBtn");
        w.Step();
        ASSERT_TRUE(Shown("Store/StorePanel/CoinsBuyPanel"));
    }
    static int Prefs(const char* key) { return PlayerPrefs::GetInt(key); }
};

TEST_F(StoreScene, ACoinsVideoWatchedThroughTheMenuPaysOnceAndLeavesTheBalanceAlone) {
    Returning();
    PlayerPrefs::SetInt(SavedData::kCoins, 40);
    Start();
    ASSERT_TRUE(StepUntil([&] { return VideoReady(); }, 5));
    ToCoinsPage();
    Tap(kWatchCoins);
    Tap(kWatchCoins);  // none ready while it plays: the notice
    EXPECT_TRUE(Shown("Store/VideoUnavailable"));
    Seconds(30);
    EXPECT_EQ(Prefs(SavedData::kCashEarned), 500);
    EXPECT_TRUE(Shown("Store/SuccessCoins"));
    EXPECT_EQ(TextAt("Store/SuccessCoins"), "500 Coins Rewarded");
    Seconds(2);
    EXPECT_FALSE(Shown("Store/SuccessCoins"));
    Seconds(40);
    EXPECT_EQ(Prefs(SavedData::kCashEarned), 500);
    EXPECT_EQ(Prefs(SavedData::kCoins), 40);
    EXPECT_EQ(Errors(), 0) << ErrorLines();
}

TEST_F(StoreScene, TheMenusFreeCoinsAndTheStoresVideoEachPayOnlyForTheirOwnVideo) {
    Returning();
    Start();
    ASSERT_TRUE(StepUntil([&] { return VideoReady(); }, 5));
    Tap("Canvas/MainMenuPanel/FreeCoinsBtn");
    Seconds(30.1);
    ASSERT_EQ(Prefs(SavedData::kCoins), 100);
    ASSERT_TRUE(StepUntil([&] { return VideoReady(); }, 5));
    ToCoinsPage();
    Tap(kWatchCoins);
    Seconds(30.1);
    EXPECT_EQ(Prefs(SavedData::kCashEarned), 500);
    EXPECT_EQ(Prefs(SavedData::kCoins), 100) << "the free coins were paid for their own video only";
}

TEST_F(StoreScene, TheStoreOfTheFirstVisitIsTheOneStoreAfterAMissionAndBack) {
    Returning();
    Start();
    StorePanelManager* first = StorePanelManager::instance.get();
    ASSERT_NE(first, nullptr);
    Tap(kStoreBtn);
    Tap("Store/StorePanel/ShopBtn");
    ASSERT_TRUE(Shown("Store/StorePanel/ShopPanel/Pages/Guns"));

    game::PlaySelection& sel = game::PlaySelection::Get();
    sel.currentGameMode = game::GameMode::LevelBased;
    sel.currentMap = 0;
    sel.currentLevel = 1;
    engine::SceneManager::LoadScene("MapTwo");
    w.Step();
    ASSERT_NE(game::GameManager::instance.get(), nullptr);
    EXPECT_EQ(StorePanelManager::instance.get(), first) << "kept through the mission";
    first->ShowSuccessHealthPopUp();  // its pop-ups serve the mission too
    EXPECT_TRUE(Shown("Store/SuccessHealthReward"));

    Load();
    w.Step();
    EXPECT_EQ(StorePanelManager::instance.get(), first);
    EXPECT_EQ(engine::FindObjectsOfType<StorePanelManager>().size(), 1u);
    EXPECT_TRUE(Shown("Store/StorePanel/ShopPanel")) << "what it showed, it still shows";
    Tap("Store/StorePanel/BackBtn");
    EXPECT_FALSE(Shown("Store/StorePanel"));
    Tap(kStoreBtn);  // the new home panel's button opens the kept store
    EXPECT_TRUE(Shown("Store/StorePanel"));
    EXPECT_FALSE(Shown("Store/StorePanel/ShopPanel"));
    EXPECT_EQ(Errors(), 0) << ErrorLines();
}

}  // namespace
