#pragma once
// One participant of a match, the player or a bot. Records are shared: the bot
// profile pool, both team lists, the spawned bodies and the results panel all
// hold the same record, so a kill counted anywhere shows everywhere. Hold them
// through PlayerInfoRef and never as a null: a field starts as a default record.
#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/UI.h"

namespace game {

struct PlayerInfo {
    int playerID = 0;              // the player's own entry has 56
    std::string playerName;
    int playerKills = 0;           // this match
    int playerDeaths = 0;          // this match
    engine::Sprite PlayerIcon;     // avatar
    int playerHeadshots = 0;       // kept at 0: nothing in the game raises it
    bool isDead = true;            // no body in the scene; waits for a spawner
    bool isAssigned = true;        // taken by a team in the current draw
    float botsMaxHealth = 50;      // strength of the bot body, raised by the scoreboard
    float botsMaxDamage = 3;
    int botGunID = 0;              // for the kill-feed icon
    engine::Sprite countryFlag;

    PlayerInfo() = default;
    PlayerInfo(int playerID, std::string playerName);

    void FillInfo(int playerID, std::string playerName, int playerKills, int playerDeaths,
                  engine::Sprite playerAvatar, bool isDead, engine::Sprite C_Flag);
};

using PlayerInfoRef = std::shared_ptr<PlayerInfo>;

}  // namespace game
