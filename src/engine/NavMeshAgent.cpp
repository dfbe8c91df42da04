/*
 * Moves an object from corner to corner of a planned path and reports how far it still has to go
 * and how fast it went. SetDestination plans once and sets the next corner; Update then spends a
 * distance allowance along the corners and advances it. The path is not replanned when the
 * navigation data changes.
 */
#include "engine/NavMeshAgent.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace engine {

bool NavMeshAgent::SetDestination(Vector3 target) {
    destination_ = target;
    const auto& data = world().navMesh();
    if (!data || !data->CalculatePath(transform()->position(), target, path_)) {
        ResetPath();
        return false;
    }
    // Corner 0 is where the path starts, so walking begins towards corner 1.
    next_ = 1;
    return true;
}

void NavMeshAgent::ResetPath() {
    path_.corners.clear();
    path_.status = NavMeshPathStatus::PathInvalid;
    next_ = 0;
    velocity_ = Vector3::zero();
}

// The point is looked up before anything changes, so a failed warp leaves both position and path
// as they were.
bool NavMeshAgent::Warp(Vector3 position) {
    const auto& data = world().navMesh();
    NavMeshHit hit;
    if (!data || !data->SamplePosition(position, data->settings.agentRadius + data->settings.cellSize, hit)) return false;
    transform()->setPosition(hit.position);
    ResetPath();
    return true;
}

// Standing 3 m before a corner with a 4 m leg after it gives 7. Once the last corner is passed it
// gives 0, although hasPath stays true.
float NavMeshAgent::remainingDistance() const {
    if (!hasPath()) return 0;
    Vector3 at = transform()->position();
    float total = 0;
    for (size_t i = next_; i < path_.corners.size(); ++i) {
        total += Vector3::Distance(at, path_.corners[i]);
        at = path_.corners[i];
    }
    return total;
}

void NavMeshAgent::Update() {
    // Cleared first, so each early return below reports an agent standing still.
    velocity_ = Vector3::zero();
    if (!hasPath() || isStopped) return;
    float dt = Time::deltaTime();
    if (dt <= 0) return;
    // Never closer to the end than the stopping distance.
    float budget = std::min(speed * dt, std::max(0.0f, remainingDistance() - stoppingDistance));
    Vector3 start = transform()->position();
    Vector3 at = start;
    // What is left after reaching a corner is spent on the next leg, so corners cost no time.
    while (budget > 1e-6f && next_ < path_.corners.size()) {
        Vector3 to = path_.corners[next_];
        float d = Vector3::Distance(at, to);
        if (d <= budget) {
            at = to;
            budget -= d;
            ++next_;
        } else {
            at = at + (to - at) * (budget / d);
            budget = 0;
        }
    }
    transform()->setPosition(at);
    velocity_ = (at - start) / dt;
    Vector3 flat{velocity_.x, 0, velocity_.z};
    // The climb is left out so the object stays upright on steps, and a near-zero move gives no
    // direction to face.
    if (updateRotation && flat.sqrMagnitude() > 1e-8f) transform()->setRotation(Quaternion::LookRotation(flat));
}

void NavMeshAgent::OnDisable() { velocity_ = Vector3::zero(); }

}  // namespace engine
