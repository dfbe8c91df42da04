/*
 * Reads the child transforms afresh on each call, so adding or moving children reshapes the path.
 */
#include "packages/vehicle/WaypointPath.h"

#include "engine/Transform.h"

namespace vehicle {

size_t WaypointPath::count() const { return size_t(transform()->childCount()); }

engine::Vector3 WaypointPath::point(size_t i) const { return transform()->GetChild(int(i))->position(); }

}  // namespace vehicle
