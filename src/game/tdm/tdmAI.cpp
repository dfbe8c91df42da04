#include "game/tdm/tdmAI.h"

namespace game {

void tdmAI::TakeIdentity(const PlayerInfo& entry) {
    botNameText = entry.playerName;
    botID = entry.playerID;
    botWeaponID = entry.botGunID;
}

}  // namespace game
