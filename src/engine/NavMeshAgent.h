#pragma once
// Walks its object along a path on the world's navigation data, in scaled
// time, one step each Update, and stops at its stopping distance from the end.
#include "engine/Component.h"
#include "engine/NavMesh.h"

namespace engine {

class NavMeshAgent : public Component {
public:
    float speed = 3.5f;
    float stoppingDistance = 0;
    bool isStopped = false;
    bool updateRotation = true;  // turn to face the way it walks

    // Plans a path from where it stands; false when there is no navigation
    // or it stands nowhere near walkable ground. An unreachable goal still
    // gives a path, to the nearest reachable point (pathStatus says partial).
    bool SetDestination(Vector3 target);
    void ResetPath();
    // Puts the agent at a point on the navigation, dropping its path.
    bool Warp(Vector3 position);

    bool hasPath() const { return !path_.corners.empty(); }
    bool pathPending() const { return false; }
    NavMeshPathStatus pathStatus() const { return path_.status; }
    const NavMeshPath& path() const { return path_; }
    Vector3 destination() const { return destination_; }
    // Along the path, from where it stands to the path's end.
    float remainingDistance() const;
    Vector3 velocity() const { return velocity_; }

    void Update() override;
    void OnDisable() override;

private:
    NavMeshPath path_;
    size_t next_ = 0;  // the corner walked towards
    Vector3 destination_;
    Vector3 velocity_;
};

}  // namespace engine
