// Modes print and parse by their names, and only by them.
#include "game/state/GameMode.h"

#include <gtest/gtest.h>

namespace game {
namespace {

struct ModeCase {
    GameMode mode;
    int32_t value;
    const char* name;
};

// The number pins each mode's enumeration value and the name goes both ways, so renumbering or
// renaming a mode fails with that mode's name in the message.
TEST(GameModeNames, EveryModePrintsAndParsesBack) {
    const ModeCase cases[] = {
        {GameMode::TDM, 0, "TDM"},           {GameMode::LevelBased, 1, "LevelBased"},
        {GameMode::BombDiffuse, 2, "BombDiffuse"}, {GameMode::Grenade, 3, "Grenade"},
        {GameMode::MiniGun, 4, "MiniGun"},   {GameMode::Companion, 5, "Companion"},
        {GameMode::TimeTrial, 6, "TimeTrial"}, {GameMode::Sniper, 7, "Sniper"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToInt(c.mode), c.value) << c.name;
        EXPECT_EQ(ToString(c.mode), c.name);
        EXPECT_EQ(ParseGameMode(c.name), c.mode) << c.name;
    }
}

TEST(GameModeNames, UnknownNamesAreRefused) {
    // Near misses of real names: other letter case, a space before or after, a number, a digit
    // added. The match has to be exact.
    for (const char* name : {"", "tdm", "LEVELBASED", " TDM", "TDM ", "1", "Knife", "Sniper7"})
        EXPECT_FALSE(ParseGameMode(name)) << '"' << name << '"';
}

TEST(GameModeNames, AValueOutsideTheEnumerationPrintsAsItsNumber) {
    // Values past either end of 0 to 7 fall back to decimal digits. Such text does not parse back,
    // as the refused "1" above shows.
    EXPECT_EQ(ToString(static_cast<GameMode>(9)), "9");
    EXPECT_EQ(ToString(static_cast<GameMode>(-1)), "-1");
}

}  // namespace
}  // namespace game

#include "game/state/MapScenes.h"

namespace {

TEST(MapScenes, MissionsAndDeathmatchHaveTheirOwnTables) {
    // Index 2 is the row that tells the two tables apart: a mission loads MapOne there, a
    // deathmatch MapTwo, the scene index 0 uses.
    const struct {
        int map;
        const char* mission;
        const char* tdm;
    } cases[] = {{0, "MapTwo", "MapTwo"}, {1, "MapThree", "MapThree"}, {2, "MapOne", "MapTwo"}, {3, "MapFour", "MapFour"}};
    for (auto& c : cases) {
        EXPECT_EQ(game::MissionSceneForMap(c.map), c.mission) << c.map;
        EXPECT_EQ(game::TdmSceneForMap(c.map), c.tdm) << c.map;
    }
    // -1 and 4 lie just outside the valid indices 0 to 3.
    for (int bad : {-1, 4, 100}) {
        EXPECT_FALSE(game::MissionSceneForMap(bad));
        EXPECT_FALSE(game::TdmSceneForMap(bad));
    }
}

}  // namespace
