#pragma once
// Ties the player's character to its own participant entry of the deathmatch
// roster: a death of the player adds to that entry and credits the killer, a
// respawn marks the entry alive again.
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "game/tdm/PlayerInfo.h"

namespace game {

class TDMPlayersHandlerScript;

class KillNotificationCallBack : public engine::Component {
public:
    engine::Ref<TDMPlayersHandlerScript> playerStatsHolder;
    std::string playerName;
    int playerId = 0;
    int WeaponId = 0;
    static inline std::string KillerName;
    static inline int KillerId = 0;

    // Finds the player's entry in team A by the roster's own name.
    void Start() override;

    void KilledBy(std::string killerName, int Id);
    // Reports the player's death to the roster and the kill feed by the
    // statics above. Nothing in the game calls it: PlayerDied does the roster's
    // part, and a second report would count the death twice.
    void OnDeath();
    void OnRespawn();

    // A deathmatch death of the player: one death on the player's own entry,
    // one kill for the bot that hit the player last, or for a random member of
    // team B when no bot did (a fall, a blast nobody owned).
    void PlayerDied(const PlayerInfoRef& lastAttacker);
};

}  // namespace game
