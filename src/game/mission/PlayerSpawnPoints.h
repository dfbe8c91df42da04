#pragma once
// The team deathmatch player spawn points of a map scene, held on the
// "TDM_PlayerSpawnPoints" object; the player is placed at one of them at the
// match's start and after each death.
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace game {

class PlayerSpawnPoints : public engine::Component {
public:
    std::vector<engine::Ref<engine::Transform>> spawnPoints;
};

}  // namespace game
