#pragma once
// Builds the walkable ground enemies and bots walk on when its scene starts.
#include "engine/Component.h"
#include "engine/NavMeshSurface.h"
#include "engine/Object.h"

namespace game {

class NavmensBaker : public engine::Component {
public:
    engine::Ref<engine::NavMeshSurface> surface;
    void Start() override;
};

}  // namespace game
