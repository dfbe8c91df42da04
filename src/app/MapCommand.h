#pragma once
// fps map NAME [--svg FILE]
//
// The named map scene seen from above, one character a metre, north at the
// top: boxes, walkable ground (as the navigation builds it), every point group
// by its own letter, bomb sites and helicopter paths, with a legend. --svg
// writes the same picture as an SVG file.
#include <string>

#include "app/Cli.h"
#include "engine/NavMesh.h"
#include "scenes/MapData.h"

namespace fps::app {

CommandSetup MapCommand();

// The walkable grid the map's own surface builds from its boxes.
std::shared_ptr<engine::NavMeshData> BuildMapNavigation(const scenes::MapData& map);
std::string MapText(const scenes::MapData& map, const engine::NavMeshData& nav);
std::string MapSvg(const scenes::MapData& map, const engine::NavMeshData& nav);

}  // namespace fps::app
