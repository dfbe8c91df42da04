// The progression events of the menu and of a mission's start, sent through
// the built scenes as a player reaches each screen and choice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MainMenuFixture.h"
#include "MapSceneFixture.h"
#include "MenuTap.h"
#include "packages/analytics/AnalyticsService.h"

namespace {

using analytics::AnalyticsService;
using analytics::ProgressionStatus;
using testsupport::Tap;

// The texts sent from `from` on; every one of these events is a Start.
std::vector<std::string> CatalogueSentSince(size_t from) {
    std::vector<std::string> out;
    const auto& sent = AnalyticsService::Get().sent();
    for (size_t i = from; i < sent.size(); ++i) {
        EXPECT_EQ(sent[i].status, ProgressionStatus::Start) << sent[i].text;
        out.push_back(sent[i].text);
    }
    return out;
}

class AnalyticsMenuCatalogue : public testsupport::MainMenuFixture {};

TEST_F(AnalyticsMenuCatalogue, EachScreenAndChoiceSendsItsText) {
    Returning();
    for (int mode = 2; mode <= 5; ++mode) engine::PlayerPrefs::SetInt("Mode" + std::to_string(mode), 1);
    Start();
    size_t from = AnalyticsService::Get().sent().size();
    Tap("Canvas/BtnStart");  // the gun screen, which starts in the next frame
    w.Step();
    EXPECT_EQ(CatalogueSentSince(from), (std::vector<std::string>{"Gun Selection"}));
    Tap("Canvas/BtnStart");  // the mode and map screen

    const struct {
        const char* button;
        const char* text;
    } modes[] = {
        {"TDM", "TDM Mode Selected"},           {"Campaign", "Level Mode Selected"},
        {"BombDefusal", "Bomb Mode Selected"},  {"Companion", "Companion Mode Selected"},
        {"TimeTrial", "Time Mode Selected"},    {"GrenadeKnife", "Grenade Mode Selected"},
    };
    for (const auto& m : modes) {
        from = AnalyticsService::Get().sent().size();
        Tap(std::string("Canvas/MapPanel/Modes/") + m.button);
        EXPECT_EQ(CatalogueSentSince(from), (std::vector<std::string>{m.text})) << m.button;
        Tap("Canvas/NavBar/MapBtn");  // the unlocked modes go on to the level list: back
    }

    Tap("Canvas/MapPanel/Modes/Campaign");
    Tap("Canvas/BtnStart");  // the level list
    from = AnalyticsService::Get().sent().size();
    Tap("Canvas/LevelPanel/LevelScrollView/Levels/1");
    EXPECT_EQ(CatalogueSentSince(from), (std::vector<std::string>{"Level Mode Selected"})) << "a level picked";
}

TEST_F(AnalyticsMenuCatalogue, ALockedModeSendsNothing) {
    Returning();
    Start();
    Tap("Canvas/BtnStart");
    Tap("Canvas/BtnStart");
    const size_t from = AnalyticsService::Get().sent().size();
    Tap("Canvas/MapPanel/Modes/BombDefusal");
    EXPECT_TRUE(CatalogueSentSince(from).empty());
}

struct MissionStartCase {
    game::GameMode mode;
    int map, level;
    const char* text;
};

class AnalyticsMissionStart : public maptest::MapSceneTest, public testing::WithParamInterface<MissionStartCase> {};

TEST_P(AnalyticsMissionStart, TheLevelsDataStepSendsTheMissionText) {
    const MissionStartCase& c = GetParam();
    AnalyticsService::Get().Initialize();  // as the menu left it
    ASSERT_NE(Mission(c.mode, c.map, c.level), nullptr) << testing::PrintToString(Errors());
    w.Step();
    const size_t from = AnalyticsService::Get().sent().size();
    gm()->DisbaleCoRoutinePower();  // the objective window closed: the mission starts
    EXPECT_EQ(CatalogueSentSince(from), (std::vector<std::string>{c.text}));
    EXPECT_TRUE(Errors().empty()) << testing::PrintToString(Errors());
}

INSTANTIATE_TEST_SUITE_P(
    Modes, AnalyticsMissionStart,
    testing::Values(MissionStartCase{game::GameMode::LevelBased, 0, 3, "LevelBased Level 3 Start Map 0"},
                    MissionStartCase{game::GameMode::BombDiffuse, 1, 2, "BombDiffuse Level 2 Start Map 1"},
                    MissionStartCase{game::GameMode::Companion, 3, 4, "Companion Level 4 Start Map 3"},
                    MissionStartCase{game::GameMode::TimeTrial, 2, 7, "TimeTrial Level 7 Start Map 2"},
                    MissionStartCase{game::GameMode::Grenade, 0, 1, "Grenade Level 1 Start Map 0"},
                    // Every fifth level on map 1 is played from the sniper post.
                    MissionStartCase{game::GameMode::LevelBased, 1, 5, "Sniper Level 5 Start Map 1"}),
    [](const auto& info) { return std::string(game::ToString(info.param.mode)) + std::to_string(info.param.map); });

}  // namespace
