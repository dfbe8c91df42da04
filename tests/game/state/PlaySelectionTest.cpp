// The process-wide play selection starts, and resets to, the values a fresh
// start of the program has.
#include "game/state/PlaySelection.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"

namespace game {
namespace {

// Run before the fields are changed and again after the reset, so both states are held to the same
// list.
void ExpectInitial(const PlaySelection& s) {
    EXPECT_EQ(s.currentGameMode, GameMode::TDM);
    EXPECT_EQ(s.ModeSniper, GameMode::TDM);
    EXPECT_EQ(s.tdmPoints, 250);
    EXPECT_EQ(s.friendlyBots, 2);
    EXPECT_EQ(s.enemyBots, 3);
    EXPECT_EQ(s.currentMap, 0);
    EXPECT_EQ(s.currentLevel, 0);
    EXPECT_FALSE(s.sniperOn);
    EXPECT_EQ(s.SquadNumber, 0);
    EXPECT_EQ(s.currentGun, 0);
    for (int t : {s.bagType, s.hatType, s.shirtType, s.maskType, s.armorType, s.eyeType, s.trouserType})
        EXPECT_EQ(t, 0);
    // Selections start at -1 while the types start at 0, so a reset that merely zeroed everything
    // would fail here.
    for (int sel : {s.bagSelected, s.hatSelected, s.shirtSelected, s.maskSelected, s.armorSelected,
                    s.eyeSelected, s.trouserSelected})
        EXPECT_EQ(sel, -1);
    EXPECT_EQ(s.headshotLvlScore, 0);
    EXPECT_FALSE(s.Enemy_Detected);
    EXPECT_EQ(s.KillerName, "");
    EXPECT_EQ(s.KillerId, 0);
    EXPECT_EQ(s.sessionLegth, 0.0f);
    EXPECT_EQ(s.raindropcount, 0);
    EXPECT_FALSE(s.RayChek);
}

TEST(PlaySelectionReset, RestoresEveryInitialValue) {
    // The selection is shared by the whole process, so whatever an earlier test left in it has to
    // go first.
    ResetProcessState();
    auto& s = PlaySelection::Get();
    ExpectInitial(s);

    // A finished sniper level in the middle of a deathmatch-heavy session.
    s.currentGameMode = GameMode::Sniper;
    // Each value set here differs from its initial one; a field left at its default would pass
    // even if the reset missed it. A new field needs a line here and one in ExpectInitial.
    s.ModeSniper = GameMode::Companion;
    s.tdmPoints = 10;
    s.friendlyBots = 1;
    s.enemyBots = 2;
    s.currentMap = 2;
    s.currentLevel = 15;
    s.sniperOn = true;
    s.SquadNumber = 2;
    s.currentGun = 7;
    s.bagType = s.hatType = s.shirtType = s.maskType = s.armorType = s.eyeType = s.trouserType = 3;
    s.bagSelected = s.hatSelected = s.shirtSelected = s.maskSelected = s.armorSelected = s.eyeSelected =
        s.trouserSelected = 4;
    s.headshotLvlScore = 6;
    s.Enemy_Detected = true;
    s.KillerName = "Bot_3";
    s.KillerId = 5;
    s.sessionLegth = 321.5f;
    s.raindropcount = 9;
    s.RayChek = true;

    ResetProcessState();
    ExpectInitial(PlaySelection::Get());
}

TEST(PlaySelectionReset, SelectionOutlivesASceneLoad) {
    ResetProcessState();
    engine::World w;
    w.RegisterScene("MapThree", [] { engine::GameObject::Create("GameManager"); });
    PlaySelection::Get().currentMap = 1;
    PlaySelection::Get().currentLevel = 5;
    w.LoadScene("MapThree");
    // Without a completed load the unchanged values below would prove nothing, so the test stops
    // here.
    ASSERT_EQ(w.activeScene(), "MapThree");
    EXPECT_EQ(PlaySelection::Get().currentMap, 1);
    EXPECT_EQ(PlaySelection::Get().currentLevel, 5);
    // Leaves no map 1 and level 5 behind for the tests that follow in the same process.
    ResetProcessState();
}

}  // namespace
}  // namespace game
