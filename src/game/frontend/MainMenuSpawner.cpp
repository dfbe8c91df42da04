/*
 * Start draws one interval and hands it to a repeating call; each call instantiates the prefab at
 * this object's position and schedules that copy's destruction.
 */
#include "game/frontend/MainMenuSpawner.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Transform.h"

namespace game {

void MainMenuSpawner::Start() {
    interval_ = engine::Random::Range(5, 10);
    InvokeRepeating("SpawnParachute", kFirstDrop, interval_, [this] { SpawnParachute(); });
}

void MainMenuSpawner::SpawnParachute() {
    engine::GameObject* drop =
        engine::Instantiate(parachute, transform()->position(), engine::Quaternion::identity());
    engine::Destroy(drop, kLifetime);
}

}  // namespace game
