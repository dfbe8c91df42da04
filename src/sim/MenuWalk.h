#pragma once
// How fps sim starts a mission from the menu: through the menu's own buttons,
// pressed by the tap rule a frame apart, as a person would, so every run takes
// the front door and meets its locks, prices and purchases. A person's walk:
// Play to the gun tab (pick, buy and equip a gun there), Play to the mode and
// map panel, the mode button, the map button (bought first through its
// pop-up), Play to the level list, the level button and its START; a
// deathmatch goes from the map button through the lobby to its start control.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/state/GameMode.h"

namespace engine {
class World;
}
namespace game {
struct ShopData;
}

namespace fps::app {

struct MenuWalkGoal {
    game::GameMode mode = game::GameMode::LevelBased;
    int map = 0;
    // The level button pressed. A deathmatch has no level list: its selection's
    // level is set to this before the lobby's start control is pressed.
    int level = 1;
    std::optional<int> gun;  // picked and equipped on the gun tab
    bool buyGun = false;     // buy that gun first when it is not owned
    bool buyMap = false;     // buy the map first when it is not bought
};

// What a walk pressed, for the report.
struct MenuWalk {
    std::vector<std::string> pressed;  // button paths, in order
    int64_t frames = 0;                // frames the walk stepped, to the start of the map's load
};

// Why the menu, started on the saved record as it is now, would not let a walk
// reach `goal`, read through the same rules and prices the menu uses (a mode
// not open, a map not bought and not to be bought, a level not open, a gun
// that is no gun, not owned and not to be bought, too few coins for what is
// to be bought); nothing when it would. Reads the record only.
std::optional<std::string> MenuWalkRefusal(const MenuWalkGoal& goal, const game::ShopData& shop);

// Walks the menu scene that is active in `w` to the start of the goal's
// mission. Each press waits for its button at most `maxWaitFrames` frames.
// Returns true once the map's load is under way; false, with `error` naming the
// button or the step that failed, when the walk cannot go on.
bool WalkMenu(engine::World& w, const MenuWalkGoal& goal, int maxWaitFrames, MenuWalk& walk, std::string& error);

}  // namespace fps::app
