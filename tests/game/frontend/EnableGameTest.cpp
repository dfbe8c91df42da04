// The map scene's start-up object on its own: the intro cut-scene rule, the
// static dressing, and the data object it brings in unless it is a test scene.
#include "game/frontend/EnableGame.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "game/state/PlaySelection.h"

namespace {

using game::EnableGame;

class EnableGameTest : public testing::Test {
protected:
    engine::World w;
    // Counts how often the data prefab's factory runs, which shows whether a scene asked for the
    // object at all.
    int made = 0;

    EnableGameTest() { game::ResetProcessState(); }
    ~EnableGameTest() override { game::ResetProcessState(); }

    // A scene holding only the start-up object, its dressing and its cut-scene.
    EnableGame* Scene(int level, bool sniperOn, bool test) {
        // The selection is set before the scene is built, because the start-up object reads it
        // while waking.
        game::PlaySelection::Get().currentLevel = level;
        game::PlaySelection::Get().sniperOn = sniperOn;
        EnableGame* enable = nullptr;
        // All fields are filled inside the callback, since start-up uses them. When Scene returns,
        // the tests can check the outcome at once.
        engine::Build([&] {
            engine::GameObject* statics = engine::GameObject::Create("game_Static");
            // Starts off, so that finding it on later proves it was woken; the cut-scene starts
            // on, so a hidden one was switched off.
            statics->SetActive(false);
            engine::GameObject* cut = engine::GameObject::Create("CutScene");
            engine::GameObject* root = engine::GameObject::Create("EnableGame");
            enable = root->AddComponent<EnableGame>();
            enable->game_Static = statics;
            enable->cutScene = cut;
            enable->test = test;
            enable->game_Data = engine::Prefab{"game_Data", [this] {
                                                   ++made;
                                                   return engine::GameObject::Create("GameData");
                                               }};
            return root;
        });
        return enable;
    }
};

struct CutSceneCase {
    int level;
    bool sniperOn;
    bool shown;
};

class CutSceneRule : public EnableGameTest, public testing::WithParamInterface<CutSceneCase> {};

TEST_P(CutSceneRule, ShownExactlyOffEveryFifthLevelAndOffSniperMissions) {
    const CutSceneCase c = GetParam();
    // Passing true for test keeps the data object out of these cases.
    EnableGame* enable = Scene(c.level, c.sniperOn, true);
    EXPECT_EQ(enable->cutScene->activeSelf(), c.shown);
}

// Level 11 is shown without the sniper flag and hidden with it, which isolates that flag. Level 10
// is hidden because it divides by 5, and level 5 with the flag meets both reasons.
INSTANTIATE_TEST_SUITE_P(Levels, CutSceneRule,
                         testing::Values(CutSceneCase{5, false, false}, CutSceneCase{10, false, false},
                                         CutSceneCase{15, false, false}, CutSceneCase{11, false, true},
                                         CutSceneCase{6, false, true},
                                         CutSceneCase{5, true, false}, CutSceneCase{11, true, false},
                                         CutSceneCase{1, false, true}));

TEST_F(EnableGameTest, WakesTheDressingAndBringsInTheDataObjectUnlessATestScene) {
    EnableGame* enable = Scene(3, false, false);
    EXPECT_EQ(EnableGame::instance.get(), enable);
    EXPECT_TRUE(enable->game_Static->activeSelf());
    EXPECT_EQ(made, 1);
    ASSERT_NE(enable->gameData().get(), nullptr);
    EXPECT_TRUE(enable->gameData()->activeInHierarchy());

    // A second start-up object in the same world takes over the instance, while the count staying
    // at 1 shows that it never ran the factory.
    EnableGame* testScene = Scene(3, false, true);
    EXPECT_EQ(EnableGame::instance.get(), testScene) << "the newest start-up object is the scene's";
    EXPECT_EQ(made, 1);
    EXPECT_EQ(testScene->gameData().get(), nullptr);
}

}  // namespace
