#pragma once
// The map scene's per-level enemy table. Every mode played on the map shares
// it: entry k is the number of enemies of level k, entry 0 stands for no level
// (level numbers start at 1) and holds 0.
#include <vector>

#include "engine/Component.h"

namespace game {

class LevelController : public engine::Component {
public:
    std::vector<int> levelPoints;

    // The enemies of `level`. A level the table does not have throws
    // std::out_of_range naming it, rather than reading past the table.
    int EnemiesOf(int level) const;
};

}  // namespace game
