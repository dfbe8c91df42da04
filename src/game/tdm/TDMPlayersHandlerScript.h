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

    // Redraws both teams with distinct bots; in the menu only.
    void Reset_Teams();

private:
    void SortTeamsByKills();
    PlayerInfoRef NewPlayerEntry() const;
    engine::Sprite FlagAt(int index) const;
    // A uniform draw among the profiles of BOTS[lo, hi) not yet assigned, marked
    // assigned; null when none is free.
    PlayerInfoRef DrawFree(size_t lo, size_t hi);
};

}  // namespace game
