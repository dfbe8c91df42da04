/*
 * Runs three repeating timers, for zombies, dogs and pickups. Each tick reads its own switch
 * first, so spawning can be turned on or off during play; zombies and dogs also need a count below
 * their limit. These two share one placement try, and their count rises only when it makes a unit.
 * Pickups have no count and are removed after a fixed life.
 */
#include "game/mission/ZombieSpawner.h"

#include <array>

#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "game/state/PlaySelection.h"

namespace game {

engine::Ref<ZombieSpawner> ZombieSpawner::instance;

namespace {
// A pickup made at 2 s is removed at 17 s, just as the next one is due, so they do not pile up.
constexpr float kFirst = 2, kUnitEvery = 4, kPickupEvery = 15, kPickupLife = 15;
constexpr float kClearRadius = 50;
constexpr int kSearchMask = 13;  // layers 0, 2 and 3
constexpr int kFleshLayer = 13;
constexpr size_t kMaxNearby = 64;
}  // namespace

void ZombieSpawner::Awake() {
    if (!instance) instance = this;
}

void ZombieSpawner::Start() {
    InvokeRepeating("SpawnZombies", kFirst, kUnitEvery, [this] { SpawnZombies(); });
    InvokeRepeating("SpawnZombieDog", kFirst, kUnitEvery, [this] { SpawnZombieDog(); });
    InvokeRepeating("SpawnPickup", kFirst, kPickupEvery, [this] { SpawnPickup(); });
}

void ZombieSpawner::SpawnZombies() {
    if (!spawnZombie || activeZombies >= maxZombies) return;
    // The upper bound is exclusive, so three prefabs give index 0, 1 or 2; an empty list makes
    // `at` throw.
    const engine::Prefab& unit = zombiePrefab.at(size_t(engine::Random::Range(0, int(zombiePrefab.size()))));
    if (TrySpawn(spawnPositionsZombie, unit)) ++activeZombies;
}

void ZombieSpawner::SpawnZombieDog() {
    if (!spawnDog || activeDogs >= maxDogs) return;
    if (TrySpawn(spawnPositionsDog, zombieDog)) ++activeDogs;
}

bool ZombieSpawner::TrySpawn(const std::vector<engine::Ref<engine::Transform>>& points, const engine::Prefab& unit) {
    const engine::Vector3 at = points.at(size_t(engine::Random::Range(0, int(points.size()))))->position();
    std::array<engine::Collider*, kMaxNearby> nearby{};
    // Only the first n slots are filled by the search; the rest stay null and must not be read.
    const int n = engine::Physics::OverlapSphereNonAlloc(at, kClearRadius, nearby, kSearchMask);
    for (int i = 0; i < n; ++i) {
        engine::GameObject* obj = nearby[size_t(i)]->gameObject();
        if (obj->CompareTag("Flesh") || obj->layer() == kFleshLayer) {
            engine::Debug::LogError("Zombie Not Spawned");
            return false;
        }
    }
    engine::Instantiate(unit, at, engine::Quaternion::identity());
    return true;
}

void ZombieSpawner::SpawnPickup() {
    if (!spawnPickup) return;
    const engine::Prefab& pickup = pickups.at(size_t(engine::Random::Range(0, int(pickups.size()))));
    const engine::Transform& at = *pickupPoints.at(size_t(engine::Random::Range(0, int(pickupPoints.size()))));
    engine::GameObject* made = engine::Instantiate(pickup, at.position(), engine::Quaternion::identity());
    engine::Destroy(made, kPickupLife);
}

}  // namespace game
