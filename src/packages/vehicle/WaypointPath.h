#pragma once
// A flight path: its child objects, in order, are the waypoints.
#include <cstddef>

#include "engine/Component.h"
#include "engine/Math.h"

namespace vehicle {

class WaypointPath : public engine::Component {
public:
    size_t count() const;
    // The world position of waypoint i (0 ≤ i < count()).
    engine::Vector3 point(size_t i) const;
};

}  // namespace vehicle
