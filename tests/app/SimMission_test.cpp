// Missions end to end through fps sim's own run: the objective window closed
// by a tap, the waves, kills through the hit zones, replacements and the
// reward request; a deathmatch whose bots find each other and trade fire, and
// one played until both sides have scored through real deaths.
#include <gtest/gtest.h>

#include "SimInProcess.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/SimCommand.h"
#include "engine/Engine.h"
#include "game/mission/GameManager.h"
#include "game/tdm/TDMPlayersHandlerScript.h"
#include "game/tdm/tdmAI.h"
#include "packages/ai/SoldierAI.h"
#include "packages/ai/AgentHealth.h"
#include "packages/ai/AgentHitBox.h"

namespace fs = std::filesystem;

namespace {

using fps::app::SimOptions;
using fps::app::SimRun;

class SimMission : public apptest::SimInProcessTest {
protected:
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
    // The kills below are the test's own shots: the player's automatic fire
    // would take the soldiers that walk into its view first.
    gm->AutoShootSettings(false);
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

TEST_F(SimMission, ADeathmatchScoresOnBothSidesThroughRealDeathsAndCreditsTheRecords) {
    SimOptions o = Options("TDM", 2, 1, {});
    SimRun run(o, ctx);
    ASSERT_EQ(run.Run(), 0);
    engine::World& w = run.world();
    game::GameManager* gm = game::GameManager::instance.get();
    ASSERT_NE(gm, nullptr);
    game::TDMPlayersHandlerScript* roster = gm->playerStatsHolder.get();
    ASSERT_NE(roster, nullptr);
    ASSERT_EQ(roster->TeamAPlayers.size(), 4u);
    ASSERT_EQ(roster->TeamBPlayers.size(), 4u);
    EXPECT_EQ(roster->TeamAPlayers[0], roster->myInfo) << "the drawn roster holds the player at the head of team A";

    // The count-down: nobody stands until it ends, then four enemies and three friends.
    nlohmann::json j = run.Summary();
    EXPECT_FALSE(j["missionStarted"].get<bool>());
    EXPECT_EQ(j["enemiesAlive"], 0);
    w.Step(Frames(3.5));
    j = run.Summary();
    ASSERT_TRUE(j["missionStarted"].get<bool>());
    EXPECT_EQ(j["enemiesAlive"], 4);
    EXPECT_EQ(j["friendsAlive"], 3);
    EXPECT_EQ(j["playerScore"], 0);
    EXPECT_EQ(j["enemyScore"], 0);

    auto sum = [](const std::vector<game::PlayerInfoRef>& team, int game::PlayerInfo::*field) {
        int n = 0;
        for (const auto& m : team) n += (*m).*field;
        return n;
    };
    auto lines = [&](const std::string& fragment) {
        int n = 0;
        for (const auto& line : w.log().lines())
            if (line.text.find(fragment) != std::string::npos) ++n;
        return n;
    };
    // Every bot death scores for the other side and credits one kill: to a
    // member of the other side, or, for a shot from its own side, to nobody,
    // with the scoreboard's "not found" line.
    auto check = [&] {
        EXPECT_EQ(gm->playerScore, sum(roster->TeamBPlayers, &game::PlayerInfo::playerDeaths));
        EXPECT_EQ(gm->enemyScore, sum(roster->TeamAPlayers, &game::PlayerInfo::playerDeaths));
        const int deaths = gm->playerScore + gm->enemyScore;
        const int kills = sum(roster->TeamAPlayers, &game::PlayerInfo::playerKills) +
                          sum(roster->TeamBPlayers, &game::PlayerInfo::playerKills);
        EXPECT_EQ(kills + lines("Kill Player Player info not found!!") + lines("Kill Enemy Player info not found!!"),
                  deaths);
    };
    const int checksBefore = gm->endRequests.checkTdmScore;
    int seconds = 0;
    for (; seconds < 200 && (gm->playerScore < 3 || gm->enemyScore < 3); ++seconds) {
        w.Step(60);
        check();
    }
    EXPECT_GE(gm->playerScore, 3) << "after " << seconds << " s";
    EXPECT_GE(gm->enemyScore, 3) << "after " << seconds << " s";
    // Short of the points target and of the clock: the outcome check only has been asked for.
    EXPECT_LT(gm->playerScore, gm->totalScore);
    EXPECT_LT(gm->enemyScore, gm->totalScore);
    EXPECT_TRUE(gm->timerIsRunning);
    EXPECT_GE(gm->endRequests.checkTdmScore - checksBefore, gm->playerScore + gm->enemyScore);
    EXPECT_EQ(gm->endRequests.gameLoose + gm->endRequests.rewardPanel, 0);

    // The summary reports the same scores and the standings in the scoreboard's order.
    j = run.Summary();
    EXPECT_EQ(j["playerScore"], gm->playerScore);
    EXPECT_EQ(j["enemyScore"], gm->enemyScore);
    ASSERT_EQ(j["standings"].size(), 8u);
    int deaths = 0;
    for (size_t i = 0; i < 8; ++i) {
        const auto& m = j["standings"][i];
        EXPECT_EQ(m["team"], i < 4 ? "A" : "B");
        if (i % 4 != 0) {
            EXPECT_LE(m["kills"].get<int>(), j["standings"][i - 1]["kills"].get<int>());
        }
        deaths += m["deaths"].get<int>();
    }
    EXPECT_EQ(deaths, gm->playerScore + gm->enemyScore);

    // Held fire: every side is whole again once the last replacements have come.
    for (int f = 0; f < Frames(2.5); ++f) {
        for (ai::SoldierAI* mind : engine::FindObjectsOfType<ai::SoldierAI>()) mind->setEnabled(false);
        w.Step();
    }
    j = run.Summary();
    EXPECT_EQ(j["enemiesAlive"], 4);
    EXPECT_EQ(j["friendsAlive"], 3);
    check();
    EXPECT_EQ(j["errors"], 0);
}

}  // namespace
