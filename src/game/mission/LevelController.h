#pragma once
// The map scene's per-level enemy table. Every mode played on the map shares
// it: entry k is the number of enemies of level k, entry 0 stands for no level
// (level numbers start at 1) and holds 0.
#include <vector>

#include "engine/Component.h"

namespace game {

class LevelController : public engine::Component {
public:
    // Read through GameManager::LevelEnemies, which copes with a level past the table.
    std::vector<int> levelPoints;
};

}  // namespace game
