// Missions end to end through fps sim's own run: the objective window closed
// by a tap, the waves, kills through the hit zones, replacements and the
// reward request; a deathmatch whose bots find each other and trade fire.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/SimCommand.h"
#include "engine/Engine.h"
#include "game/mission/GameManager.h"
#include "game/tdm/tdmAI.h"
#include "packages/ai/AgentHealth.h"
#include "packages/ai/AgentHitBox.h"

namespace fs = std::filesystem;

namespace {

using fps::app::SimOptions;
using fps::app::SimRun;

class SimMission : public testing::Test {
protected:
    fs::path dir;
    fps::app::Context ctx;

    void SetUp() override {
        char tmpl[] = "/tmp/fps-simmission-XXXXXX";
        dir = mkdtemp(tmpl);
        ctx.dataDir = dir;
        ctx.gameData = FPS_TEST_DATA_DIR;
    }
    void TearDown() override { fs::remove_all(dir); }

    static SimOptions Options(const std::string& mode, int map, int level, std::vector<std::string> taps) {
        SimOptions o;
        o.mode = mode;
        o.map = map;
        o.level = level;
        o.frames = 0;
        o.taps = std::move(taps);
        return o;
    }

    static std::vector<game::tdmAI*> Living(const char* tag) {
        std::vector<game::tdmAI*> out;
        for (game::tdmAI* glue : engine::FindObjectsOfType<game::tdmAI>())
            if (glue->gameObject()->CompareTag(tag) && !glue->isDead) out.push_back(glue);
        return out;
    }
    // A shot of the player's landing on the soldier's head zone.
    static void HeadShot(game::tdmAI& soldier, float damage) {
        for (ai::AgentHitBox* zone : soldier.gameObject()->GetComponentsInChildren<ai::AgentHitBox>())
            if (zone->zone == ai::HitZone::Head) zone->Hit(damage, nullptr, true);
    }
    static int Frames(double seconds) { return int(seconds * 60 + 0.5); }
};

constexpr const char* kClose = "Canvas/MissionDialogue/CloseButton";

TEST_F(SimMission, ACampaignLevelIsPlayedToItsRewardByTapsAndShots) {
    {
        // The first mission of the installation runs the tutorial; the walk
        // below is a later one.
        SimRun first(Options("LevelBased", 0, 1, {kClose}), ctx);
        ASSERT_EQ(first.Run(), 0);
        EXPECT_FALSE(first.Summary()["missionStarted"].get<bool>());
    }
    SimRun run(Options("LevelBased", 0, 1, {kClose}), ctx);
    ASSERT_EQ(run.Run(), 0);
    engine::World& w = run.world();
    nlohmann::json j = run.Summary();
    ASSERT_TRUE(j["missionStarted"].get<bool>());
    game::GameManager* gm = game::GameManager::instance.get();
    ASSERT_NE(gm, nullptr);
    const int n = gm->maxEnemies;
    ASSERT_GE(n, 4);
    EXPECT_EQ(j["objectiveText"], "0 / " + std::to_string(n));
    EXPECT_EQ(j["timerText"], "");  // shown from the first frame the timer runs

    // The opening wave: one soldier 2, 4 and 6 s after the start.
    for (int expected : {1, 2, 3}) {
        w.Step(Frames(1.9));
        EXPECT_EQ(run.Summary()["enemiesAlive"], expected - 1);
        w.Step(Frames(0.1) + 1);
        EXPECT_EQ(run.Summary()["enemiesAlive"], expected);
    }
    EXPECT_EQ(run.Summary()["timerText"], "04:54");  // 6.05 s gone

    int killed = 0;
    while (killed < n) {
        std::vector<game::tdmAI*> standing = Living("Enemy");
        ASSERT_FALSE(standing.empty()) << "after " << killed << " kills";
        HeadShot(*standing.front(), 1000);
        ++killed;
        j = run.Summary();
        EXPECT_EQ(j["objectiveText"], std::to_string(killed) + " / " + std::to_string(n));
        EXPECT_EQ(j["enemiesKilled"], killed);
        EXPECT_EQ(j["endRequests"]["rewardPanel"], killed == n ? 1 : 0);
        if (killed == n) break;
        // Its replacement comes 5 s later, while the level has enemies left to make.
        const int before = j["enemiesAlive"];
        const bool replaced = gm->spawnedEnemies < n;
        w.Step(Frames(4.9));
        EXPECT_EQ(run.Summary()["enemiesAlive"], before);
        w.Step(Frames(0.2));
        EXPECT_EQ(run.Summary()["enemiesAlive"], before + (replaced ? 1 : 0)) << "kill " << killed;
    }
    EXPECT_EQ(gm->spawnedEnemies, n);
    EXPECT_FALSE(gm->timerIsRunning);
    EXPECT_EQ(run.Summary()["errors"], 0) << testing::PrintToString(w.log().lines().size());
}

TEST_F(SimMission, DeathmatchBotsFindEachOtherAndTradeFire) {
    SimOptions o = Options("TDM", 2, 1, {});
    o.frames = Frames(3.5);  // past the count-down
    SimRun run(o, ctx);
    ASSERT_EQ(run.Run(), 0);
    nlohmann::json j = run.Summary();
    EXPECT_TRUE(j["missionStarted"].get<bool>());
    EXPECT_EQ(j["enemiesAlive"], 4);
    EXPECT_EQ(j["friendsAlive"], 3);

    auto hurt = [](const char* tag) {
        int n = 0;
        for (game::tdmAI* glue : Living(tag)) {
            auto* health = glue->gameObject()->GetComponent<ai::AgentHealth>();
            if (health && health->health < health->maxHealth) ++n;
        }
        return n;
    };
    engine::World& w = run.world();
    for (int second = 0; second < 60 && (hurt("Enemy") == 0 || hurt("Friend") == 0); ++second) w.Step(60);
    EXPECT_GT(hurt("Enemy"), 0) << "no enemy bot was hit";
    EXPECT_GT(hurt("Friend"), 0) << "no friendly bot was hit";
    EXPECT_EQ(run.Summary()["errors"], 0);
}

}  // namespace
