/*
 * Pins the exact texts sent to analytics for missions and the main menu, and checks that a process
 * reset empties the analytics client. The mission tests take a mode, level and map and derive the
 * two end texts from the start text. The reset test works on the process-wide service, so it
 * initializes it first and leaves it reset.
 */
#include "game/services/AnalyticsEvents.h"

#include <gtest/gtest.h>

#include "engine/World.h"
#include "game/state/PlaySelection.h"
#include "packages/analytics/AnalyticsService.h"

namespace {

using game::GameMode;
namespace events = game::AnalyticsEvents;

struct MissionCase {
    GameMode mode;
    int level, map;
    const char* start;
};

// GoogleTest finds this overload by argument type and prints the start text when a case fails.
void PrintTo(const MissionCase& c, std::ostream* os) { *os << c.start; }

class MissionTextTest : public ::testing::TestWithParam<MissionCase> {};

TEST_P(MissionTextTest, ModeNameLevelAndMapWithTheEndAppendedWithoutASpace) {
    const auto& c = GetParam();
    EXPECT_EQ(events::MissionText(c.mode, c.level, c.map), c.start);
    // The end word follows the map number directly, as in "LevelBased Level 3 Start Map
    // 0Completed". The std::string is needed because two character pointers cannot be added.
    EXPECT_EQ(events::MissionCompletedText(c.mode, c.level, c.map), std::string(c.start) + "Completed");
    EXPECT_EQ(events::MissionFailedText(c.mode, c.level, c.map), std::string(c.start) + "Failed");
}

// Cases are named after their mode and GoogleTest needs unique names, so a second case for the
// same mode would need another naming scheme.
INSTANTIATE_TEST_SUITE_P(Missions, MissionTextTest,
                         ::testing::Values(MissionCase{GameMode::LevelBased, 3, 0, "LevelBased Level 3 Start Map 0"},
                                           MissionCase{GameMode::Sniper, 10, 1, "Sniper Level 10 Start Map 1"},
                                           MissionCase{GameMode::BombDiffuse, 0, 3, "BombDiffuse Level 0 Start Map 3"},
                                           MissionCase{GameMode::TimeTrial, 25, 2, "TimeTrial Level 25 Start Map 2"}),
                         [](const auto& info) { return game::ToString(info.param.mode); });

TEST(AnalyticsEvents, AProcessResetStartsTheAnalyticsClientAfresh) {
    engine::World w;
    analytics::AnalyticsService::Get().Initialize();
    analytics::AnalyticsService::Get().NewProgressionEvent(analytics::ProgressionStatus::Start, events::MainMenu);
    ASSERT_EQ(analytics::AnalyticsService::Get().sent().size(), 1u);
    EXPECT_EQ(analytics::AnalyticsService::Get().sent()[0].text, "Main Menu");
    game::ResetProcessState();
    EXPECT_TRUE(analytics::AnalyticsService::Get().sent().empty());
    EXPECT_FALSE(analytics::AnalyticsService::Get().isInitialized());
}

}  // namespace
