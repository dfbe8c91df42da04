// Every scene holds one GPGSManager, so a report from any scene reaches the
// games service and the player is signed in whichever scene comes up first.
#include <gtest/gtest.h>

#include "game/services/GPGSManager.h"
#include "packages/gameservices/PlayServices.h"
#include "scenes/MapSceneFixture.h"

namespace {

using game::GameMode;

class GPGSScenes : public maptest::MapSceneTest {
protected:
    GPGSScenes() { scenes::RegisterMainMenuScene(); }

    void ExpectOneSignedInManager() {
        w.Step();  // the scene's first frame: every Start
        auto managers = engine::FindObjectsOfType<game::GPGSManager>();
        ASSERT_EQ(managers.size(), 1u);
        EXPECT_EQ(game::GPGSManager::instance.get(), managers[0]);
        EXPECT_TRUE(gameservices::PlayServices::Get().isAuthenticated());
        EXPECT_TRUE(Errors().empty()) << testing::PrintToString(Errors());
    }
};

TEST_F(GPGSScenes, TheMenuHoldsOne) {
    engine::SceneManager::LoadScene("MainMenu");
    ExpectOneSignedInManager();
}

TEST_F(GPGSScenes, EveryMapSceneHoldsOneInEachMode) {
    struct Case {
        GameMode mode;
        int map;
    };
    for (Case c : {Case{GameMode::LevelBased, 0}, Case{GameMode::LevelBased, 1}, Case{GameMode::LevelBased, 2},
                   Case{GameMode::LevelBased, 3}, Case{GameMode::TDM, 0}}) {
        SCOPED_TRACE(maptest::SceneFor(c.mode, c.map));
        game::ResetProcessState();
        Mission(c.mode, c.map, 1);
        ExpectOneSignedInManager();
    }
}

}  // namespace
