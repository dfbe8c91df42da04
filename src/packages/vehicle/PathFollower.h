#pragma once
// Flies its object along a WaypointPath at `speed`, facing the way it flies:
// round and round as a closed loop, or once to the last waypoint, where it
// stays. Stop() holds it where it is.
#include <cstddef>

#include "engine/Component.h"
#include "engine/Object.h"

namespace vehicle {

class WaypointPath;

class PathFollower : public engine::Component {
public:
    engine::Ref<WaypointPath> path;
    bool loop = true;
    float speed = 8;  // metres per second, scaled time

    // Starts along `p` from its first waypoint.
    void Follow(WaypointPath* p, bool closedLoop);
    void Stop() { stopped_ = true; }
    bool stopped() const { return stopped_; }
    // Flown once and at its last waypoint.
    bool finished() const { return finished_; }
    size_t nextWaypoint() const { return next_; }

    void Update() override;

private:
    size_t next_ = 0;
    bool stopped_ = false;
    bool finished_ = false;
};

}  // namespace vehicle
