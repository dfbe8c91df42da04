/*
 * Collects box bounds, builds navigation from them and shares the result with the world. The data
 * is a snapshot: boxes moved later count after another BuildNavMesh.
 */
#include "engine/NavMeshSurface.h"

#include <vector>

#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/PhysicsWorld.h"
#include "engine/Rigidbody.h"
#include "engine/World.h"

namespace engine {

void NavMeshSurface::BuildNavMesh() {
    PhysicsWorld& physics = world().physics();
    // Bounds are read below, so colliders must first follow their transforms.
    physics.SyncTransforms();
    std::vector<Bounds> boxes;
    for (Collider* c : physics.colliders()) {
        if (c->isTrigger || c->shapeKind() != ShapeKind::Box || c->attachedRigidbody()) continue;
        int layer = c->gameObject()->layer();
        // The range test comes first because shifting by 32 or more is undefined.
        if (layer < 0 || layer > 31 || !(uint32_t(layerMask) & (1u << layer))) continue;
        boxes.push_back(c->bounds());
    }
    data_ = NavMeshData::Build(boxes, settings);
    world().SetNavMesh(data_);
}

void NavMeshSurface::Start() {
    if (buildOnStart && !data_) BuildNavMesh();
}

void NavMeshSurface::OnEnable() {
    if (data_) world().SetNavMesh(data_);
}

void NavMeshSurface::OnDisable() {
    // Data that another surface has installed since is left in place.
    if (data_ && world().navMesh() == data_) world().SetNavMesh(nullptr);
}

}  // namespace engine
