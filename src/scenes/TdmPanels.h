#pragma once
// The team deathmatch's results panels and status line of a map scene: built
// under the canvas, and wired to the mission controller.
//
//   Canvas/HUD/TDMScore/CurrentStatus     "Winning", "Losing" or "Draw"
//   Canvas/TDMWinPanel, Canvas/TDMLosePanel, each with
//     PlayerPoints, EnemyPoints, Headshots, TeamA/Row0…, TeamB/Row0…,
//     BestPlayer, TeamATotalKills, TeamBTotalKills, MaxKillStreak, Restart, Home
//   and on the won panel only BattleRewards, NextLevel and DoubleReward: a lost
//   match pays nothing, so there is no reward to show or to double.
// A row (and the best-player box) holds Flag, Name, Kills and Deaths.
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/UI.h"

namespace game {
class GameManager;
class PlayerUI_Info;
}  // namespace game

namespace scenes {

// One results panel's parts.
struct TdmResultsPanel {
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Text> playerPoints, enemyPoints, headshots, teamATotal, teamBTotal;
    std::vector<engine::Ref<game::PlayerUI_Info>> teamA, teamB;
    engine::Ref<game::PlayerUI_Info> best;
    engine::Ref<engine::Button> restart, home;
    engine::Ref<engine::Button> nextLevel, doubleReward;  // the won panel's only
};

// What the panels hand the controller; kept by value in its template.
struct TdmPanelsWiring {
    engine::Ref<engine::Text> currentStatus;
    TdmResultsPanel win, lose;
    engine::Ref<engine::Text> battleRewards;
};

// The tag of an end panel: the end of a match silences the scene but for the
// audio source of every shown object with it.
inline constexpr const char* kTdmEndPanelTag = "panel";

TdmPanelsWiring BuildTdmPanels(engine::GameObject* canvas, engine::GameObject* hud);
// Sets the controller's references and the panels' button listeners.
void WireTdmPanels(game::GameManager& gm, const TdmPanelsWiring& wire);

}  // namespace scenes
