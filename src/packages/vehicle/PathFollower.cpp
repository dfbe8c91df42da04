#include "packages/vehicle/PathFollower.h"

#include "engine/Time.h"
#include "engine/Transform.h"
#include "packages/vehicle/WaypointPath.h"

namespace vehicle {

void PathFollower::Follow(WaypointPath* p, bool closedLoop) {
    path = p;
    loop = closedLoop;
    next_ = 0;
    stopped_ = false;
    finished_ = false;
}

void PathFollower::Update() {
    const WaypointPath* p = path.get();
    if (stopped_ || finished_ || !p) return;
    size_t n = p->count();
    if (n == 0) return;
    if (next_ >= n) next_ = 0;
    float step = speed * engine::Time::deltaTime();
    engine::Transform* t = transform();
    // A fast step may pass several waypoints in one frame; each one reached
    // spends part of it. The bound keeps a path of coincident points from
    // spinning forever.
    for (size_t guard = 0; guard <= n && step > 0; ++guard) {
        engine::Vector3 here = t->position();
        engine::Vector3 goal = p->point(next_);
        engine::Vector3 to = goal - here;
        float dist = to.magnitude();
        if (dist > step) {
            t->setPosition(here + to * (step / dist));
            t->LookAt(goal);
            return;
        }
        t->setPosition(goal);
        step -= dist;
        if (next_ + 1 < n) {
            ++next_;
        } else if (loop) {
            next_ = 0;
        } else {
            finished_ = true;
            return;
        }
    }
}

}  // namespace vehicle
