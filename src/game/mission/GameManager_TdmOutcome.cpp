// A team deathmatch's end: the live status line, the outcome at the points
// target or the clock, the pay-out and the results panels.
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/Log.h"
#include "engine/Time.h"
#include "game/mission/GameManager.h"
#include "game/mission/SoundManager.h"
#include "game/services/AnalyticsEvents.h"
#include "game/state/SavedData.h"
#include "game/tdm/PlayerUI_Info.h"
#include "game/tdm/TDMPlayersHandlerScript.h"
#include "packages/analytics/AnalyticsService.h"

namespace game {

namespace {

// A won match pays this, and this much more per headshot of the player.
constexpr int kTdmWinCoins = 1000;
constexpr int kTdmCoinsPerHeadshot = 50;

int TdmOutcomePayOut(int headShots) { return kTdmCoinsPerHeadshot * headShots + kTdmWinCoins; }

void TdmOutcomeEvent(std::string_view text) {
    analytics::AnalyticsService::Get().NewProgressionEvent(analytics::ProgressionStatus::Start, text);
}

// One list of rows from its team, member i into row i. A list authored with
// more rows than the team has members leaves the extra rows empty rather
// than reading past the team.
void TdmOutcomeFillRows(const std::vector<engine::Ref<PlayerUI_Info>>& rows, const std::vector<PlayerInfoRef>& team) {
    static const PlayerInfo kNobody;
    for (size_t i = 0; i < rows.size(); ++i) rows[i]->Show(i < team.size() ? *team[i] : kNobody);
}

int TdmOutcomeKills(const std::vector<PlayerInfoRef>& team) {
    int sum = 0;
    for (const PlayerInfoRef& member : team) sum += member->playerKills;
    return sum;
}

}  // namespace

void GameManager::CheckTDMScore() {
    ++endRequests.checkTdmScore;
    endRequests.checkTdmScoreAt = engine::Time::time();
    // Once decided the match stays decided: a score or the clock's end in the
    // second before the next scene loads must not pay or count it again.
    if (tdmDecided) return;

    auto end = [this](bool won) {
        tdmDecided = true;
        MuteAllAudios();
        if (won) {
            TDMGameWin();
            gameWinPanelTDM->SetActive(true);
        } else {
            TDMGameLoose();
            gameLoosePanelTDM->SetActive(true);
        }
    };

    if (timerIsRunning) {
        // Only a check that moved a score may announce a lead: a headshot checks
        // too, just before its kill is scored.
        const bool scored = playerScore != statusPlayerScore || enemyScore != statusEnemyScore;
        statusPlayerScore = playerScore;
        statusEnemyScore = enemyScore;
        SoundManager* sound = SoundManager::instance.get();
        if (playerScore < enemyScore) {
            engine::Debug::Log("Losing");
            if (scored && playerScore + 1 == enemyScore && sound) sound->TDM_StatusFun(false);
            currentStatus->text = "Losing";
        } else if (enemyScore < playerScore) {
            engine::Debug::Log("Winning");
            currentStatus->text = "Winning";
            if (scored && playerScore == enemyScore + 1 && sound) sound->TDM_StatusFun(true);
        } else {
            engine::Debug::Log("Draw");
            currentStatus->text = "Draw";
        }
    } else if (isStartTdm) {
        // The clock has run out; a draw is a loss.
        end(playerScore > enemyScore);
        return;
    }

    if (playerScore >= totalScore) {
        end(true);
    } else if (enemyScore >= totalScore) {
        end(false);
    }
}

void GameManager::TDMGameWin() {
    _IsWin = true;
    SavedData::AddInt(SavedData::kTDMWins, 1);
    SavedData::AddInt(SavedData::kCoins, TdmOutcomePayOut(headShots));
    engine::Time::SetTimeScale(0);
    GameEnd();
    TdmOutcomeEvent(AnalyticsEvents::TDMWin);
}

void GameManager::TDMGameLoose() {
    SavedData::AddInt(SavedData::kTDMLoose, 1);
    engine::Time::SetTimeScale(0);
    GameEnd();
    // A loss pays nothing, so there is nothing for a double reward to repeat.
    pointsScored = 0;
    TdmOutcomeEvent(AnalyticsEvents::TDMLose);
}

void GameManager::GameEnd() {
    // The match's bookkeeping is closed, also for a match left through the
    // pause panel: it can no longer be won or lost.
    tdmDecided = true;
    const int reward = TdmOutcomePayOut(headShots);
    pointsScored = reward;

    for (const auto& [player, enemy, heads] :
         {std::tuple{playerPointsTextWin, enemyPointsTextWin, headshotTextWin},
          std::tuple{playerPointsTextLose, enemyPointsTextLose, headshotTextLose}}) {
        player->text = std::to_string(userPoints);
        heads->text = std::to_string(headShots);
        enemy->text = std::to_string(enemyPoints);
    }
    battleRewards->text = std::to_string(reward);

    userPoints = enemyPoints = headShots = 0;
    playerScore = enemyScore = 0;
    matchMaxStreak = 0;

    TDMPlayersHandlerScript* roster = playerStatsHolder.get();
    if (!roster) {
        engine::Debug::LogWarning("GameManager: no deathmatch roster to show the results of");
        return;
    }
    roster->SortTeamsByKills();
    const std::vector<PlayerInfoRef>& teamA = roster->TeamAPlayers;
    const std::vector<PlayerInfoRef>& teamB = roster->TeamBPlayers;
    TdmOutcomeFillRows(A_Teamobjects, teamA);
    TdmOutcomeFillRows(B_Teamobjects, teamB);

    // The best player of the winning side: the last of those at the top kill
    // count, which in standings order is the last of the leading group.
    const std::vector<PlayerInfoRef>& winners = _IsWin ? teamA : teamB;
    bigNumber = 0;
    for (const PlayerInfoRef& member : winners)
        if (member->playerKills > bigNumber) bigNumber = member->playerKills;
    const PlayerInfo* best = nullptr;
    for (const PlayerInfoRef& member : winners)
        if (member->playerKills == bigNumber) best = member.get();
    if (best) {
        MVP = best->playerID;
        (_IsWin ? MVP_OfMatch : MVP_OfMatch_Lose)->Show(*best);
    }

    totalKills_A += TdmOutcomeKills(teamA);
    totalKills_B += TdmOutcomeKills(teamB);
    (_IsWin ? A_TeamtotalKills : A_TeamtotalKills_Lose)->text = std::to_string(totalKills_A);
    (_IsWin ? B_TeamtotalKills : B_TeamtotalKills_Lose)->text = std::to_string(totalKills_B);

    TdmOutcomeFillRows(A_Teamobjects_Lose, teamA);
    TdmOutcomeFillRows(B_Teamobjects_Lose, teamB);

    // The next match starts every participant from nothing.
    for (const auto* team : {&teamA, &teamB})
        for (const PlayerInfoRef& member : *team) {
            member->playerKills = 0;
            member->playerDeaths = 0;
        }
}

}  // namespace game
