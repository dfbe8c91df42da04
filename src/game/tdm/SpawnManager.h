#pragma once
// The team deathmatch's bot spawner: the opening bots of both teams when the
// count-down ends and one replacement for each bot that dies, each bot taking
// a free roster entry as its identity.
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/Transform.h"

namespace game {

class TDMPlayersHandlerScript;
struct PlayerInfo;

class SpawnManager : public engine::Component {
public:
    static engine::Ref<SpawnManager> instance;

    float timeBetweenSpawnsEnemy = 2, timeBetweenSpawnsFriend = 2;
    std::vector<engine::Prefab> AIPrefabEnemy;  // the faction's, set 2 s after enable
    std::vector<engine::Prefab> AIPrefabFriend;
    std::vector<engine::Ref<engine::Transform>> spawnPositionsEnemy, spawnPositionsFriend;
    engine::Ref<TDMPlayersHandlerScript> playerStatsHolder;

    void Awake() override;
    void OnEnable() override;

    void SpawnEnemiesAndFriends();
    void SpawnEnemyBots();
    void SpawnFriendlyBot();

    // The entry the next bot of that team takes, or none. A friend never takes
    // the player's own entry (team A index 0).
    PlayerInfo* FreeEnemyEntry();
    PlayerInfo* FreeFriendEntry();

private:
    void AssignFaction();
    engine::Routine SpawnBot(float delay, engine::Prefab bot, bool enemy);
};

}  // namespace game
