// A mission's end in the built map scene: the win with its reward panel and
// pay-out, the loss, the double reward, the pause and the exits through the
// loading screen.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "game/frontend/LevelSelection.h"
#include "game/frontend/MainMenuManager.h"
#include "game/mission/LevelController.h"
#include "game/state/SavedData.h"
#include "scenes/MapSceneFixture.h"
#include "scenes/MenuTap.h"

namespace {

using game::GameManager;
using game::GameMode;
using game::SavedData;
using testsupport::Tap;

// A key that was never written reads as 0, so the tests expect 0 for "not given", "not unlocked"
// and "no coins yet" without setting it first.
int MissionEndPrefs(const std::string& key) { return engine::PlayerPrefs::GetInt(key); }

// Drives a whole mission end by stepping the world. A test calls Up for the scene, LastKill or
// Death for the end and ToWinPanel for the waits, then reads the result from panel texts, saved
// prefs, shown ads and sent analytics.
class MissionEnd : public maptest::MapSceneTest {
protected:
    // The Home exits load MainMenu, so that scene has to be registered before a test can follow an
    // exit there.
    MissionEnd() { scenes::RegisterMainMenuScene(); }

    // The scene of that mission, its objective window still up: nothing shoots
    // the player while a test plays the end out. The ad service is up with its
    // videos and interstitials loaded.
    GameManager* Up(GameMode mode, int map, int level) {
        // Set on every call because some tests wipe all prefs between their cases. It has to be in
        // place before the scene is built by the next line.
        engine::PlayerPrefs::SetInt(SavedData::kIsTutorialDone, 1);
        GameManager* g = Mission(mode, map, level);
        // EXPECT and not ASSERT: gtest's fatal asserts return without a value, so they do not
        // compile in a function that returns a pointer.
        EXPECT_NE(g, nullptr);
        ads::AdService::Get().Initialize(false);
        // Initialize only starts the service. Its start-up and the loading of the ads take stepped
        // time, so a test that taps an ad button needs these 3.5 s behind it.
        Run(3.5f);
        return g;
    }
    void Run(float seconds) { w.Step(Frames(seconds)); }
    // Checks before each step, so a condition that already holds costs no frame and the world
    // stays on the exact frame where it first came true.
    bool StepUntil(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < Frames(seconds); ++i) {
            if (done()) return true;
            w.Step();
        }
        // The loop ends on a step, so the state after the last frame still needs its own check.
        return done();
    }

    // The kill that completes the objective, `kills` in all, as the bot glue reports it.
    static void LastKill(GameManager* g, int kills) {
        // The objective and the kill count are separate: UpdateObjective raises both by one. With
        // kills = 4 the level's objective is complete however many enemies it has, while the panel
        // shows 4 and the pay-out counts 4.
        g->objectiveCount = g->LevelEnemies() - 1;
        g->levelBasedKills = kills - 1;
        g->UpdateObjective();
    }
    // From the last kill to the win panel: 2 s, 3 s of real time, 1 s.
    void ToWinPanel() { Run(6.1f); }

    static std::string TextAt(const std::string& path) { return Find(path)->GetComponent<engine::Text>()->text; }

    // Placements in the order the ads were shown. Tests compare the whole list, so an extra
    // interstitial fails them as much as a wrong one.
    static std::vector<int> Interstitials() {
        std::vector<int> out;
        for (const ads::AdRecord& r : ads::AdService::Get().shown())
            if (r.kind == ads::AdKind::Interstitial) out.push_back(r.placement);
        return out;
    }
    static std::vector<std::string> Progressions() {
        std::vector<std::string> out;
        const auto& a = analytics::AnalyticsService::Get();
        // Events may already be sent or still be held back, so both lists are read. Held ones go
        // last, which makes back() the latest held event if there is one, else the latest sent.
        for (const auto* list : {&a.sent(), &a.held()})
            for (const analytics::AnalyticsEvent& e : *list) out.push_back(e.text);
        return out;
    }
    // Follows an exit to the scene it loads; "" when none is loaded.
    std::string LoadedBy(const std::string& button) {
        // A refused tap fails the test but returns only from Tap, so the wait below still runs and
        // this then gives "".
        Tap(button);
        // The load begins about a second after the tap, behind the loading screen; 2 s leaves room
        // for that.
        if (!StepUntil([&] { return w.loadPending(); }, 2)) return "";
        return w.pendingLoadScene();
    }
};

// For example 7 kills and 2 headshots: 2000 + 7 * 100 + 2 * 50 = 2800. The later tests rely on the
// same sum: 4 kills pay 2400, 3 kills and a headshot 2350.
TEST(MissionEndReward, IsTwoThousandAndAHundredAKillAndFiftyAHeadshot) {
    struct Case {
        int kills, headshots, reward;
    };
    for (Case c : {Case{0, 0, 2000}, Case{7, 2, 2800}, Case{3, 1, 2350}})
        EXPECT_EQ(GameManager::MissionReward(c.kills, c.headshots), c.reward) << c.kills << " " << c.headshots;
}

// ---- the win

TEST_F(MissionEnd, TheFirstWonMissionEverGivesFiveThousandCoinsAndNothingElseThenPaysAndShowsTheWinPanel) {
    // kFirstReward is left unset here, and that is what selects the 5000 coins. The other tests
    // that win a mission set it to 1 first to get past this one-time reward.
    GameManager* g = Up(GameMode::LevelBased, 0, 1);
    LastKill(g, 4);
    // One frame of 1/60 s short of the 2 s wait, so the single Step below is the frame on which
    // the panel must open.
    Run(2 - 1.0f / 60);
    EXPECT_FALSE(Active("Canvas/RewardPanel")) << "2 s after the last kill, not before";
    w.Step();
    ASSERT_TRUE(Active("Canvas/RewardPanel"));
    EXPECT_EQ(TextAt("Canvas/RewardPanel/RewardText"), "5000 Coins Rewarded");
    EXPECT_TRUE(Active("Canvas/RewardPanel/Rewards/Reward4"));
    EXPECT_EQ(MissionEndPrefs(SavedData::kFirstReward), 1);
    EXPECT_EQ(MissionEndPrefs(SavedData::kCoins), 5000);
    // The coins stand in place of a gun or consumable: no gun picture is lit, no gun is owned, and
    // both consumable counts stay at 0.
    for (int i = 0; i < int(g->GunImages.size()); ++i) {
        EXPECT_FALSE(g->GunImages[size_t(i)]->activeSelf()) << i;
        EXPECT_EQ(MissionEndPrefs(SavedData::GunKey(i)), 0) << i;
    }
    EXPECT_EQ(MissionEndPrefs(SavedData::kGrenadeCount), 0);
    EXPECT_EQ(MissionEndPrefs(SavedData::kMedKitCount), 0);

    Run(3);
    EXPECT_FALSE(Active("Canvas/RewardPanel"));
    // The first-reward coins come when the reward panel opens, the mission's own pay when it
    // closes, a second before the win panel. Saved coins go 0, 5000, 7400.
    EXPECT_EQ(MissionEndPrefs(SavedData::kCoins), 5000 + 2400) << "4 kills pay 2400";
    EXPECT_EQ(MissionEndPrefs(SavedData::UnlockLevelsKey(0, GameMode::LevelBased)), 1);
    EXPECT_FALSE(Active("Canvas/GameWinPanel"));
    Run(1.05f);
    EXPECT_TRUE(Active("Canvas/GameWinPanel"));
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_EQ(TextAt("Canvas/GameWinPanel/Kills"), "4");
    EXPECT_EQ(TextAt("Canvas/GameWinPanel/Reward"), "2400");
    EXPECT_EQ(TextAt("Canvas/GameWinPanel/Mode"), "LevelBased");
    // The expected text is matched exactly as it is joined, with no space between the map number
    // and "Completed".
    EXPECT_EQ(Progressions().back(), "LevelBased Level 1 Start Map 0Completed");
    EXPECT_TRUE(Errors().empty()) << testing::PrintToString(Errors());
}

// Levels 8, 4 and 12 are gun levels. The search takes the lowest gun not owned, so owning 0 to 4
// and 6 gives the gap at 5. Owning 0 to 6 leaves only 7, the last gun, which is passed over for a
// grenade.
TEST_F(MissionEnd, AGunLevelGivesTheFirstGunNotOwnedAndTheSearchGivesUpWithAGrenadeBeforeTheLastGun) {
    struct Case {
        int level;
        std::vector<int> owned;
        int gun;  // -1: the grenade instead
    };
    for (const Case& c : {Case{8, {0, 1}, 2}, Case{4, {0, 1, 2, 3, 4, 6}, 5}, Case{12, {0, 1, 2, 3, 4, 5, 6}, -1}}) {
        SCOPED_TRACE(c.level);
        // Clears the guns, the consumables and the reward marks of the case before. It must come
        // before the prefs set below, which it would wipe as well.
        engine::PlayerPrefs::DeleteAll();
        engine::PlayerPrefs::SetInt(SavedData::kFirstReward, 1);
        for (int gun : c.owned) engine::PlayerPrefs::SetInt(SavedData::GunKey(gun), 1);
        GameManager* g = Up(GameMode::LevelBased, 0, c.level);
        ASSERT_EQ(g->GunImages.size(), 8u) << "one picture per gun of the shop";
        LastKill(g, 3);
        Run(2.05f);
        ASSERT_TRUE(Active("Canvas/RewardPanel"));
        // The mark that this level has given its gun. It is set only along with a gun; after the
        // grenade fallback it stays 0.
        const std::string rewardDone = SavedData::RewardDoneKey(c.level);
        if (c.gun >= 0) {
            EXPECT_EQ(TextAt("Canvas/RewardPanel/RewardText"), "Congrates you got Gun Reward");
            EXPECT_TRUE(Active("Canvas/RewardPanel/Guns/Gun" + std::to_string(c.gun)));
            EXPECT_EQ(MissionEndPrefs(SavedData::GunKey(c.gun)), 1);
            EXPECT_EQ(MissionEndPrefs(rewardDone), 1);
            EXPECT_EQ(MissionEndPrefs(SavedData::kGrenadeCount), 0);
        } else {
            EXPECT_EQ(TextAt("Canvas/RewardPanel/RewardText"), "1 Grenade Rewarded");
            EXPECT_TRUE(Active("Canvas/RewardPanel/Rewards/Reward1"));
            EXPECT_EQ(MissionEndPrefs(SavedData::GunKey(7)), 0) << "the last gun is never given";
            EXPECT_EQ(MissionEndPrefs(rewardDone), 0);
            EXPECT_EQ(MissionEndPrefs(SavedData::kGrenadeCount), 1);
        }
    }
}

// With the level's mark set, gun 2 is the next one not owned and still must not be given. The
// reward is drawn instead from a grenade, a medkit or both.
TEST_F(MissionEnd, AGunLevelWonAgainGivesAConsumableOfTheDrawnKind) {
    engine::PlayerPrefs::SetInt(SavedData::kFirstReward, 1);
    for (int gun : {0, 1}) engine::PlayerPrefs::SetInt(SavedData::GunKey(gun), 1);
    engine::PlayerPrefs::SetInt(SavedData::RewardDoneKey(8), 1);  // its gun was given once
    struct Row {
        const char* text;
        int picture, grenades, medkits;
    };
    // Indexed by rewardNum, 0 to 2. The picture index is one higher than the draw, so draw 0
    // lights picture 1.
    const Row rows[] = {{"1 Grenade Rewarded", 1, 1, 0}, {"1 MedKit Rewarded", 2, 0, 1},
                        {"1 Grenade + 1 MedKit Rewarded", 3, 1, 1}};
    GameManager* g = Up(GameMode::LevelBased, 0, 8);
    std::vector<bool> seen(3, false);
    // The draw is random, so it is repeated until all three kinds were seen, 40 times at most. If
    // the kinds are equally likely, missing one in 40 draws has a chance of about 3 * (2/3)^40,
    // below one in a million.
    for (int draw = 0; draw < 40 && !(seen[0] && seen[1] && seen[2]); ++draw) {
        // The counts add up over the draws, so each draw is judged by its difference from the
        // values read here.
        const int grenades = MissionEndPrefs(SavedData::kGrenadeCount), medkits = MissionEndPrefs(SavedData::kMedKitCount);
        // A picture left lit by an earlier draw would let the check below pass for the wrong
        // reason.
        for (const auto& picture : g->rewardsImg) picture->SetActive(false);
        g->selectRewardForPlayer();
        ASSERT_GE(g->rewardNum, 0);
        ASSERT_LE(g->rewardNum, 2);
        const Row& row = rows[g->rewardNum];
        seen[size_t(g->rewardNum)] = true;
        EXPECT_EQ(g->rewardText->text, row.text);
        EXPECT_TRUE(g->rewardsImg[size_t(row.picture)]->activeSelf());
        EXPECT_EQ(MissionEndPrefs(SavedData::kGrenadeCount) - grenades, row.grenades);
        EXPECT_EQ(MissionEndPrefs(SavedData::kMedKitCount) - medkits, row.medkits);
        EXPECT_EQ(MissionEndPrefs(SavedData::GunKey(2)), 0);
    }
    EXPECT_EQ(seen, std::vector<bool>(3, true)) << "each of the three draws came up";
}

// Saved progress counts the levels won in order. With 4 saved, level 5 is the next one: winning it
// moves progress to 5 and opens one more mode.
TEST_F(MissionEnd, TheFifthLevelInOrderOpensTheNextModeAndAReplayOpensNothing) {
    struct Case {
        GameMode mode;
        int slot;  // 0: the last mode of the chain opens none
    };
    for (Case c : {Case{GameMode::BombDiffuse, 3}, Case{GameMode::Companion, 4}, Case{GameMode::TimeTrial, 5},
                   Case{GameMode::Grenade, 0}}) {
        SCOPED_TRACE(game::ToString(c.mode));
        engine::PlayerPrefs::DeleteAll();
        engine::PlayerPrefs::SetInt(SavedData::kFirstReward, 1);
        const std::string key = SavedData::UnlockLevelsKey(0, c.mode);
        engine::PlayerPrefs::SetInt(key, 4);
        LastKill(Up(c.mode, 0, 5), 3);
        // 2 s to the reward panel and 3 s until it closes. Progress and pay are saved at that
        // point, so there is no need to wait for the win panel.
        Run(5.1f);
        EXPECT_EQ(MissionEndPrefs(key), 5);
        // Every slot is checked, not just the expected one, so opening a wrong or an extra mode
        // fails too. For Grenade, slot is 0 and all four must stay closed.
        for (int slot = 2; slot <= 5; ++slot)
            EXPECT_EQ(MissionEndPrefs(SavedData::ModeKey(slot)), slot == c.slot ? 1 : 0) << slot;
    }
}

// Adding 1 to the largest int32 would overflow, which is undefined for a signed int. Progress must
// stay as it is, no mode may open, and the 3 kills still pay 2000 + 300.
TEST_F(MissionEnd, ASavedProgressAtTheTopOfTheRangeOpensNothing) {
    engine::PlayerPrefs::SetInt(SavedData::kFirstReward, 1);
    const std::string key = SavedData::UnlockLevelsKey(0, GameMode::LevelBased);
    engine::PlayerPrefs::SetInt(key, std::numeric_limits<int32_t>::max());
    LastKill(Up(GameMode::LevelBased, 0, 5), 3);
    Run(5.1f);
    EXPECT_EQ(MissionEndPrefs(key), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(MissionEndPrefs(SavedData::ModeKey(2)), 0);
    EXPECT_EQ(MissionEndPrefs(SavedData::kCoins), 2300) << "the win is still paid";
}

// A sniper level inside the campaign plays with currentGameMode set to Sniper and the interrupted
// mode kept in ModeSniper. The win must put LevelBased back, so that progress, unlocks and
// analytics go to the campaign, while RecentlyPlayedSniper lets Restart go back to the sniper
// level.
TEST_F(MissionEnd, AWonCampaignSniperLevelCountsForTheCampaignAndRestartsAsASniperLevel) {
    engine::PlayerPrefs::SetInt(SavedData::kFirstReward, 1);
    engine::PlayerPrefs::SetInt(SavedData::kFirstWin, 1);
    const std::string key = SavedData::UnlockLevelsKey(2, GameMode::LevelBased);
    engine::PlayerPrefs::SetInt(key, 4);
    GameManager* g = Up(GameMode::LevelBased, 2, 5);
    ASSERT_EQ(game::MainMenuManager::currentGameMode, GameMode::Sniper);
    LastKill(g, 3);
    ToWinPanel();
    ASSERT_TRUE(Active("Canvas/GameWinPanel"));
    EXPECT_EQ(game::MainMenuManager::currentGameMode, GameMode::LevelBased);
    EXPECT_FALSE(game::LevelSelection::sniperOn);
    EXPECT_TRUE(g->RecentlyPlayedSniper);
    EXPECT_EQ(MissionEndPrefs(SavedData::ModeKey(2)), 1);
    EXPECT_EQ(MissionEndPrefs(key), 5);
    EXPECT_EQ(TextAt("Canvas/GameWinPanel/Mode"), "LevelBased");
    EXPECT_EQ(Progressions().back(), "LevelBased Level 5 Start Map 2Completed");

    EXPECT_EQ(LoadedBy("Canvas/GameWinPanel/Restart"), "MapOne");
    ASSERT_TRUE(StepUntil([&] { return !w.loadPending(); }, 1));
    // Restart loaded the scene anew with its own GameManager, so the pointer from before the load
    // must not be used any more.
    g = gm();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(game::MainMenuManager::currentGameMode, GameMode::Sniper) << "replayed as a sniper level";
    EXPECT_EQ(game::MainMenuManager::ModeSniper, GameMode::LevelBased);
    EXPECT_EQ(engine::Time::timeScale(), 1);

    // Won again: 5 is no longer the next level in order.
    engine::PlayerPrefs::SetInt(SavedData::ModeKey(2), 0);
    LastKill(g, 3);
    ToWinPanel();
    EXPECT_EQ(MissionEndPrefs(key), 5);
    EXPECT_EQ(MissionEndPrefs(SavedData::ModeKey(2)), 0);
}

// ---- pay-out and double reward

class MissionEndDouble : public MissionEnd {
protected:
    // Wins level 1 with 3 kills and 1 headshot, starting from 100 coins, so the balance is 100 +
    // 2350 when the win panel is up. The headshot has to be counted before the pay-out, which
    // reads the count and then clears it.
    GameManager* Won() {
        engine::PlayerPrefs::SetInt(SavedData::kFirstReward, 1);
        engine::PlayerPrefs::SetInt(SavedData::kCoins, 100);
        GameManager* g = Up(GameMode::LevelBased, 0, 1);
        g->AddHeadShots();
        LastKill(g, 3);
        ToWinPanel();
        EXPECT_TRUE(Active("Canvas/GameWinPanel"));
        return g;
    }
    static int Coins() { return MissionEndPrefs(SavedData::kCoins); }
    static constexpr float kVideo = 30;  // the service's video length
};

// The doubling adds the mission's pay once more, not the balance: 100 + 2350 + 2350 = 4800 coins,
// while the panel shows 4700. The win panel has set timeScale to 0, so the video and the 2 s
// success note must run on time that does not scale.
TEST_F(MissionEndDouble, ThreeKillsAndAHeadshotPayAndTheWatchedVideoPaysTheSameAgainOnce) {
    GameManager* g = Won();
    EXPECT_EQ(Coins(), 100 + 2350);
    EXPECT_EQ(TextAt("Canvas/GameWinPanel/Reward"), "2350");
    EXPECT_EQ(TextAt("Canvas/GameWinPanel/Headshots"), "1");
    EXPECT_EQ(GameManager::headshotLvlScore, 0) << "cleared with the pay-out";

    Tap("Canvas/GameWinPanel/DoubleReward");
    Tap("Canvas/GameWinPanel/DoubleReward");  // while the first video is on its way
    Run(1);
    EXPECT_EQ(Coins(), 100 + 2350) << "nothing for a video that has only started";
    EXPECT_TRUE(Active("Canvas/GameWinPanel/DoubleReward"));
    Run(kVideo);
    EXPECT_EQ(Coins(), 100 + 2 * 2350);
    EXPECT_EQ(TextAt("Canvas/GameWinPanel/LevelReward"), "4700");
    EXPECT_FALSE(Active("Canvas/GameWinPanel/DoubleReward"));
    EXPECT_TRUE(Active("Canvas/GameWinPanel/DoubleRewardSuccess"));
    Run(2.05f);
    EXPECT_FALSE(Active("Canvas/GameWinPanel/DoubleRewardSuccess"));

    // Another video watched later, for something else, pays nothing here.
    ads::AdService::Get().ShowRewardedVideo(0);
    Run(kVideo + 1);
    EXPECT_EQ(Coins(), 100 + 2 * 2350);
    EXPECT_EQ(g->pointsScored, 2350);
}

TEST_F(MissionEndDouble, AVideoClosedEarlyOrFailedPaysNothingThenOrLater) {
    Won();
    ads::AdService& service = ads::AdService::Get();
    // Set before the tap, since it decides how the video started by that tap ends.
    service.SetRewardedOutcome(ads::RewardedOutcome::ClosedEarly);
    Tap("Canvas/GameWinPanel/DoubleReward");
    Run(kVideo);
    EXPECT_EQ(Coins(), 100 + 2350);
    EXPECT_TRUE(Active("Canvas/GameWinPanel/DoubleReward")) << "the player may try again";

    // A video that cannot play while an interstitial covers the screen.
    service.SetRewardedOutcome(ads::RewardedOutcome::Completed);
    Run(3);  // the next video arrives
    ASSERT_TRUE(service.IsRewardedVideoAvailable(0));
    service.ShowInterstitial(0);
    ASSERT_TRUE(service.isShowingFullScreenAd());
    Tap("Canvas/GameWinPanel/DoubleReward");
    Run(6);
    EXPECT_EQ(Coins(), 100 + 2350);

    // Videos that complete later, shown for someone else, pay nothing here.
    service.ShowRewardedVideo(0);
    Run(kVideo + 3);
    EXPECT_EQ(Coins(), 100 + 2350);

    // The button itself still works, once.
    Tap("Canvas/GameWinPanel/DoubleReward");
    Run(kVideo + 1);
    EXPECT_EQ(Coins(), 100 + 2 * 2350);
}

TEST_F(MissionEndDouble, NoVideoReadyOnlyAsksForOne) {
    Won();
    ads::AdService& service = ads::AdService::Get();
    // Stops new ads from arriving before the loaded video is used up. In the other order a
    // replacement could load and the button would have one to show.
    service.SetFill(ads::Fill::Never());
    service.ShowRewardedVideo(0);  // uses up the loaded one; none comes after it
    Run(kVideo + 3);
    ASSERT_FALSE(service.IsRewardedVideoAvailable(0));
    // Counted after the helper's own video, so the comparison below sees only what the button
    // shows.
    const size_t shown = service.shown().size();
    Tap("Canvas/GameWinPanel/DoubleReward");
    Run(kVideo + 3);
    EXPECT_EQ(service.shown().size(), shown);
    EXPECT_EQ(Coins(), 100 + 2350);
    EXPECT_TRUE(Active("Canvas/GameWinPanel/DoubleReward"));
}

// ---- the loss

TEST_F(MissionEnd, ALostMissionPaysNothingAndItsDoubleRewardDoublesNothing) {
    engine::PlayerPrefs::SetInt(SavedData::kCoins, 100);
    GameManager* g = Up(GameMode::LevelBased, 0, 7);
    g->levelBasedKills = 2;
    g->AddHeadShots();
    // A loss skips the reward panel: its own panel opens 1 s after Death. The kills and the
    // headshot are still listed, but the reward is 0, and no coins or progress are saved.
    g->Death();
    Run(1.05f);
    ASSERT_TRUE(Active("Canvas/GameLoosePanel"));
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_EQ(TextAt("Canvas/GameLoosePanel/Kills"), "2");
    EXPECT_EQ(TextAt("Canvas/GameLoosePanel/Headshots"), "1");
    EXPECT_EQ(TextAt("Canvas/GameLoosePanel/Reward"), "0");
    EXPECT_EQ(TextAt("Canvas/GameLoosePanel/LevelReward"), "0");
    EXPECT_EQ(MissionEndPrefs(SavedData::kCoins), 100);
    EXPECT_EQ(g->pointsScored, 0);
    EXPECT_EQ(GameManager::headshotLvlScore, 0);
    EXPECT_EQ(MissionEndPrefs(SavedData::UnlockLevelsKey(0, GameMode::LevelBased)), 0);
    EXPECT_EQ(Progressions().back(), "LevelBased Level 7 Start Map 0Failed");
    // Called directly, without a video. It doubles pointsScored, which a loss leaves at 0, so the
    // balance does not move.
    g->DoubleReward();
    EXPECT_EQ(MissionEndPrefs(SavedData::kCoins), 100);
}

// The first end to arrive decides the mission; later requests are counted in endRequests and
// otherwise ignored. The two rewardPanel requests are the one from LastKill and the direct call.
TEST_F(MissionEnd, AMissionEndsOnceWhicheverEndComesFirst) {
    engine::PlayerPrefs::SetInt(SavedData::kFirstReward, 1);
    GameManager* g = Up(GameMode::LevelBased, 0, 1);
    LastKill(g, 4);
    g->Death();       // killed while the reward is on its way
    g->RewardPanel();  // and a kill past the last one
    ToWinPanel();
    // More time than any panel needs to open, so a second end that had been started would be
    // visible by now.
    Run(3);
    EXPECT_TRUE(Active("Canvas/GameWinPanel"));
    EXPECT_FALSE(Active("Canvas/GameLoosePanel"));
    EXPECT_EQ(MissionEndPrefs(SavedData::kCoins), 2400) << "paid once";
    EXPECT_EQ(g->endRequests.rewardPanel, 2) << "every request is still counted";
    EXPECT_EQ(g->endRequests.gameLoose, 1);

    // And the other way round: lost first, a late kill wins nothing.
    g = Up(GameMode::LevelBased, 0, 3);
    g->Death();
    LastKill(g, 5);
    // Longer than the 6 s from a last kill to the win panel, so a win wrongly started after the
    // death would have shown and been paid.
    Run(7);
    EXPECT_TRUE(Active("Canvas/GameLoosePanel"));
    EXPECT_FALSE(Active("Canvas/GameWinPanel"));
    EXPECT_FALSE(Active("Canvas/RewardPanel"));
    EXPECT_EQ(MissionEndPrefs(SavedData::kCoins), 2400);
}

// ---- pause

TEST_F(MissionEnd, APausePaysNothingKeepsTheHeadshotsAndResumeGoesOn) {
    engine::PlayerPrefs::SetInt(SavedData::kCoins, 100);
    GameManager* g = Up(GameMode::LevelBased, 0, 7);
    g->levelBasedKills = 2;
    g->AddHeadShots();
    Tap("Canvas/HUD/PauseButton");
    EXPECT_TRUE(g->PauseChk);
    EXPECT_TRUE(Active("Canvas/PausePanel"));
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_EQ(TextAt("Canvas/PausePanel/Kills"), "2");
    EXPECT_EQ(TextAt("Canvas/PausePanel/Headshots"), "1");
    EXPECT_EQ(TextAt("Canvas/PausePanel/Reward"), "0");
    EXPECT_EQ(TextAt("Canvas/PausePanel/Mode"), "LevelBased");
    // Each number says what it counts, in its own row.
    EXPECT_EQ(TextAt("Canvas/PausePanel/Kills/Label"), "Kills");
    EXPECT_EQ(TextAt("Canvas/PausePanel/Headshots/Label"), "Head shots");
    EXPECT_EQ(TextAt("Canvas/PausePanel/Reward/Label"), "Reward");
    EXPECT_EQ(MissionEndPrefs(SavedData::kCoins), 100);
    EXPECT_EQ(GameManager::headshotLvlScore, 1);
    EXPECT_EQ(Interstitials(), std::vector<int>{2});
    // The pause panel covers the HUD; were its button reached all the same, a
    // second pause would show nothing more.
    EXPECT_EQ(fps::app::Press("Canvas/HUD/PauseButton"), fps::app::TapRefusal::Covered);
    g->Pause();
    EXPECT_EQ(Interstitials(), std::vector<int>{2});

    Tap("Canvas/PausePanel/Resume");
    EXPECT_FALSE(g->PauseChk);
    EXPECT_FALSE(Active("Canvas/PausePanel"));
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(MissionEnd, TheDeathmatchPauseShowsTheTeamsScoresAndThePlayersHeadshots) {
    GameManager* g = Up(GameMode::TDM, 2, 1);
    g->playerScore = 12;
    g->enemyScore = 9;
    // In a deathmatch the panel takes the headshots from this field of the manager, not from the
    // static headshotLvlScore that the mission pay-out uses.
    g->headShots = 4;
    Tap("Canvas/HUD/PauseButton");
    EXPECT_TRUE(Active("Canvas/PausePanelTDM"));
    EXPECT_FALSE(Active("Canvas/PausePanel"));
    EXPECT_EQ(TextAt("Canvas/PausePanelTDM/PlayerPoints"), "12");
    EXPECT_EQ(TextAt("Canvas/PausePanelTDM/EnemyPoints"), "9");
    EXPECT_EQ(TextAt("Canvas/PausePanelTDM/Headshots"), "4");
    Tap("Canvas/PausePanelTDM/Resume");
    EXPECT_FALSE(Active("Canvas/PausePanelTDM"));
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(MissionEnd, NoPauseOnceTheMissionIsDecided) {
    engine::PlayerPrefs::SetInt(SavedData::kFirstReward, 1);
    GameManager* g = Up(GameMode::LevelBased, 0, 1);
    LastKill(g, 4);
    Run(2.05f);
    // The reward panel covers the HUD; the pause refuses a press all the same.
    EXPECT_EQ(fps::app::Press("Canvas/HUD/PauseButton"), fps::app::TapRefusal::Covered);
    // Called past the covered button to show that Pause itself refuses once the last kill is made,
    // and does not depend on the reward panel being in the way.
    g->Pause();
    EXPECT_FALSE(g->PauseChk);
    EXPECT_FALSE(Active("Canvas/PausePanel"));
    ToWinPanel();
    EXPECT_EQ(MissionEndPrefs(SavedData::kCoins), 2400) << "the win is paid";
}

// ---- the exits and their interstitials

TEST_F(MissionEnd, ExitsFromAnEndPanelShowInterstitialFourOrThreeWithWinChkAndFromThePauseNothingMore) {
    struct Case {
        const char* exit;
        bool paused, winChk;
        std::vector<int> placements;
        const char* scene;
    };
    for (const Case& c : {Case{"Restart", false, false, {4}, "MapTwo"}, Case{"Restart", false, true, {3}, "MapTwo"},
                          Case{"Home", false, false, {4}, "MainMenu"}, Case{"Home", false, true, {3}, "MainMenu"},
                          Case{"NextLevel", false, false, {4}, "MapTwo"}, Case{"NextLevel", false, true, {3}, "MapTwo"},
                          Case{"Restart", true, false, {2}, "MapTwo"}, Case{"Home", true, true, {2}, "MainMenu"}}) {
        SCOPED_TRACE(std::string(c.exit) + (c.paused ? " paused" : "") + (c.winChk ? " WinChk" : ""));
        // Empties the list of shown ads, so Interstitials holds this case only. Up then starts the
        // service again.
        ads::AdService::Reset();
        engine::PlayerPrefs::SetInt(SavedData::kFirstReward, 1);
        // Needed by the NextLevel rows: without a first win on record that button leads to the
        // main menu.
        engine::PlayerPrefs::SetInt(SavedData::kFirstWin, 1);
        GameManager* g = Up(GameMode::LevelBased, 0, 3);
        g->WinChk = c.winChk;
        std::string panel = "Canvas/GameWinPanel/";
        if (c.paused) {
            Tap("Canvas/HUD/PauseButton");
            panel = "Canvas/PausePanel/";
        } else {
            LastKill(g, 5);
            ToWinPanel();
        }
        EXPECT_EQ(LoadedBy(panel + c.exit), c.scene);
        EXPECT_EQ(Interstitials(), c.placements);
        EXPECT_EQ(engine::Time::timeScale(), 1);
        EXPECT_TRUE(Active("Canvas/LoadingDailog"));
        // The load has to finish before the next case builds its own mission.
        ASSERT_TRUE(StepUntil([&] { return !w.loadPending(); }, 1));
        EXPECT_EQ(w.activeScene(), c.scene);
    }
}

TEST_F(MissionEnd, NextLevelGoesOnOnceAndOnlyWhereThereIsANextLevel) {
    engine::PlayerPrefs::SetInt(SavedData::kFirstReward, 1);
    struct Case {
        int level;
        bool firstWin;
        const char* scene;
        int levelAfter;
    };
    // Without a first win on record NextLevel goes to the menu, leaves the level at 3 and records
    // the win. With it, 3 becomes 4. Level 100 is the last, so it also leads to the menu and stays
    // 100.
    for (Case c : {Case{3, false, "MainMenu", 3}, Case{3, true, "MapTwo", 4}, Case{100, true, "MainMenu", 100}}) {
        SCOPED_TRACE(c.level);
        engine::PlayerPrefs::SetInt(SavedData::kFirstWin, c.firstWin ? 1 : 0);
        GameManager* g = Up(GameMode::LevelBased, 0, c.level);
        LastKill(g, 3);
        GameManager::headshotLvlScore = 2;  // a headshot after the pay-out
        ToWinPanel();
        Tap("Canvas/GameWinPanel/NextLevel");
        // If the second tap counted as well, currentLevel would end at 5 instead of 4.
        Tap("Canvas/GameWinPanel/NextLevel");  // a double tap skips nothing
        ASSERT_TRUE(StepUntil([&] { return w.loadPending(); }, 2));
        EXPECT_EQ(w.pendingLoadScene(), c.scene);
        EXPECT_EQ(game::LevelSelection::currentLevel, c.levelAfter);
        EXPECT_EQ(GameManager::headshotLvlScore, 0);
        EXPECT_EQ(MissionEndPrefs(SavedData::kFirstWin), 1);
        ASSERT_TRUE(StepUntil([&] { return !w.loadPending(); }, 1));
    }
}

// Level 10 of BombDiffuse on map 1 plays as a sniper level. Leaving for the menu must undo that
// switch from the pause as well as from the loss panel, or the menu would open in Sniper mode.
TEST_F(MissionEnd, HomeFromASniperLevelGivesTheMenuTheInterruptedModeBack) {
    for (bool fromPause : {true, false}) {
        SCOPED_TRACE(fromPause ? "pause" : "loss panel");
        GameManager* g = Up(GameMode::BombDiffuse, 1, 10);
        ASSERT_EQ(game::MainMenuManager::currentGameMode, GameMode::Sniper);
        std::string panel = "Canvas/PausePanel/";
        if (fromPause) {
            Tap("Canvas/HUD/PauseButton");
        } else {
            g->Death();
            Run(1.05f);
            panel = "Canvas/GameLoosePanel/";
        }
        Tap(panel + "Home");
        EXPECT_EQ(game::MainMenuManager::currentGameMode, GameMode::BombDiffuse);
        EXPECT_FALSE(game::LevelSelection::sniperOn);
        // Both conditions are needed: right after the tap no load is pending yet, since it begins
        // a second later. The mode is then checked again, because the menu's own start must not
        // change it.
        ASSERT_TRUE(StepUntil([&] { return w.activeScene() == "MainMenu" && !w.loadPending(); }, 3));
        EXPECT_EQ(game::MainMenuManager::currentGameMode, GameMode::BombDiffuse);
    }
}

// ---- the loading screen

TEST_F(MissionEnd, TheLoadingScreenFollowsTheLoadAndSurvivesAMissingText) {
    GameManager* g = Up(GameMode::LevelBased, 0, 3);
    Tap("Canvas/HUD/PauseButton");
    // Scripted progress for the next load, so it has to be set before the Restart tap. The first
    // value, 0.456, shows as "46%" because the percentage is rounded, while the bar keeps the
    // exact fraction.
    w.SetLoadProgressSteps({0.456f, 0.6f, 0.9f});
    Tap("Canvas/PausePanel/Restart");
    EXPECT_TRUE(Active("Canvas/LoadingDailog"));
    EXPECT_FALSE(w.loadPending()) << "the load begins a second later";
    // The loss panel would open a second later and set timeScale to 0. Neither may happen once an
    // exit is under way.
    g->Death();  // the game runs on behind the loading screen
    ASSERT_TRUE(StepUntil([&] { return w.loadPending(); }, 2));
    EXPECT_FALSE(Active("Canvas/GameLoosePanel")) << "no end over the loading screen";
    EXPECT_EQ(engine::Time::timeScale(), 1);
    w.Step();  // shows what the load reported at the end of the frame it began
    EXPECT_EQ(TextAt("Canvas/LoadingDailog/LoadingText"), "46%");
    EXPECT_FLOAT_EQ(g->loadingBar->fillAmount(), 0.456f);
    // Takes the text away in the middle of the load. The screen must log this and go on without an
    // error, and the scene must still change.
    engine::Destroy(Find("Canvas/LoadingDailog/LoadingText"));
    w.Step();
    EXPECT_TRUE(w.log().Contains("Async not loaded!"));
    EXPECT_TRUE(Errors().empty()) << testing::PrintToString(Errors());
    EXPECT_TRUE(StepUntil([&] { return !w.loadPending(); }, 1)) << "the load goes on";
    EXPECT_EQ(w.activeScene(), "MapTwo");
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(Active("Canvas/GameLoosePanel"));
}

// The end of a mission mutes the sounds in the scene, the music among them, but not those of the
// panels. The "panel" tag tells them apart, so each panel needs both the tag and an audio source.
TEST_F(MissionEnd, EveryPanelKeepsItsSoundThroughTheMuteAtTheEnd) {
    engine::PlayerPrefs::SetInt(SavedData::kFirstReward, 1);
    GameManager* g = Up(GameMode::LevelBased, 0, 1);
    for (const char* panel : {"RewardPanel", "GameWinPanel", "GameLoosePanel", "PausePanel", "PausePanelTDM"}) {
        engine::GameObject* obj = Find(std::string("Canvas/") + panel);
        ASSERT_NE(obj, nullptr) << panel;
        EXPECT_TRUE(obj->CompareTag("panel")) << panel;
        EXPECT_NE(obj->GetComponent<engine::AudioSource>(), nullptr) << panel;
    }
    LastKill(g, 4);
    ToWinPanel();
    EXPECT_FALSE(Find("Canvas/GameWinPanel")->GetComponent<engine::AudioSource>()->mute);
    EXPECT_TRUE(g->gameMusic->mute);
    EXPECT_FALSE(w.log().Contains("has no audio source"));
}

}  // namespace
