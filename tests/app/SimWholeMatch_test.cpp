// Whole matches through fps sim's own run, to their end panels: every kill is
// a shot landing on a soldier's hit zone (or a bot's own fire), never a
// counter set by hand.
#include <gtest/gtest.h>

#include "SimInProcess.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/SimCommand.h"
#include "sim/Tap.h"
#include "engine/Engine.h"
#include "game/mission/GameManager.h"
#include "game/state/SavedData.h"
#include "game/tdm/TDMPlayersHandlerScript.h"
#include "game/tdm/tdmAI.h"
#include "packages/ai/AgentHitBox.h"
#include "engine/Collider.h"
#include "packages/ai/SoldierAI.h"
#include "packages/player/PlayerController.h"
#include "packages/player/WeaponInventory.h"
#include "packages/player/WeaponUnit.h"

namespace fs = std::filesystem;

namespace {

using fps::app::SimOptions;
using fps::app::SimRun;

class SimWholeMatch : public apptest::SimInProcessTest {
protected:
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

// The player turns onto the soldier's head and fires the weapon in hand: a
// head shot through the weapon's own ray, as a player's aim would give it.
// False when something stands between them, or the weapon cannot fire yet.
bool WholeMatchAimedHeadShot(game::tdmAI& soldier) {
    game::GameManager* gm = game::GameManager::instance.get();
    auto* pc = gm->_activePlayer->GetComponent<player::PlayerController>();
    for (ai::AgentHitBox* zone : soldier.gameObject()->GetComponentsInChildren<ai::AgentHitBox>()) {
        if (zone->zone != ai::HitZone::Head) continue;
        auto* collider = zone->gameObject()->GetComponent<engine::Collider>();
        if (!collider) return false;
        engine::Transform* body = pc->transform();
        const engine::Quaternion facing = body->rotation();
        body->setRotation(engine::Quaternion::LookRotation(collider->bounds().center() - pc->viewOrigin()));
        engine::RaycastHit hit;
        const player::WeaponUnit* held = pc->weapons ? pc->weapons->current() : nullptr;
        const bool clear = held && pc->ViewRay(held->range, hit) && hit.gameObject() == zone->gameObject();
        const bool shot = clear && pc->Fire();
        body->setRotation(facing);
        return shot;
    }
    return false;
}

// Hands every soldier's fire off for a frame: a test that needs the player
// alive holds them each frame, as new ones come.
void WholeMatchHoldFire() {
    for (ai::SoldierAI* mind : engine::FindObjectsOfType<ai::SoldierAI>()) mind->setEnabled(false);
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

    // Home from the won panel closes the books once more and pays nothing twice.
    ASSERT_EQ(fps::app::Press("Canvas/TDMWinPanel/Home"), fps::app::TapRefusal::None);
    for (int f = 0; f < Seconds(3) && w.activeScene() != "MainMenu"; ++f) w.Step();
    const nlohmann::json menu = run.Summary();
    EXPECT_EQ(menu["scene"], "MainMenu");
    EXPECT_EQ(menu["coins"], coinsBefore + 1000);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(game::SavedData::kTDMWins), 1);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(menu["errors"], 0);
}

constexpr const char* kWholeMatchClose = "Canvas/MissionDialogue/CloseButton";

TEST_F(SimWholeMatch, CampaignLevelOneIsWonPaidAndLeftThroughNextLevelToLevelTwo) {
    {
        // The installation's first mission runs the tutorial; it is left
        // through the pause panel's Home, which pays nothing and marks
        // "firstWin", so the next win's Next Level goes on to level 2.
        SimOptions o = Options("LevelBased", 0, 1,
                               {kWholeMatchClose, "Canvas/HUD/PauseButton", "Canvas/PausePanel/Home"});
        SimRun first(o, ctx);
        ASSERT_EQ(first.Start(), 0);
        const int coins = engine::PlayerPrefs::GetInt(game::SavedData::kCoins);
        ASSERT_EQ(first.Play(), 0);
        first.world().Step(Seconds(1.5));
        EXPECT_EQ(first.Summary()["scene"], "MainMenu");
        EXPECT_EQ(engine::PlayerPrefs::GetInt(game::SavedData::kFirstWin), 1);
        EXPECT_EQ(engine::PlayerPrefs::GetInt(game::SavedData::kCoins), coins) << "a pause pays nothing";
    }
    SimRun run(Options("LevelBased", 0, 1, {kWholeMatchClose}), ctx);
    ASSERT_EQ(run.Run(), 0);
    engine::World& w = run.world();
    game::GameManager* gm = game::GameManager::instance.get();
    ASSERT_NE(gm, nullptr);
    ASSERT_TRUE(gm->missionStarted);
    gm->AutoShootSettings(false);  // every kill below is the test's own shot
    const int coinsBefore = engine::PlayerPrefs::GetInt(game::SavedData::kCoins);
    ASSERT_EQ(engine::PlayerPrefs::GetInt(game::SavedData::kFirstReward), 0);
    ASSERT_EQ(engine::PlayerPrefs::GetInt("UnlockLevels00"), 0);
    const int n = gm->maxEnemies;
    ASSERT_EQ(n, 4);

    // The player turns onto each enemy that comes within the pistol's reach
    // and fires; one that stays out of sight for 20 s is taken by a shot on
    // its hit zone instead, so the walk cannot stall on where a soldier stood.
    int headshots = 0;
    for (int f = 0, quiet = 0; f < Seconds(180) && gm->endRequests.rewardPanel == 0; ++f, ++quiet) {
        for (game::tdmAI* enemy : WholeMatchStanding("Enemy")) {
            if (WholeMatchAimedHeadShot(*enemy)) {
                quiet = 0;
            } else if (quiet > Seconds(20)) {
                WholeMatchPlayerKills(*enemy);
                quiet = 0;
            }
        }
        headshots = game::GameManager::headshotLvlScore;
        if (gm->endRequests.rewardPanel == 0) w.Step();
    }
    ASSERT_EQ(gm->endRequests.rewardPanel, 1) << gm->levelBasedKills << " of " << n << " killed";
    EXPECT_EQ(gm->levelBasedKills, n);
    EXPECT_GT(headshots, 0) << "no aimed shot landed";
    EXPECT_EQ(engine::PlayerPrefs::GetInt("UnlockLevels00"), 0) << "nothing is paid or opened before the claim";

    // 2 s of game time to the reward panel: the first won mission's 5000 coins.
    nlohmann::json j = run.Summary();
    EXPECT_EQ(j["outcome"], "running");
    w.Step(Seconds(2));
    j = run.Summary();
    EXPECT_EQ(j["outcome"], "won");
    EXPECT_EQ(j["activePanels"], nlohmann::json::array({"Canvas/RewardPanel"}));
    EXPECT_EQ(j["rewardText"], "5000 Coins Rewarded");
    EXPECT_EQ(j["coins"], coinsBefore + 5000);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(game::SavedData::kFirstReward), 1);

    // 3 s later the claim: progress and the pay-out; 1 s after it the win panel, time stopped.
    w.Step(Seconds(3) + Seconds(1) + 1);
    j = run.Summary();
    const int reward = 2000 + 100 * n + 50 * headshots;
    EXPECT_EQ(j["outcome"], "won");
    EXPECT_EQ(j["activePanels"], nlohmann::json::array({"Canvas/GameWinPanel"}));
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_EQ(j["coins"], coinsBefore + 5000 + reward);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("UnlockLevels00"), 1) << "level 2 is open";
    const nlohmann::json texts = j["panelTexts"]["Canvas/GameWinPanel"];
    EXPECT_EQ(texts["Kills"], std::to_string(n));
    EXPECT_EQ(texts["Headshots"], std::to_string(headshots));
    EXPECT_EQ(texts["Reward"], std::to_string(reward));
    EXPECT_EQ(texts["Mode"], "LevelBased");
    const double stoppedAt = engine::Time::time();
    w.Step(Seconds(10));
    EXPECT_EQ(engine::Time::time(), stoppedAt) << "the win panel holds the clock";
    EXPECT_EQ(run.Summary()["coins"], coinsBefore + 5000 + reward) << "paid once";

    // Next Level, pressed as a tap presses it: the loading screen, then level 2.
    ASSERT_EQ(fps::app::Press("Canvas/GameWinPanel/NextLevel"), fps::app::TapRefusal::None);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    for (int f = 0; f < Seconds(3) && w.activeScene() != "MapTwo"; ++f) w.Step();
    w.Step(Seconds(1.5));
    j = run.Summary();
    EXPECT_EQ(j["scene"], "MapTwo");
    EXPECT_EQ(j["currentLevel"], 2);
    EXPECT_EQ(j["MissionLevelText"], "CHAPTER 1 - 2");
    EXPECT_EQ(j["outcome"], "running");
    EXPECT_EQ(j["activePanels"], nlohmann::json::array());
    EXPECT_EQ(j["coins"], coinsBefore + 5000 + reward);
    EXPECT_EQ(j["headshots"], 0) << "the headshots went with the mission";
    EXPECT_EQ(j["errors"], 0);
}

TEST_F(SimWholeMatch, AMissionIsLostByItsTimer) {
    {
        SimRun first(Options("LevelBased", 0, 1, {kWholeMatchClose}), ctx);
        ASSERT_EQ(first.Run(), 0);
    }
    SimRun run(Options("LevelBased", 0, 1, {kWholeMatchClose}), ctx);
    ASSERT_EQ(run.Run(), 0);
    engine::World& w = run.world();
    game::GameManager* gm = game::GameManager::instance.get();
    ASSERT_NE(gm, nullptr);
    ASSERT_TRUE(gm->timerIsRunning);
    gm->AutoShootSettings(false);
    const int coinsBefore = engine::PlayerPrefs::GetInt(game::SavedData::kCoins);
    const double startedAt = w.time();
    // Two kills on the way, so the loss has something it does not pay for;
    // nobody fires back, so the clock is what ends the mission.
    int f = 0;
    for (; f < Seconds(301) && gm->endRequests.gameLoose == 0; ++f) {
        WholeMatchHoldFire();
        if (gm->levelBasedKills < 2)
            for (game::tdmAI* enemy : WholeMatchStanding("Enemy")) WholeMatchPlayerKills(*enemy);
        w.Step();
    }
    ASSERT_EQ(gm->endRequests.gameLoose, 1) << "the clock shows " << gm->missionTimeSeconds;
    EXPECT_EQ(gm->endRequests.rewardPanel, 0);
    EXPECT_EQ(gm->levelBasedKills, 2);
    EXPECT_EQ(gm->playerHealth, 100) << "nobody fired: the clock ended it";
    EXPECT_NEAR(w.time() - startedAt, 300, 0.2);
    EXPECT_EQ(run.Summary()["outcome"], "running") << "the loss panel comes 1 s later";

    w.Step(Seconds(1) + 1);
    nlohmann::json j = run.Summary();
    EXPECT_EQ(j["outcome"], "lost");
    EXPECT_EQ(j["activePanels"], nlohmann::json::array({"Canvas/GameLoosePanel"}));
    EXPECT_EQ(engine::Time::timeScale(), 0);
    // A lost mission pays nothing and opens nothing.
    EXPECT_EQ(j["coins"], coinsBefore);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("UnlockLevels00"), 0);
    const nlohmann::json texts = j["panelTexts"]["Canvas/GameLoosePanel"];
    EXPECT_EQ(texts["Kills"], "2");
    EXPECT_EQ(texts["Reward"], "0");
    EXPECT_EQ(texts["LevelReward"], "0");
    EXPECT_EQ(texts["Mode"], "LevelBased");
    EXPECT_EQ(j["rewardText"], "");

    // Restart, as a tap presses it while time stands still: the same level again, from its start.
    ASSERT_EQ(fps::app::Press("Canvas/GameLoosePanel/Restart"), fps::app::TapRefusal::None);
    for (int i = 0; i < Seconds(3) && game::GameManager::instance.get() == gm; ++i) w.Step();
    w.Step();
    j = run.Summary();
    EXPECT_EQ(j["scene"], "MapTwo");
    EXPECT_EQ(j["currentLevel"], 1);
    EXPECT_EQ(j["outcome"], "running");
    EXPECT_EQ(j["activePanels"], nlohmann::json::array());
    EXPECT_EQ(j["enemiesKilled"], 0);
    EXPECT_EQ(j["coins"], coinsBefore);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(j["errors"], 0);
}

}  // namespace
