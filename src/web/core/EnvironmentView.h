#pragma once
// The scene's surroundings as a small JSON object, read when the page asks:
//   {"scene":"MapOne","skybox":"SkyOvercast","weather":"RainFall","rain":true,
//    "fog":0.01,"sceneSerial":3,"materials":[]}
// "sceneSerial" changes whenever a scene activates (a reload of the same one
// too), so the page rebuilds its static meshes then. "weather" is the active
// weather effect's name ("" when none), "rain" whether it runs the rain
// overlay, "fog" its air's density from view.json (0 when not listed). The
// map data names no materials for its boxes, so "materials" is empty and every
// box's variant is 0.
#include <string>
#include <utility>

#include "web/core/SceneParts.h"
#include "web/core/ViewSettings.h"

namespace engine {
class World;
}

namespace web {

class EnvironmentView {
public:
    explicit EnvironmentView(ViewSettings settings = {}) : settings_(std::move(settings)) {}

    // Valid until the next call.
    const std::string& Json(engine::World& w);

private:
    ViewSettings settings_;
    SceneParts parts_;
    std::string out_;
};

}  // namespace web
