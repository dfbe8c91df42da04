/*
 * Builds the two results panels and the status line of a team deathmatch, then connects them to
 * the mission controller in a second step. BuildTdmPanels creates the objects and returns
 * references to them in a wiring struct; WireTdmPanels copies these into the controller's fields
 * and adds the button listeners. Both panels come from one maker, and the buttons a lost panel
 * lacks stay empty references, which the listener step passes over.
 */
#include "scenes/TdmPanels.h"

#include <string>

#include "engine/Audio.h"
#include "game/mission/GameManager.h"
#include "game/mission/MaxStreakShow.h"
#include "game/mission/damageHudEnableSc.h"
#include "game/tdm/PlayerUI_Info.h"
#include "game/tdm/TDMPlayersHandlerScript.h"
#include "scenes/Widgets.h"

namespace scenes {

namespace {

using engine::GameObject;

// A results row is read member by member, so a list holds no more rows than a
// team has members.
constexpr int kTdmRowsPerTeam = game::TDMPlayersHandlerScript::kTeamSize;

// Flag and name start blank and both counts at 0. The component keeps references to its own child
// widgets, so whoever fills the row needs no lookup by path.
game::PlayerUI_Info* MakeTdmResultsRow(const std::string& name, GameObject* parent) {
    GameObject* row = MakeObject(name, parent);
    auto* info = row->AddComponent<game::PlayerUI_Info>();
    info->flag = MakeImage("Flag", row);
    info->name = MakeText("Name", row);
    info->kills = MakeText("Kills", row, "0");
    info->deaths = MakeText("Deaths", row, "0");
    return info;
}

// The panel is made switched off and stays hidden until something shows it. Without `won`,
// nextLevel and doubleReward are left empty, and later steps rely on that to tell the two kinds
// apart.
TdmResultsPanel MakeTdmResultsPanel(const std::string& name, GameObject* canvas, bool won) {
    TdmResultsPanel out;
    GameObject* panel = MakeObject(name, canvas, false);
    panel->setTag(kTdmEndPanelTag);
    // Its own sound survives the silencing of the scene at the end of the match.
    panel->AddComponent<engine::AudioSource>();
    // The damage indicators stay hidden for as long as the results are up.
    panel->AddComponent<game::damageHudEnableSc>();
    out.panel = panel;

    out.playerPoints = MakeText("PlayerPoints", panel, "0");
    out.enemyPoints = MakeText("EnemyPoints", panel, "0");
    out.headshots = MakeStatText("Headshots", panel, "Head shots");
    // Rows are appended in index order, so element i of a team's vector is the object named Row<i>
    // under that team's list.
    for (auto [team, rows] : {std::pair{"TeamA", &out.teamA}, std::pair{"TeamB", &out.teamB}}) {
        GameObject* list = MakeObject(team, panel);
        for (int i = 0; i < kTdmRowsPerTeam; ++i) rows->emplace_back(MakeTdmResultsRow("Row" + std::to_string(i), list));
    }
    out.best = MakeTdmResultsRow("BestPlayer", panel);
    out.teamATotal = MakeText("TeamATotalKills", panel, "0");
    out.teamBTotal = MakeText("TeamBTotalKills", panel, "0");
    // This text is not put in the result, so the controller gets no reference to it; the
    // MaxStreakShow sits on the same object instead.
    MakeText("MaxKillStreak", panel)->gameObject()->AddComponent<game::MaxStreakShow>();

    if (won) {
        out.nextLevel = MakeButton("NextLevel", panel, "NEXT");
        out.doubleReward = MakeButton("DoubleReward", panel, "2X");
        out.doubleRewardSuccess = MakeObject("DoubleRewardSuccess", panel, false);
    }
    out.restart = MakeButton("Restart", panel, "RESTART");
    out.home = MakeButton("Home", panel, "HOME");
    return out;
}

// The deathmatch's score panel, which its setup shows: the status belongs beside the scores.
GameObject* TdmScorePanel(GameObject* hud) {
    // Only direct children of the HUD are searched. When none is named TDMScore, the status text
    // goes straight under the HUD.
    for (GameObject* child : hud->children())
        if (child->name() == "TDMScore") return child;
    return hud;
}

void WireTdmButton(const engine::Ref<engine::Button>& button, game::GameManager& gm, const char* name,
                   void (game::GameManager::*op)()) {
    // The lost panel has no next-level or double-reward button, so an empty reference is normal
    // here.
    if (!button) return;
    game::GameManager* target = &gm;
    // The member function runs at the click, through a plain pointer that does not keep the
    // controller alive, so the controller has to exist for as long as the button can be pressed.
    button->onClick.AddListener({target, name}, [target, op] { (target->*op)(); });
}

}  // namespace

TdmPanelsWiring BuildTdmPanels(GameObject* canvas, GameObject* hud) {
    TdmPanelsWiring wire;
    wire.currentStatus = MakeText("CurrentStatus", TdmScorePanel(hud));
    wire.win = MakeTdmResultsPanel("TDMWinPanel", canvas, true);
    wire.lose = MakeTdmResultsPanel("TDMLosePanel", canvas, false);
    // Hangs under the won panel, so that panel must be built first; it is then shown and hidden
    // together with it.
    wire.battleRewards = MakeText("BattleRewards", wire.win.panel.get(), "0");
    return wire;
}

// Takes the wiring as BuildTdmPanels returns it: the won panel's doubleReward must be set, because
// its object is reached through it.
void WireTdmPanels(game::GameManager& gm, const TdmPanelsWiring& wire) {
    gm.currentStatus = wire.currentStatus;
    gm.gameWinPanelTDM = wire.win.panel;
    gm.gameLoosePanelTDM = wire.lose.panel;
    gm.battleRewards = wire.battleRewards;

    gm.playerPointsTextWin = wire.win.playerPoints;
    gm.enemyPointsTextWin = wire.win.enemyPoints;
    gm.headshotTextWin = wire.win.headshots;
    gm.doubleRewardBtnTDM = wire.win.doubleReward->gameObject();
    gm.doubleRewardSuccessTDM = wire.win.doubleRewardSuccess;
    gm.A_Teamobjects = wire.win.teamA;
    gm.B_Teamobjects = wire.win.teamB;
    gm.MVP_OfMatch = wire.win.best;
    gm.A_TeamtotalKills = wire.win.teamATotal;
    gm.B_TeamtotalKills = wire.win.teamBTotal;

    gm.playerPointsTextLose = wire.lose.playerPoints;
    gm.enemyPointsTextLose = wire.lose.enemyPoints;
    gm.headshotTextLose = wire.lose.headshots;
    gm.A_Teamobjects_Lose = wire.lose.teamA;
    gm.B_Teamobjects_Lose = wire.lose.teamB;
    gm.MVP_OfMatch_Lose = wire.lose.best;
    gm.A_TeamtotalKills_Lose = wire.lose.teamATotal;
    gm.B_TeamtotalKills_Lose = wire.lose.teamBTotal;

    // Both panels go through the same four calls, which gives the won panel four listeners and the
    // lost one two, for Restart and Home.
    for (const TdmResultsPanel* side : {&wire.win, &wire.lose}) {
        WireTdmButton(side->nextLevel, gm, "Next_Level", &game::GameManager::Next_Level);
        WireTdmButton(side->restart, gm, "Restart", &game::GameManager::Restart);
        WireTdmButton(side->home, gm, "Home", &game::GameManager::Home);
        WireTdmButton(side->doubleReward, gm, "ShowRewardedVideoFor2xCoins",
                      &game::GameManager::ShowRewardedVideoFor2xCoins);
    }
}

}  // namespace scenes
