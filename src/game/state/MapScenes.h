#pragma once
// Which scene a map number loads. Missions and team deathmatch have their own
// tables: a deathmatch on map 2 is fought in "MapTwo", not "MapOne".
#include <optional>
#include <string>

namespace game {

constexpr int kMapCount = 4;

// Map 0 "MapTwo", 1 "MapThree", 2 "MapOne", 3 "MapFour"; nothing outside 0 to 3.
std::optional<std::string> MissionSceneForMap(int map);
// Map 0 "MapTwo", 1 "MapThree", 2 "MapTwo", 3 "MapFour"; nothing outside 0 to 3.
std::optional<std::string> TdmSceneForMap(int map);

}  // namespace game
