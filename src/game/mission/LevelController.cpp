/*
 * Looks up a level's enemy count, throwing std::out_of_range for a negative level or one past the
 * table.
 */
#include "game/mission/LevelController.h"

#include <stdexcept>
#include <string>

namespace game {

int LevelController::EnemiesOf(int level) const {
    if (level < 0 || size_t(level) >= levelPoints.size())
        throw std::out_of_range("the map's level table has no level " + std::to_string(level));
    return levelPoints[size_t(level)];
}

}  // namespace game
