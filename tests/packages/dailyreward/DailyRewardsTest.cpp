// One prize per calendar day, through the week and round again, with the
// engine's date set by the test.
#include "packages/dailyreward/DailyRewards.h"

#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>
#include <string>
#include <tuple>

#include "engine/Engine.h"

namespace dailyreward {
namespace {

using engine::PlayerPrefs;

// The world is a member, so it exists before SetUp creates the panel and its message text. The
// listener only counts, which lets a test tell a granted claim from a refused one.
class DailyRewardsTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* obj = engine::GameObject::Create("DailyRewardPanel");
        panel = obj->AddComponent<DailyRewards>();
        message = engine::GameObject::Create("Message", obj)->AddComponent<engine::Text>();
        panel->messageText = message;
        panel->onCoinsChanged.AddListener("menu coins", [this] { ++coinRefreshes; });
    }
    // Changes the date without stepping a frame, so the panel has to read the date whenever it is
    // asked.
    void On(int year, int month, int day) { world.app().today = engine::Date{year, month, day}; }
    int Coins() const { return PlayerPrefs::GetInt("Coins"); }

    engine::World world;
    DailyRewards* panel = nullptr;
    engine::Text* message = nullptr;
    int coinRefreshes = 0;
};

TEST_F(DailyRewardsTest, FirstClaimGivesTheAssaultRifle) {
    On(2026, 12, 22);
    ASSERT_TRUE(panel->IsPrizeDue());
    EXPECT_EQ(panel->DueDay(), 1);

    auto prize = panel->Claim();
    ASSERT_TRUE(prize);
    EXPECT_EQ(prize->day, 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Gun1"), 1);
    EXPECT_EQ(message->text, "Assault Rifle Unlocked");
    // The event fires for a gun prize too, although the coin balance did not change.
    EXPECT_EQ(coinRefreshes, 1);
    EXPECT_FALSE(panel->IsPrizeDue());
    // DueDay already names the next prize while IsPrizeDue is still false: one gives the place in
    // the week, the other whether today's claim is open.
    EXPECT_EQ(panel->DueDay(), 2);
}

TEST_F(DailyRewardsTest, ASecondClaimTheSameDayGrantsNothing) {
    On(2026, 12, 22);
    ASSERT_TRUE(panel->Claim());
    On(2026, 12, 23);
    ASSERT_TRUE(panel->Claim());  // day 2: coins
    int coins = Coins();

    EXPECT_FALSE(panel->Claim());
    EXPECT_FALSE(panel->Claim());
    EXPECT_EQ(Coins(), coins);
    // One refresh for each granted claim. The two refused ones must not raise the event.
    EXPECT_EQ(coinRefreshes, 2);
    EXPECT_EQ(panel->DueDay(), 3);
}

// What one day's claim should change, as seen in the saved prefs and the message text.
struct DayEffect {
    int gun;    // gun granted, or -1
    int coins;  // coins added
    const char* message;
};

TEST_F(DailyRewardsTest, SevenDaysInTurnThenDayOneAgain) {
    const DayEffect week[] = {
        {1, 0, "Assault Rifle Unlocked"}, {-1, 2500, ""}, {-1, 5000, ""}, {7, 0, "Shotgun Unlocked"},
        {-1, 7500, ""}, {-1, 15000, ""}, {-1, 30000, ""},
    };
    // Coins already earned elsewhere are added to, never replaced.
    PlayerPrefs::SetInt("Coins", 1000);
    // Across the turn of the year, one claim a day.
    int dates[][3] = {{2026, 12, 29}, {2026, 12, 30}, {2026, 12, 31}, {2027, 1, 1},
                      {2027, 1, 2},   {2027, 1, 3},   {2027, 1, 4}};
    // Row i of both tables belongs to day i + 1. The tables hold seven rows, so kDays must not
    // grow beyond that without new rows.
    for (int i = 0; i < kDays; ++i) {
        On(dates[i][0], dates[i][1], dates[i][2]);
        // Cleared each round so that a coin day, which expects an empty message, is not judged by
        // the text of an earlier gun day.
        message->text = "";
        int coins = Coins();
        ASSERT_EQ(panel->DueDay(), i + 1);
        auto prize = panel->Claim();
        ASSERT_TRUE(prize) << "day " << i + 1;
        EXPECT_EQ(prize->day, i + 1);
        // The difference is compared, so each day is checked apart from the balance built up
        // before it.
        EXPECT_EQ(Coins() - coins, week[i].coins) << "day " << i + 1;
        if (week[i].gun >= 0) {
            EXPECT_EQ(PlayerPrefs::GetInt("Gun" + std::to_string(week[i].gun)), 1) << "day " << i + 1;
        }
        EXPECT_EQ(message->text, week[i].message) << "day " << i + 1;
    }
    // 2500 + 5000 + 7500 + 15000 + 30000 makes 60000, on top of the 1000 held at the start.
    EXPECT_EQ(Coins(), 1000 + 60000);
    EXPECT_EQ(coinRefreshes, kDays);

    On(2027, 1, 5);
    EXPECT_EQ(panel->DueDay(), 1);
    auto again = panel->Claim();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->day, 1);
    // The second round opens with the gun again, so the balance stays at 61000.
    EXPECT_EQ(Coins(), 61000);
}

TEST_F(DailyRewardsTest, AMissedDayKeepsTheSequence) {
    On(2026, 12, 22);
    panel->Claim();
    On(2026, 12, 23);
    panel->Claim();
    On(2026, 12, 27);  // four days away
    ASSERT_TRUE(panel->IsPrizeDue());
    auto prize = panel->Claim();
    ASSERT_TRUE(prize);
    EXPECT_EQ(prize->day, 3);
    // Day 2 gave 2500 and day 3 gave 5000. The days away are neither paid out nor skipped over in
    // the sequence.
    EXPECT_EQ(Coins(), 2500 + 5000);
}

TEST_F(DailyRewardsTest, AClockSetBackGrantsNothingUntilItPassesTheLastClaim) {
    On(2026, 12, 22);
    panel->Claim();
    // The day before, an earlier year with a later day of the month, and the claim day itself. The
    // middle date would slip through a comparison that looked at month and day but not the year.
    for (auto [y, m, d] : {std::tuple{2026, 12, 21}, std::tuple{2025, 12, 23}, std::tuple{2026, 12, 22}}) {
        On(y, m, d);
        EXPECT_FALSE(panel->IsPrizeDue()) << y << "-" << m << "-" << d;
        EXPECT_FALSE(panel->Claim()) << y << "-" << m << "-" << d;
    }
    EXPECT_EQ(Coins(), 0);
    // The last claim is stored as one day number, so dates in different years compare as plain
    // integers.
    EXPECT_EQ(coinRefreshes, 1);
    // Claiming on the earlier date did not move the record back: the next real day is day 2.
    EXPECT_EQ(PlayerPrefs::GetInt(kLastClaimDateKey), (engine::Date{2026, 12, 22}.DayNumber()));
    On(2026, 12, 23);
    auto prize = panel->Claim();
    ASSERT_TRUE(prize);
    EXPECT_EQ(prize->day, 2);
}

TEST_F(DailyRewardsTest, ADamagedSequenceEntryStartsTheWeekAgain) {
    // 42 is not a day of the week of prizes, so it must not be carried forward: the sequence falls
    // back to day 1.
    PlayerPrefs::SetInt(kLastClaimedDayKey, 42);
    On(2026, 12, 22);
    EXPECT_EQ(panel->DueDay(), 1);
    auto prize = panel->Claim();
    ASSERT_TRUE(prize);
    EXPECT_EQ(prize->day, 1);
}

TEST_F(DailyRewardsTest, ABalanceAtTheLimitStaysAtTheLimit) {
    // With day 1 recorded as the last claim, day 2 is due, which adds 2500 coins. No claim date is
    // stored, so the prize is open.
    PlayerPrefs::SetInt(kLastClaimedDayKey, 1);
    // Only 100 below the limit: adding 2500 would overflow an int, so the sum has to stop at
    // INT32_MAX.
    PlayerPrefs::SetInt("Coins", INT32_MAX - 100);
    On(2026, 12, 22);
    ASSERT_TRUE(panel->Claim());
    EXPECT_EQ(Coins(), INT32_MAX);
}

TEST(DailyRewardPrizes, OnlyTheSevenDaysHavePrizes) {
    EXPECT_EQ(PrizeForDay(1).message, "Assault Rifle Unlocked");
    EXPECT_EQ(PrizeForDay(7).amount, 30000);
    // 0 and 8 are the nearest values on either side of the valid range of 1 to 7.
    EXPECT_THROW(PrizeForDay(0), std::out_of_range);
    EXPECT_THROW(PrizeForDay(8), std::out_of_range);
}

}  // namespace
}  // namespace dailyreward
