// The menu controller alone, on a menu without a profile summary.
#include "game/frontend/MainMenuManager.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/Engine.h"
#include "game/state/PlaySelection.h"

namespace {

using engine::PlayerPrefs;
using game::MainMenuManager;

// A controller with the name text only: no name field, so no summary.
class MainMenuManagerBare : public testing::Test {
protected:
    void SetUp() override {
        // The process-wide state is reset here and again in TearDown, so a case neither inherits
        // state from an earlier one nor leaves its own behind.
        game::ResetProcessState();
        auto* obj = engine::GameObject::Create("Menu");
        menu = obj->AddComponent<MainMenuManager>();
        menu->playerNameText = engine::GameObject::Create("Name", obj)->AddComponent<engine::Text>();
        rank = engine::GameObject::Create("Rank", obj)->AddComponent<engine::Text>();
        // A marker text: if the refresh wrote anything to the rank, even an empty string, the
        // comparison with it would fail.
        rank->text = "as before";
        menu->PlayerRank = rank;
    }
    void TearDown() override { game::ResetProcessState(); }

    engine::World w;
    MainMenuManager* menu = nullptr;
    engine::Text* rank = nullptr;
};

TEST_F(MainMenuManagerBare, WithoutTheNameFieldTheRefreshEndsAfterTheName) {
    // Two spaces rather than an empty string: a name made only of blanks has to count as empty and
    // be replaced.
    PlayerPrefs::SetString("PlayerName", "  ");
    PlayerPrefs::SetInt("EnemyBotsKilled", 120);
    menu->SetProfileData();
    EXPECT_EQ(w.log().Count(engine::LogLevel::Error), 0);
    EXPECT_TRUE(w.log().Contains("Name is empty"));
    // Read back from the preferences, so the test shows that the generated name was stored and not
    // only displayed.
    const std::string name = PlayerPrefs::GetString("PlayerName");
    // A search from position 0 with rfind can match only at the very start, which makes this a
    // prefix test.
    EXPECT_EQ(name.rfind("Player_", 0), 0u) << name;
    EXPECT_EQ(menu->playerNameText->text, name);
    EXPECT_EQ(rank->text, "as before");
}

TEST_F(MainMenuManagerBare, APresentNameIsShownAndLoggedWithTheControllersObject) {
    PlayerPrefs::SetString("PlayerName", "Ace");
    menu->playerNameText = nullptr;  // nor is a missing name text an error
    menu->SetProfileData();
    EXPECT_TRUE(w.log().Contains(" Not Null :Menu"));
    EXPECT_FALSE(w.log().Contains("Name is empty"));
    EXPECT_EQ(PlayerPrefs::GetString("PlayerName"), "Ace");
    EXPECT_EQ(w.log().Count(engine::LogLevel::Error), 0);
}

// The everyday ratios are checked on the built menu; these are the edges.
struct RatioCase {
    const char* label;
    int32_t wins, losses;
    const char* text;
};

class WinLooseRatio : public testing::TestWithParam<RatioCase> {};

TEST_P(WinLooseRatio, TruncatedPercentWithoutDividingByZeroOrWrapping) {
    // The percentage is wins * 100 / (wins + losses), rounded down: 1 win and 199 losses give 100
    // / 200, shown as 0%.
    EXPECT_EQ(MainMenuManager::WinLooseRatioText(GetParam().wins, GetParam().losses), GetParam().text);
}

// Two such counts already add up to more than an int32_t holds, and so does one of them times 100,
// so the sum and the product both need a wider type.
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

INSTANTIATE_TEST_SUITE_P(Counts, WinLooseRatio,
                         testing::Values(RatioCase{"underOnePercent", 1, 199, "0%"},
                                         RatioCase{"hugeEven", kMax, kMax, "50%"},
                                         RatioCase{"hugeUnbeaten", kMax, 0, "100%"}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
