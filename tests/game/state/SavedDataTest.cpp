// The saved record's key builders, counters and defaults. Records already on
// phones use exactly these keys, so every built key is checked as a literal.
#include "game/state/SavedData.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "packages/dailyreward/DailyRewards.h"

namespace game {
namespace {

using engine::PlayerPrefs;

struct KeyCase {
    std::string built;
    std::string expected;
};

TEST(SavedDataKeys, BuiltKeysMatchTheRecord) {
    const std::vector<KeyCase> cases = {
        {SavedData::GunKey(0), "Gun0"},
        {SavedData::GunKey(7), "Gun7"},
        {SavedData::GunKey(10), "Gun10"},
        {SavedData::MapKey(2), "Map2"},
        {SavedData::ModeKey(5), "Mode5"},
        {SavedData::RewardDoneKey(8), "RewardDone8"},
        {SavedData::RewardDoneKey(12), "RewardDone12"},
        // The map index comes first, then the mode's digit (not its enumeration value).
        {SavedData::UnlockLevelsKey(0, GameMode::LevelBased), "UnlockLevels00"},
        {SavedData::UnlockLevelsKey(1, GameMode::LevelBased), "UnlockLevels10"},
        {SavedData::UnlockLevelsKey(0, GameMode::BombDiffuse), "UnlockLevels01"},
        {SavedData::UnlockLevelsKey(2, GameMode::BombDiffuse), "UnlockLevels21"},
        {SavedData::UnlockLevelsKey(2, GameMode::Companion), "UnlockLevels22"},
        {SavedData::UnlockLevelsKey(1, GameMode::TimeTrial), "UnlockLevels13"},
        {SavedData::UnlockLevelsKey(3, GameMode::Grenade), "UnlockLevels34"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.built, c.expected);
}

TEST(SavedDataKeys, ModesWithoutLevelProgressAreRefused) {
    for (GameMode m : {GameMode::TDM, GameMode::MiniGun, GameMode::Sniper}) {
        EXPECT_THROW(SavedData::UnlockLevelsKey(0, m), std::invalid_argument) << ToString(m);
        EXPECT_FALSE(SavedData::ModeDigit(m)) << ToString(m);
    }
}

struct OutfitCase {
    int category, item, colour;
    const char* key;
};

TEST(SavedDataKeys, OutfitKeysFromTheSumOfCategoryItemAndColour) {
    const std::vector<OutfitCase> cases = {
        {0, 0, 0, "shirt"},   {1, 0, 0, "hat"},    {0, 0, 2, "trouser"}, {1, 0, 2, "mask"},
        {4, 0, 0, "shoe"},    {2, 3, 0, "eye"},    {6, 0, 0, "bag"},     {3, 2, 2, "pocket"},
        {8, 0, 0, "armor"},   {5, 0, 4, "none"},   {0, 1, 9, "jacket"},
        // From 11 up the sum itself, in decimal.
        {0, 1, 10, "11"},     {8, 1, 3, "12"},     {6, 4, 10, "20"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SavedData::OutfitKey(c.category, c.item, c.colour), c.key)
            << c.category << "+" << c.item << "+" << c.colour;
}

TEST(SavedDataKeys, OutfitItemsWithTheSameSumShareOwnership) {
    engine::World w;
    // Buying the hat, item 0, colour 0 ...
    PlayerPrefs::SetInt(SavedData::OutfitKey(1, 0, 0), 1);
    // ... shows the shirt category's item 1 in colour 0 as owned too.
    EXPECT_EQ(PlayerPrefs::GetInt(SavedData::OutfitKey(0, 1, 0), 0), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(SavedData::OutfitKey(0, 0, 0), 0), 0);
}

TEST(SavedDataModes, EachFifthLevelOpensTheNextModeOfTheChain) {
    // Winning the fifth level of one mode opens the slot of the next.
    const GameMode chain[] = {GameMode::LevelBased, GameMode::BombDiffuse, GameMode::Companion,
                              GameMode::TimeTrial, GameMode::Grenade};
    for (size_t i = 0; i + 1 < std::size(chain); ++i) {
        ASSERT_TRUE(SavedData::NextModeSlot(chain[i])) << ToString(chain[i]);
        EXPECT_EQ(SavedData::NextModeSlot(chain[i]), SavedData::ModeSlot(chain[i + 1])) << ToString(chain[i]);
    }
    EXPECT_EQ(SavedData::NextModeSlot(GameMode::LevelBased), 2);
    EXPECT_EQ(SavedData::ModeSlot(GameMode::Grenade), 5);
    EXPECT_FALSE(SavedData::NextModeSlot(GameMode::Grenade));
    // The campaign and team deathmatch are always open; the others are never chosen in the menu.
    for (GameMode m : {GameMode::TDM, GameMode::LevelBased, GameMode::MiniGun, GameMode::Sniper})
        EXPECT_FALSE(SavedData::ModeSlot(m)) << ToString(m);
}

TEST(SavedDataModes, EachModeHasItsOwnSlotAndOpensTheNext) {
    // The saved keys Mode2 to Mode5: bomb defusal, companion, time trial, knife and grenade.
    const struct {
        GameMode mode;
        std::optional<int> slot, next;
    } cases[] = {
        {GameMode::LevelBased, std::nullopt, 2}, {GameMode::BombDiffuse, 2, 3}, {GameMode::Companion, 3, 4},
        {GameMode::TimeTrial, 4, 5},             {GameMode::Grenade, 5, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SavedData::ModeSlot(c.mode), c.slot) << ToString(c.mode);
        EXPECT_EQ(SavedData::NextModeSlot(c.mode), c.next) << ToString(c.mode);
    }
}

class SavedDataStore : public ::testing::Test {
protected:
    engine::World world;
};

TEST_F(SavedDataStore, AddReadsAddsAndWritesTheWholeValue) {
    EXPECT_EQ(SavedData::AddInt(SavedData::kCoins, 100), 100);
    EXPECT_EQ(SavedData::AddInt(SavedData::kCoins, 2500), 2600);
    EXPECT_EQ(SavedData::AddInt(SavedData::kCoins, -600), 2000);
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 2000);
}

TEST_F(SavedDataStore, GrenadeCountMayGoBelowZero) {
    SavedData::AddInt(SavedData::kGrenadeCount, 1);
    SavedData::AddInt(SavedData::kGrenadeCount, -1);
    SavedData::AddInt(SavedData::kGrenadeCount, -1);
    EXPECT_EQ(PlayerPrefs::GetInt("GrenadeCount"), -1);
}

TEST_F(SavedDataStore, AddSaturatesInsteadOfWrapping) {
    PlayerPrefs::SetInt(SavedData::kCoins, INT32_MAX - 10);
    EXPECT_EQ(SavedData::AddInt(SavedData::kCoins, 30000), INT32_MAX);
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), INT32_MAX);
    PlayerPrefs::SetInt(SavedData::kGrenadeCount, INT32_MIN + 1);
    EXPECT_EQ(SavedData::AddInt(SavedData::kGrenadeCount, -5), INT32_MIN);
}

TEST_F(SavedDataStore, MedKitsDefaultToTwoInTheMenuAndZeroInAMission) {
    // Fresh installation: the menu shows 2, a mission counts none kept (it adds its own 2).
    EXPECT_EQ(SavedData::GetMedKitCountInMenu(), 2);
    EXPECT_EQ(SavedData::GetMedKitCountInMission(), 0);
    // One medkit rewarded: both see the stored 1 (a mission then starts with 3).
    SavedData::AddInt(SavedData::kMedKitCount, 1);
    EXPECT_EQ(SavedData::GetMedKitCountInMenu(), 1);
    EXPECT_EQ(SavedData::GetMedKitCountInMission(), 1);
    // A stored 0 is an entry, not a missing one: the menu shows 0.
    SavedData::AddInt(SavedData::kMedKitCount, -1);
    EXPECT_EQ(SavedData::GetMedKitCountInMenu(), 0);
}

TEST_F(SavedDataStore, AutoShootIsOnUntilWritten) {
    EXPECT_EQ(SavedData::GetAutoShoot(), 1);
    PlayerPrefs::SetInt(SavedData::kAutoShoot, 0);
    EXPECT_EQ(SavedData::GetAutoShoot(), 0);
}

TEST_F(SavedDataStore, DailyPrizesLandOnTheGameKeys) {
    // The daily-reward package spells the game's keys itself; they must agree.
    auto* panel = engine::GameObject::Create("DailyReward")->AddComponent<dailyreward::DailyRewards>();
    for (int day = 1; day <= dailyreward::kDays; ++day) {
        world.app().today = engine::Date{2026, 12, 21 + day};
        ASSERT_TRUE(panel->Claim()) << "day " << day;
    }
    EXPECT_EQ(PlayerPrefs::GetInt(SavedData::GunKey(1)), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(SavedData::GunKey(7)), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(SavedData::kCoins), 2500 + 5000 + 7500 + 15000 + 30000);
}

}  // namespace
}  // namespace game
