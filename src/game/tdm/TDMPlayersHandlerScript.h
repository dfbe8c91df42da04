#pragma once
// The team-deathmatch roster: the bot profile pool and the two team lists of
// participant records, drawn in the menu and carried into the gameplay scene,
// where every mode's spawners, bot glue and scoreboard read them. Exactly one
// roster lives in the process: it is a root object kept across scene loads, and
// scene builders reach it through EnsureRoster.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/UI.h"
#include "game/tdm/PlayerInfo.h"

namespace game {

struct MenuData;

class TDMPlayersHandlerScript : public engine::Component {
public:
    static constexpr int kTeamSize = 4;
    static constexpr int kPlayerID = 56;
    static constexpr const char* kObjectName = "TDMPlayersHandler";

    // The surviving roster when there is one; otherwise a new root object holding
    // a roster with the data's bot profiles and flags, kept across scene loads.
    static TDMPlayersHandlerScript* EnsureRoster(const MenuData& data);

    // ---- participants
    // The first half (n/2 rounded down) is team A's pool, the rest team B's.
    std::vector<PlayerInfoRef> BOTS;
    // Team A: the player's entry at 0 and three bots; team B: four bots. The bot
    // entries are the BOTS records themselves.
    std::vector<PlayerInfoRef> TeamAPlayers;
    std::vector<PlayerInfoRef> TeamBPlayers;
    int playerInTeamA = kTeamSize;
    int playerInTeamB = kTeamSize;
    std::string ownPlayerName;
    PlayerInfoRef myInfo = std::make_shared<PlayerInfo>();

    // ---- lobby (the menu scene hands its widgets over after each menu start)
    std::vector<engine::Sprite> FlagSprites;  // indexed by the saved "CountryFlag"
    std::vector<engine::Ref<engine::GameObject>> teamAPlayerDataHolder;
    std::vector<engine::Ref<engine::GameObject>> teamBPlayerDataHolder;
    std::vector<engine::Ref<engine::Text>> teamAPlayersName;
    std::vector<engine::Ref<engine::Text>> teamBPlayersName;
    engine::Ref<engine::GameObject> btnStart;
    engine::Ref<engine::Text> countDown;
    int counter = 5;
    engine::Ref<engine::GameObject> LoadingDailog;
    engine::Ref<engine::Image> loadingBar;
    engine::Ref<engine::Text> loadingText;
    engine::LoadHandle asyncLevelLoad;
    bool callOnce = true;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    // While a map loads: its progress on the loading display.
    void Update() override;

    // Redraws both teams with distinct bots; in the menu only.
    void Reset_Teams();

    // ---- lobby (TDMPlayersHandlerLobby.cpp)
    // Reveals both teams row by row, team B every 0.3 s, team A every 0.4 s (real
    // time); the start control and the input again with team A's last row.
    void BtnStartOnClick();
    // Counts down from `counter` and loads the deathmatch scene of the selected map.
    void StartGame();
    static constexpr double kTeamARevealSeconds = 0.4;
    static constexpr double kTeamBRevealSeconds = 0.3;
    static constexpr double kCountDownStepSeconds = 0.2;
    static constexpr double kLoadAfterCountDownSeconds = 1;

    // ---- scoreboard and bot tuning (TDMPlayersHandlerScores.cpp)
    // Each finds the member of its team with the record's playerID (the first in
    // list order); a record that is no member logs "<name> ... not found!!".
    void AddKillForPlayer(const PlayerInfo& playerInfoToCompare);
    void AddDeathForPlayer(const PlayerInfo& playerInfoToCompare);
    void AddKillForEnemy(const PlayerInfo& playerInfoToCompare);
    void AddDeathForEnemy(const PlayerInfo& playerInfoToCompare);
    // A dead bot's next body is 15 % stronger, until the strength has passed
    // 90 health or 10 damage.
    void TweakBotsHealthForPlayer(const PlayerInfo& playerInfoToCompare);
    void TweakBotsDamageForPlayer(const PlayerInfo& playerInfoToCompare);
    void TweakBotsHealthForEnemy(const PlayerInfo& playerInfoToCompare);
    void TweakBotsDamageForEnemy(const PlayerInfo& playerInfoToCompare);
    // Both teams by kills, highest first; equal kills keep their order.
    void SortTeamsByKills();

private:
    engine::Routine RevealTeamA();
    engine::Routine RevealTeamB();
    engine::Routine StartCountDown(std::string MapName);
    engine::Routine Loading(std::string LevelName);
    // Fills lobby row i of a team from its entry.
    void ShowRow(const engine::Ref<engine::GameObject>& row, const engine::Ref<engine::Text>& name,
                 const PlayerInfo& entry);
    // The menu's full-screen input blocker; none outside the menu.
    engine::GameObject* InputBlocker() const;

    PlayerInfoRef NewPlayerEntry() const;
    engine::Sprite FlagAt(int index) const;
    // A uniform draw among the profiles of BOTS[lo, hi) not yet assigned, marked
    // assigned; null when none is free.
    PlayerInfoRef DrawFree(size_t lo, size_t hi);
};

}  // namespace game
