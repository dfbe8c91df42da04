/*
 * Finds a map number's scene in one of two tables, checking the range before indexing.
 */
#include "game/state/MapScenes.h"

#include <array>

namespace game {

namespace {
// The position is the map number; the two tables differ only at index 2.
constexpr std::array<const char*, kMapCount> kMission{"MapTwo", "MapThree", "MapOne", "MapFour"};
constexpr std::array<const char*, kMapCount> kTdm{"MapTwo", "MapThree", "MapTwo", "MapFour"};
}  // namespace

std::optional<std::string> MissionSceneForMap(int map) {
    if (map < 0 || map >= kMapCount) return std::nullopt;
    return kMission[size_t(map)];
}

std::optional<std::string> TdmSceneForMap(int map) {
    if (map < 0 || map >= kMapCount) return std::nullopt;
    return kTdm[size_t(map)];
}

}  // namespace game
