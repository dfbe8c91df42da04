// The win panel's video button in the built map scene: a video watched to its
// end doubles the match's reward, once, whichever of the panel's two video
// buttons asked for it. The shipped ad settings: a video runs 30 s.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "game/economy/Rewarded_Coins.h"
#include "game/mission/GameManager.h"
#include "game/mission/SoundManager.h"
#include "game/state/SavedData.h"
#include "scenes/MapSceneFixture.h"
#include "scenes/MenuTap.h"

namespace {

using game::GameManager;
using game::SavedData;
using testsupport::Tap;

constexpr const char* kVideoButton = "Canvas/GameWinPanel/RewardedCoins";
constexpr const char* kDoubleButton = "Canvas/GameWinPanel/DoubleReward";
constexpr float kVideo = 30;
constexpr int kReward = 2350;  // three kills and a headshot

class RewardedCoins : public maptest::MapSceneTest {
protected:
    // Level 1 of the campaign won with three kills and a headshot, the win panel up.
    GameManager* Won() {
        engine::PlayerPrefs::SetInt(SavedData::kIsTutorialDone, 1);
        engine::PlayerPrefs::SetInt(SavedData::kFirstReward, 1);
        engine::PlayerPrefs::SetInt(SavedData::kCoins, 100);
        engine::PlayerPrefs::SetInt("sound", 1);
        GameManager* g = Mission(game::GameMode::LevelBased, 0, 1);
        EXPECT_NE(g, nullptr);
        ads::AdService::Get().Initialize(false);
        Run(3.5f);  // up, with a video loaded
        g->AddHeadShots();
        g->objectiveCount = g->LevelEnemies() - 1;
        g->levelBasedKills = 2;
        g->UpdateObjective();
        Run(6.1f);  // the reward panel, the claim, the win panel
        EXPECT_TRUE(Active("Canvas/GameWinPanel"));
        EXPECT_EQ(Coins(), 100 + kReward);
        return g;
    }
    void Run(float seconds) { w.Step(Frames(seconds)); }
    static int Coins() { return engine::PlayerPrefs::GetInt(SavedData::kCoins); }
    // A video started by another screen, once one is ready, played to its end,
    // and the next one loaded.
    void AnotherVideo() {
        Run(3);
        ASSERT_TRUE(ads::AdService::Get().IsRewardedVideoAvailable(0));
        ads::AdService::Get().ShowRewardedVideo(0);
        Run(kVideo + 3);
    }
};

TEST_F(RewardedCoins, AWatchedVideoDoublesTheRewardOnceAndTheButtonGoes) {
    Won();
    Tap(kVideoButton);
    EXPECT_TRUE(game::SoundManager::instance->BtnClickSource->isPlaying()) << "the button's click";
    Tap(kVideoButton);  // while its video is on its way
    Run(1);
    EXPECT_EQ(Coins(), 100 + kReward) << "nothing for a video that has only started";
    Run(kVideo);
    EXPECT_EQ(Coins(), 100 + 2 * kReward);
    EXPECT_FALSE(Active(kVideoButton));
    EXPECT_FALSE(Active(kDoubleButton));
    EXPECT_TRUE(Active("Canvas/GameWinPanel/DoubleRewardSuccess"));
    AnotherVideo();
    EXPECT_EQ(Coins(), 100 + 2 * kReward);
    EXPECT_TRUE(Errors().empty()) << testing::PrintToString(Errors());
}

TEST_F(RewardedCoins, AVideoClosedEarlyPaysNothingThenOrWithALaterVideo) {
    Won();
    ads::AdService::Get().SetRewardedOutcome(ads::RewardedOutcome::ClosedEarly);
    Tap(kVideoButton);
    Run(kVideo);
    EXPECT_EQ(Coins(), 100 + kReward);
    ads::AdService::Get().SetRewardedOutcome(ads::RewardedOutcome::Completed);
    AnotherVideo();
    EXPECT_EQ(Coins(), 100 + kReward);
    ASSERT_TRUE(Active(kVideoButton)) << "the player may try again";
    Tap(kVideoButton);
    Run(kVideo + 1);
    EXPECT_EQ(Coins(), 100 + 2 * kReward);
}

TEST_F(RewardedCoins, TheRewardDoublesOnceWhicheverButtonPaidFirst) {
    Won();
    Tap(kDoubleButton);
    Run(kVideo + 1);
    ASSERT_EQ(Coins(), 100 + 2 * kReward);
    Run(3);
    // Its button goes too: a video through it could pay nothing more.
    EXPECT_FALSE(Active(kVideoButton));
    Find(kVideoButton)->GetComponent<game::Rewarded_Coins>()->GiveCoins();
    EXPECT_EQ(Coins(), 100 + 2 * kReward);
    EXPECT_EQ(Find("Canvas/GameWinPanel/LevelReward")->GetComponent<engine::Text>()->text, "4700");
}

TEST_F(RewardedCoins, WithoutAVideoItAsksForOneAndPaysNothing) {
    Won();
    ads::AdService& service = ads::AdService::Get();
    service.SetFill(ads::Fill::Never());
    service.ShowRewardedVideo(0);  // uses up the loaded one; none comes after it
    Run(kVideo + 3);
    ASSERT_FALSE(service.IsRewardedVideoAvailable(0));
    const size_t shown = service.shown().size();
    Tap(kVideoButton);
    service.SetFill(ads::Fill::Always());  // the load it asked for is answered
    Run(3);
    EXPECT_TRUE(service.IsRewardedVideoAvailable(0));
    EXPECT_EQ(service.shown().size(), shown) << "nothing was ready to show";
    AnotherVideo();
    EXPECT_EQ(Coins(), 100 + kReward);
}

}  // namespace
