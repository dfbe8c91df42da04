#include "game/services/AnalyticsEvents.h"

#include "game/state/PlaySelection.h"
#include "packages/analytics/AnalyticsService.h"

namespace game::AnalyticsEvents {

namespace {
// The analytics client is process-wide: a fresh process starts it afresh.
[[maybe_unused]] const bool registered = (RegisterProcessReset([] { analytics::AnalyticsService::Reset(); }), true);
}  // namespace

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
