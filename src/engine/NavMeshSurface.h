#pragma once
// Builds the world's navigation from the static boxes: every solid box
// collider on the surface's layers that no moving body carries. The result
// becomes the world's navigation data, which agents and NavMesh calls use.
#include <memory>

#include "engine/Component.h"
#include "engine/NavMesh.h"
#include "engine/Physics.h"

namespace engine {

class NavMeshSurface : public Component {
public:
    int layerMask = kAllLayers;
    NavMeshBuildSettings settings;
    bool buildOnStart = true;  // a map builds its walkable grid once its boxes are in place

    void BuildNavMesh();
    const std::shared_ptr<const NavMeshData>& navMeshData() const { return data_; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<const NavMeshData> data_;
};

}  // namespace engine
