/*
 * Fills participant records, either with fresh counts or with values handed in.
 */
#include "game/tdm/PlayerInfo.h"

#include <utility>

namespace game {

PlayerInfo::PlayerInfo(int id, std::string name) : playerID(id), playerName(std::move(name)) {
    playerKills = 0;
    playerDeaths = 0;
    playerHeadshots = 0;
    // A new record has no body yet, so the spawner may take it.
    isDead = true;
}

// Headshots, draw mark, strength and gun id keep their values.
void PlayerInfo::FillInfo(int id, std::string name, int kills, int deaths, engine::Sprite playerAvatar, bool dead,
                          engine::Sprite C_Flag) {
    playerID = id;
    playerName = std::move(name);
    playerKills = kills;
    playerDeaths = deaths;
    PlayerIcon = std::move(playerAvatar);
    isDead = dead;
    countryFlag = std::move(C_Flag);
}

}  // namespace game
