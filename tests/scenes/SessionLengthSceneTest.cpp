// The play-time counter of a whole run: made by the first menu, kept through
// a mission and a return to the menu, one counter all along.
#include <gtest/gtest.h>

#include "MainMenuFixture.h"
#include "game/services/SessionLenthCalculator.h"
#include "game/state/PlaySelection.h"

namespace {

using game::SessionLenthCalculator;
using testsupport::MainMenuFixture;

class SessionLengthScenes : public MainMenuFixture {
protected:
    // The menu fixture is used here with a mission as well, so the map scenes are registered
    // before the test loads MapTwo by name.
    SessionLengthScenes() { scenes::RegisterMapScenes(); }
    static size_t Counters() { return engine::FindObjectsOfType<SessionLenthCalculator>().size(); }
};

TEST_F(SessionLengthScenes, OneCounterRunsThroughAMissionAndBackToTheMenu) {
    Returning();
    Start();
    ASSERT_EQ(Counters(), 1u);
    // The reference goes empty if its object is destroyed. The later checks on it therefore prove
    // that this very counter survived both loads, not that a new one took its place.
    engine::Ref<SessionLenthCalculator> counter = engine::FindObjectOfType<SessionLenthCalculator>();
    EXPECT_TRUE(counter->gameObject()->persistent());
    Seconds(10);

    auto& sel = game::PlaySelection::Get();
    sel.currentGameMode = game::GameMode::LevelBased;
    sel.currentMap = 0;
    sel.currentLevel = 2;
    engine::SceneManager::LoadScene("MapTwo");
    Seconds(20);
    ASSERT_TRUE(counter) << "kept across the load";

    engine::SceneManager::LoadScene("MainMenu");
    Seconds(5);
    EXPECT_TRUE(counter);
    EXPECT_EQ(Counters(), 1u) << "the menu found it still counting";
    // The runs of 10, 20 and 5 s make 35, and one further frame adds 1/60. A second counter
    // running alongside would push the sum well past the tolerance.
    EXPECT_NEAR(SessionLenthCalculator::sessionLegth, 35 + 1.0 / 60, 1e-3) << "every frame counted once";

    // Pausing the application is what makes the total appear in the saved preferences.
    w.SetApplicationPause(true);
    EXPECT_NEAR(engine::PlayerPrefs::GetFloat("SessionLength"), 35 + 1.0 / 60, 1e-3);
    EXPECT_EQ(Errors(), 0) << ErrorLines();
}

}  // namespace
