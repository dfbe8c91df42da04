// Whole matches through fps sim's own run, to their end panels: every kill is
// a shot landing on a soldier's hit zone (or a bot's own fire), never a
// counter set by hand.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/SimCommand.h"
#include "app/Tap.h"
#include "engine/Engine.h"
#include "game/mission/GameManager.h"
#include "game/state/SavedData.h"
#include "game/tdm/TDMPlayersHandlerScript.h"
#include "game/tdm/tdmAI.h"
#include "packages/ai/AgentHitBox.h"
#include "packages/ai/SoldierAI.h"

namespace fs = std::filesystem;

namespace {

using fps::app::SimOptions;
using fps::app::SimRun;

class SimWholeMatch : public testing::Test {
protected:
    fs::path dir;
    fps::app::Context ctx;

    void SetUp() override {
        char tmpl[] = "/tmp/fps-simwhole-XXXXXX";
        dir = mkdtemp(tmpl);
        ctx.dataDir = dir;
        ctx.gameData = FPS_TEST_DATA_DIR;
    }
    void TearDown() override { fs::remove_all(dir); }

    static SimOptions Options(const std::string& mode, int map, int level, std::vector<std::string> taps = {}) {
        SimOptions o;
        o.mode = mode;
        o.map = map;
        o.level = level;
        o.frames = 0;
        o.taps = std::move(taps);
        return o;
    }
    static int Seconds(double s) { return int(s * 60 + 0.5); }
};

std::vector<game::tdmAI*> WholeMatchStanding(const char* tag) {
    std::vector<game::tdmAI*> out;
    for (game::tdmAI* glue : engine::FindObjectsOfType<game::tdmAI>())
        if (glue->gameObject()->CompareTag(tag) && !glue->isDead) out.push_back(glue);
    return out;
}

// A shot of the player's that lands on the soldier's head zone and kills.
void WholeMatchPlayerKills(game::tdmAI& soldier) {
    for (ai::AgentHitBox* zone : soldier.gameObject()->GetComponentsInChildren<ai::AgentHitBox>())
        if (zone->zone == ai::HitZone::Head) {
            zone->Hit(1000, nullptr, true);
            return;
        }
}

std::string WholeMatchText(const char* path) {
    engine::GameObject* obj = engine::GameObject::Find(path);
    if (!obj) return "<no " + std::string(path) + ">";
    auto* text = obj->GetComponent<engine::Text>();
    return text ? text->text : "<no text at " + std::string(path) + ">";
}

TEST_F(SimWholeMatch, ADeathmatchPlayedToThePointsTargetIsWonAndFillsItsResultsPanels) {
    SimRun run(Options("TDM", 2, 1), ctx);
    ASSERT_EQ(run.Run(), 0);
    engine::World& w = run.world();
    game::GameManager* gm = game::GameManager::instance.get();
    ASSERT_NE(gm, nullptr);
    game::TDMPlayersHandlerScript* roster = gm->playerStatsHolder.get();
    ASSERT_NE(roster, nullptr);
    const int coinsBefore = engine::PlayerPrefs::GetInt(game::SavedData::kCoins);
    w.Step(Seconds(3.5));  // the count-down
    ASSERT_TRUE(gm->isStartTdm);
    ASSERT_EQ(gm->totalScore, 250);

    // The player takes every enemy that stands, the bots fight on their own;
    // the match ends at 250, well inside its 240 s, since a side's bots come
    // back 2 s after each death.
    std::string statusBefore;
    int playerScoreBefore = 0, enemyScoreBefore = 0;
    while (run.Summary()["outcome"] == "running" && gm->timerIsRunning) {
        for (game::tdmAI* enemy : WholeMatchStanding("Enemy")) {
            statusBefore = gm->currentStatus->text;
            playerScoreBefore = gm->playerScore;
            enemyScoreBefore = gm->enemyScore;
            WholeMatchPlayerKills(*enemy);
            if (engine::Time::timeScale() == 0) break;
        }
        w.Step();
    }
    const nlohmann::json j = run.Summary();
    ASSERT_EQ(j["outcome"], "won") << "time left " << gm->missionTimeSeconds << ", " << playerScoreBefore << " : "
                                   << enemyScoreBefore;
    EXPECT_EQ(playerScoreBefore, 249) << "won by the kill that reached 250";
    EXPECT_LT(enemyScoreBefore, 250);
    EXPECT_EQ(statusBefore, "Winning");
    EXPECT_EQ(gm->currentStatus->text, "Winning");
    EXPECT_EQ(engine::Time::timeScale(), 0) << "the won panel stops time";
    EXPECT_EQ(j["activePanels"], nlohmann::json::array({"Canvas/TDMWinPanel"}));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(game::SavedData::kTDMWins), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(game::SavedData::kTDMLoose), 0);
    // The player's kills went through the hit zones, not the weapon's head
    // shot: 1000 and nothing for headshots.
    EXPECT_EQ(j["coins"], coinsBefore + 1000);
    EXPECT_EQ(WholeMatchText("Canvas/TDMWinPanel/BattleRewards"), "1000");

    // The results: both scores, both teams' rows in the scoreboard's order,
    // the best player of the winners and the totals.
    const nlohmann::json texts = j["panelTexts"]["Canvas/TDMWinPanel"];
    EXPECT_EQ(texts["PlayerPoints"], "250");
    EXPECT_EQ(texts["EnemyPoints"], std::to_string(enemyScoreBefore));
    EXPECT_EQ(texts["Headshots"], "0");
    for (const char* team : {"TeamA", "TeamB"}) {
        int sum = 0, previous = 1 << 30;
        for (int row = 0; row < 4; ++row) {
            const std::string at = std::string(team) + "/Row" + std::to_string(row) + "/";
            SCOPED_TRACE(at);
            EXPECT_NE(texts[at + "Name"], "");
            const int kills = std::stoi(texts[at + "Kills"].get<std::string>());
            EXPECT_LE(kills, previous) << "highest first";
            previous = kills;
            sum += kills;
        }
        EXPECT_EQ(texts[std::string(team) + "TotalKills"], std::to_string(sum));
    }
    EXPECT_EQ(texts["BestPlayer/Name"], texts["TeamA/Row0/Name"]) << "the player took the most by far";
    EXPECT_EQ(texts["BestPlayer/Kills"], texts["TeamA/Row0/Kills"]);
    EXPECT_EQ(texts["TeamA/Row0/Name"], roster->myInfo->playerName);
    EXPECT_EQ(j["errors"], 0);
}

}  // namespace
