// The unlock rules of the menu's selection, read from the saved record alone.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "game/frontend/LevelSelection.h"

namespace {

using engine::PlayerPrefs;
using game::GameMode;

class LevelRules : public testing::Test {
protected:
    engine::World w;
};

TEST_F(LevelRules, ModesOpenByTheirOwnKeyAndTheFirstTwoAlways) {
    const struct {
        GameMode mode;
        const char* key;  // nullptr: never locked
    } cases[] = {{GameMode::TDM, nullptr},         {GameMode::LevelBased, nullptr}, {GameMode::BombDiffuse, "Mode2"},
                 {GameMode::Companion, "Mode3"},   {GameMode::TimeTrial, "Mode4"},  {GameMode::Grenade, "Mode5"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(game::ToString(c.mode));
        // Nothing is stored yet, so only the modes without a key may be open.
        EXPECT_EQ(game::ModeOpen(c.mode), c.key == nullptr);
        if (!c.key) continue;
        PlayerPrefs::SetInt(c.key, 2);  // only 1 opens
        EXPECT_FALSE(game::ModeOpen(c.mode));
        PlayerPrefs::SetInt(c.key, 1);
        EXPECT_TRUE(game::ModeOpen(c.mode));
    }
    // Neither mode has a key in the table, and both stay closed.
    EXPECT_FALSE(game::ModeOpen(GameMode::Sniper)) << "no button offers it";
    EXPECT_FALSE(game::ModeOpen(GameMode::MiniGun));
}

TEST_F(LevelRules, MapZeroIsAlwaysOpenTheOthersOnceBought) {
    EXPECT_TRUE(game::MapOpen(0));
    for (int map : {1, 2, 3}) {
        EXPECT_FALSE(game::MapOpen(map)) << map;
        PlayerPrefs::SetInt("Map" + std::to_string(map), 1);
        EXPECT_TRUE(game::MapOpen(map)) << map;
    }
    // Map 4 has a record as if bought, yet stays closed: the range of maps is checked as well as
    // the record.
    PlayerPrefs::SetInt("Map4", 1);
    for (int map : {-1, 4, 1000}) EXPECT_FALSE(game::MapOpen(map)) << map;
}

TEST_F(LevelRules, TheHighestOpenLevelIsTheMapsAndModesProgressWithinTheButtons) {
    // The key ends in the map number followed by a digit for the mode: 21 is map 2 with 1 for bomb
    // defusal, and 00 below is map 0 with 0 for level-based.
    PlayerPrefs::SetInt("UnlockLevels21", 7);  // bomb defusal on map 2
    // The stored 7 is used as it is with 100 buttons, but with 5 it is cut to 4, the last index.
    // No buttons, or a mode without levels, gives no index, which differs from index 0.
    const struct {
        int map;
        GameMode mode;
        int buttons;
        std::optional<int> open;
    } cases[] = {
        {2, GameMode::BombDiffuse, 100, 7}, {2, GameMode::LevelBased, 100, 0}, {1, GameMode::BombDiffuse, 100, 0},
        {2, GameMode::BombDiffuse, 5, 4},   {2, GameMode::BombDiffuse, 0, std::nullopt},
        {2, GameMode::TDM, 100, std::nullopt}, {2, GameMode::Sniper, 100, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(game::HighestOpenLevelIndex(c.map, c.mode, c.buttons), c.open)
            << c.map << " " << game::ToString(c.mode) << " " << c.buttons;
    // The result is limited from below too: -3 becomes index 0.
    PlayerPrefs::SetInt("UnlockLevels00", -3);
    EXPECT_EQ(game::HighestOpenLevelIndex(0, GameMode::LevelBased, 100), 0) << "a negative record opens level 1";
}

}  // namespace
