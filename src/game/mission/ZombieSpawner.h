#pragma once
// Zombies, dogs and pickups of a map: a zombie or dog appears at a drawn point
// every few seconds while its count allows, never beside living flesh.
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/Transform.h"

namespace game {

class ZombieSpawner : public engine::Component {
public:
    static engine::Ref<ZombieSpawner> instance;

    std::vector<engine::Prefab> zombiePrefab;
    engine::Prefab zombieDog;
    int activeZombies = 0, maxZombies = 2;
    int activeDogs = 0, maxDogs = 3;
    std::vector<engine::Ref<engine::Transform>> spawnPositionsZombie, spawnPositionsDog;
    bool spawnZombie = false, spawnDog = false, spawnPickup = false;
    std::vector<engine::Prefab> pickups;
    std::vector<engine::Ref<engine::Transform>> pickupPoints;

    void Awake() override;
    void Start() override;

    void SpawnZombies();
    void SpawnZombieDog();
    void SpawnPickup();

private:
    // One try at a drawn point of `points`; true when the unit was made.
    bool TrySpawn(const std::vector<engine::Ref<engine::Transform>>& points, const engine::Prefab& unit);
};

}  // namespace game
