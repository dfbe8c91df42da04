/*
 * Checks what the squad display does each time it is switched on: it draws a squad number, shows
 * that squad, and sets the companions according to the game mode. The fixture builds the display
 * switched off with its squads and companions hidden, so the tests decide when a draw happens by
 * activating it. The drawn number and the game mode are static, which is why the process state is
 * reset around the tests. A separate helper builds its own worlds to compare the draws of
 * different seeds.
 */
#include "game/frontend/SquadSelection.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "engine/Engine.h"
#include "game/frontend/MainMenuManager.h"
#include "game/state/PlaySelection.h"

namespace {

using game::GameMode;
using game::SquadSelection;

class SquadSelectionTest : public testing::Test {
protected:
    engine::World w;
    engine::GameObject* display = nullptr;
    SquadSelection* squads = nullptr;

    void SetUp() override {
        game::ResetProcessState();
        // Built switched off, as the squad display waits for its panel.
        display = engine::GameObject::Create("SquadDisplay");
        display->SetActive(false);
        squads = display->AddComponent<SquadSelection>();
        for (const char* name : {"Army", "Terrorists", "Cyber"}) {
            auto* s = engine::GameObject::Create(name, display);
            s->SetActive(false);
            squads->Squads.push_back(s);
        }
        for (const char* name : {"CompanionLeft", "CompanionRight"}) {
            auto* c = engine::GameObject::Create(name, display);
            c->SetActive(false);
            squads->Companions.push_back(c);
        }
    }
    void TearDown() override { game::ResetProcessState(); }
};

TEST_F(SquadSelectionTest, ShowsTheDrawnSquadAndKeepsTheDrawInThePlaySelection) {
    std::set<int> drawn;
    for (int i = 0; i < 30; ++i) {
        display->SetActive(true);
        const int n = SquadSelection::SquadNumber;
        // Asserted before the number is used as an index into the three squads.
        ASSERT_TRUE(n >= 0 && n < 3);
        EXPECT_EQ(game::PlaySelection::Get().SquadNumber, n);
        EXPECT_TRUE(squads->Squads[size_t(n)]->activeSelf());
        drawn.insert(n);
        // Switching the display off lets the next round switch it on and draw again. The squads
        // are hidden by hand, because the display leaves the others as they are and an old squad
        // would otherwise satisfy the next check.
        display->SetActive(false);
        for (auto& s : squads->Squads) s->SetActive(false);
    }
    EXPECT_EQ(drawn.size(), 3u) << "every faction comes up";
}

// The squads a fresh world of that seed draws, display after display.
std::vector<int> SquadsDrawn(uint64_t seed) {
    game::ResetProcessState();
    // The world is local to this call, so each call starts its random sequence afresh from the
    // seed. The tests of the seed use no fixture, since that would hold a second world at the same
    // time.
    engine::World w(engine::WorldOptions{seed});
    engine::GameObject* display = engine::GameObject::Create("SquadDisplay");
    display->SetActive(false);
    auto* squads = display->AddComponent<SquadSelection>();
    for (const char* name : {"Army", "Terrorists", "Cyber"})
        squads->Squads.push_back(engine::GameObject::Create(name, display));
    std::vector<int> drawn;
    for (int i = 0; i < 8; ++i) {
        display->SetActive(true);
        drawn.push_back(SquadSelection::SquadNumber);
        display->SetActive(false);
    }
    game::ResetProcessState();
    return drawn;
}

TEST(SquadSelectionSeed, TheDrawFollowsTheWorldsSeed) {
    EXPECT_EQ(SquadsDrawn(5), SquadsDrawn(5)) << "same seed, same squads";
    // Collecting whole sequences of eight draws makes a chance match unlikely: three squads allow
    // 3^8 = 6561 sequences. A size above 1 means that at least two seeds differ.
    std::set<std::vector<int>> runs;
    for (uint64_t seed = 1; seed <= 4; ++seed) runs.insert(SquadsDrawn(seed));
    EXPECT_GT(runs.size(), 1u) << "every seed drew the same squads";
}

TEST_F(SquadSelectionTest, OtherSquadsAreLeftAsTheSceneHasThem) {
    // With all squads on beforehand, a display that hid the ones it did not draw would fail here.
    for (auto& s : squads->Squads) s->SetActive(true);
    display->SetActive(true);
    for (auto& s : squads->Squads) EXPECT_TRUE(s->activeSelf());
}

struct ModeCase {
    GameMode mode;
    bool companions;
};

class SquadCompanions : public SquadSelectionTest, public testing::WithParamInterface<ModeCase> {};

TEST_P(SquadCompanions, ShownOnlyInCompanionAndDeathmatchModes) {
    // Starting from the opposite state means the display has to act in both directions, hiding
    // companions as well as showing them.
    for (auto& c : squads->Companions) c->SetActive(!GetParam().companions);  // the opposite beforehand
    // The mode must be set before the display is switched on, since the companions are expected to
    // match it right after activation.
    game::MainMenuManager::currentGameMode = GetParam().mode;
    display->SetActive(true);
    for (auto& c : squads->Companions) EXPECT_EQ(c->activeSelf(), GetParam().companions);
}

// The test names come from the mode's own text, so each mode can appear only once in this list.
INSTANTIATE_TEST_SUITE_P(Modes, SquadCompanions,
                         testing::Values(ModeCase{GameMode::TDM, true}, ModeCase{GameMode::Companion, true},
                                         ModeCase{GameMode::LevelBased, false},
                                         ModeCase{GameMode::BombDiffuse, false}, ModeCase{GameMode::Grenade, false},
                                         ModeCase{GameMode::MiniGun, false}, ModeCase{GameMode::TimeTrial, false},
                                         ModeCase{GameMode::Sniper, false}),
                         [](const testing::TestParamInfo<ModeCase>& info) { return game::ToString(info.param.mode); });

}  // namespace
