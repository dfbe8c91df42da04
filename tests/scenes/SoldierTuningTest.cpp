// The soldiers a map scene creates fight with the values of data/ai.json: a
// mission's with those of its level, a deathmatch's bots with the deathmatch's
// own, whatever level the selection still holds.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Engine.h"
#include "game/tdm/SpawnManager.h"
#include "packages/ai/AIAttack.h"
#include "packages/ai/AISettings.h"
#include "scenes/MapSceneFixture.h"

namespace {

using game::GameMode;

class SoldierTuningTest : public maptest::MapSceneTest {
protected:
    std::vector<ai::AIAttack*> Soldiers() { return engine::FindObjectsOfType<ai::AIAttack>(); }
};

TEST_F(SoldierTuningTest, AMissionsSoldiersTakeTheirLevelsSpreadAndADeathmatchsBotsTheirOwnValues) {
    const ai::AISettings settings = ai::LoadAISettings();
    ASSERT_NE(settings.InaccuracyAt(40), settings.deathmatch.inaccuracy) << "the case would show nothing";

    game::GameManager* g = Mission(GameMode::LevelBased, 0, 40);
    ASSERT_NE(g, nullptr);
    w.Step();
    g->maxEnemies = 1;
    g->SpawnEnemy(0);
    w.Step(2);
    ASSERT_FALSE(Soldiers().empty());
    for (const ai::AIAttack* a : Soldiers()) {
        EXPECT_FLOAT_EQ(a->inaccuracy, settings.InaccuracyAt(40));
        EXPECT_FLOAT_EQ(a->reactionTime, settings.reactionTime);
    }

    // The same level left in the selection, now in a deathmatch.
    ASSERT_NE(FromMenu(GameMode::TDM, 2, 40), nullptr);  // the menu draws the teams the bots stand for
    w.Step(Frames(2.5f));  // the spawner takes the faction's templates 2 s after it starts
    game::SpawnManager::instance->SpawnEnemiesAndFriends();
    w.Step(2);
    ASSERT_FALSE(Soldiers().empty());
    for (const ai::AIAttack* a : Soldiers()) {
        EXPECT_FLOAT_EQ(a->inaccuracy, settings.deathmatch.inaccuracy);
        EXPECT_FLOAT_EQ(a->reactionTime, settings.deathmatch.reactionTime);
        EXPECT_EQ(a->burstLength, settings.deathmatch.burstLength);
        EXPECT_FLOAT_EQ(a->burstPause, settings.deathmatch.burstPause);
    }
}

}  // namespace
