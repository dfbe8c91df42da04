/*
 * Builds the mission texts from mode, level and map. The won and lost texts extend the start text,
 * so a change to MissionText alters all three.
 */
#include "game/services/AnalyticsEvents.h"

namespace game::AnalyticsEvents {

std::string MissionText(GameMode mode, int level, int map) {
    return ToString(mode) + " Level " + std::to_string(level) + " Start Map " + std::to_string(map);
}

std::string MissionCompletedText(GameMode mode, int level, int map) {
    return MissionText(mode, level, map) + std::string(Completed);
}

std::string MissionFailedText(GameMode mode, int level, int map) {
    return MissionText(mode, level, map) + std::string(Failed);
}

}  // namespace game::AnalyticsEvents
