#pragma once
// The running game in a few numbers, for the page and its tests, as JSON:
//   {"scene":"MapOne","frame":N,"mode":"LevelBased",
//    "player":{"x":..,"y":..,"z":..,"yaw":..,"pitch":..,"health":..,"maxHealth":..,"dead":false},
//    "enemiesLeft":N,"enemiesKilled":N,"enemiesTotal":N,"kills":N,"coins":N,
//    "missionStarted":true,"missionOver":false,"won":false}
// Fields that do not apply are left out: no "player" without one, no
// mission fields outside a map scene, no enemy counter where the HUD shows
// none (a deathmatch). The counter is the one the HUD shows ("3 / 10");
// yaw and pitch are the player's view in degrees (yaw 0 along +z, turning to
// +x; pitch up positive). The mission is over once a win's or a loss's panel
// is up, as the headless sim decides it.
#include <string>

#include "web/core/SceneParts.h"

namespace engine {
class World;
}

namespace web {

class StateView {
public:
    // Valid until the next call.
    const std::string& Json(engine::World& w);

private:
    SceneParts parts_;
    std::string out_;
};

}  // namespace web
