#pragma once
// Watches a map scene frame by frame for fps sim's mission report: what the
// game clears before a mission's end can be read (the headshots go with the
// reward's pay-out, a deathmatch's books close on the exit's press), and what
// it never counts (pickups collected, the player's deaths) is counted here.
#include <memory>
#include <vector>

#include "sim/autopilot/ComponentMemo.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
}
namespace player {
class PlayerController;
}

namespace fps::app {

// The figures of one mission, shared with the sim, so they outlive the scene.
struct MissionTally {
    int kills = 0;        // the most seen: the mission's own count, or the player's in a deathmatch
    int headshots = 0;    // the most seen, before the end clears them
    int medkitsUsed = 0;  // the most seen of the scene's medkit count
    int deaths = 0;       // times the player went down
    int coinPickups = 0, medkitPickups = 0, grenadePickups = 0, gunPickups = 0;
};

class SimMissionWatch : public engine::Component {
public:
    std::shared_ptr<MissionTally> tally;

    void Update() override;

private:
    enum class Kind { Coin, Medkit, Grenades, Gun };
    struct Seen {
        engine::Ref<engine::GameObject> object;
        Kind kind;
    };
    void TrackPickups();
    std::vector<Seen> pickups_;
    bool playerDown_ = false;
    autopilot::ComponentMemo<player::PlayerController> controller_;  // the player body's
    size_t objectsAtScan_ = 0;
    int framesSinceScan_ = 0;
};

}  // namespace fps::app
