#pragma once
// The glue on every AI soldier, enemy or friend: who the soldier is (the
// roster entry a spawner handed it) and what its death means for the mission.
#include <string>

#include "engine/Component.h"
#include "game/tdm/PlayerInfo.h"

namespace game {

class tdmAI : public engine::Component {
public:
    // The identity a mission spawner copies from a free roster entry.
    std::string botNameText;
    int botID = 0;
    int botWeaponID = 0;
    // The deathmatch's own entry, shared with the roster.
    PlayerInfoRef currentInfo = std::make_shared<PlayerInfo>();

    // Copies a roster entry's name, id and gun into this soldier.
    void TakeIdentity(const PlayerInfo& entry);
};

}  // namespace game
