/*
 * Copies a participant's record into its row; later changes to the record need another call to
 * Show.
 */
#include "game/tdm/PlayerUI_Info.h"

#include <string>

#include "game/tdm/PlayerInfo.h"

namespace game {

void PlayerUI_Info::Show(const PlayerInfo& member) {
    name->text = member.playerName;
    kills->text = std::to_string(member.playerKills);
    deaths->text = std::to_string(member.playerDeaths);
    flag->sprite = member.countryFlag;
}

}  // namespace game
