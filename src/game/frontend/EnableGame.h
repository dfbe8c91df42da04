#pragma once
// The map scene's start-up object. It holds the scene's spawn point groups and
// props for the mission controller, switches the static dressing on when it
// wakes, and when it is enabled decides the intro cut-scene and brings the
// scene's data object (the mission controller) in.
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Scene.h"

namespace game {

class EnableGame : public engine::Component {
public:
    // The current map scene's start-up object.
    static engine::Ref<EnableGame> instance;

    engine::Ref<engine::GameObject> game_Static;  // static scene dressing
    engine::Prefab game_Data;                     // the scene's data object, made when enabled
    engine::Ref<engine::GameObject> cutScene;     // the intro
    bool test = false;                            // true: no data object is made

    // ---- what the mission controller gathers at wake
    engine::Ref<engine::GameObject> PlayerSpawnPoint;       // children: the mission spawn points
    engine::Ref<engine::GameObject> TDM_PlayerSpawnPoints;  // carries PlayerSpawnPoints
    engine::Ref<engine::GameObject> EnemySpawnPont;
    engine::Ref<engine::GameObject> CompanionSpawnPoint;
    engine::Ref<engine::GameObject> sniperSpawn;
    engine::Ref<engine::GameObject> TDM_Objectl;  // the deathmatch HUD and props
    std::vector<engine::Ref<engine::GameObject>> BombArray1;
    std::vector<engine::Ref<engine::GameObject>> BombArray2;
    engine::Ref<engine::GameObject> sniperEnemiesPos;
    engine::Ref<engine::GameObject> HeliSpawnPoints;
    engine::Ref<engine::GameObject> ExplosiveBarrels;

    // The data object made at the last enabling; none in a test scene.
    engine::Ref<engine::GameObject> gameData() const { return gameData_; }

    void Awake() override;
    void OnEnable() override;

private:
    engine::Ref<engine::GameObject> gameData_;
};

}  // namespace game
