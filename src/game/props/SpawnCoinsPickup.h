#pragma once
// A place on the map where a coin lies: it puts one there when it starts.
#include "engine/Component.h"
#include "engine/Scene.h"

namespace game {

class SpawnCoinsPickup : public engine::Component {
public:
    engine::Prefab coinPrefab;

    void Start() override;
};

}  // namespace game
