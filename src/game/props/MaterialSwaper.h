#pragma once
// Two seconds after it is shown, dresses `scopeMesh` in `scopeMaterials`, the
// whole list at once (a scope's lens that turns on once it is raised).
#include <vector>

#include "engine/Component.h"
#include "engine/Renderer.h"
#include "engine/Object.h"
#include "engine/Render.h"
#include "engine/Routine.h"

namespace game {

class MaterialSwaper : public engine::Component {
public:
    static constexpr double kSwapSeconds = 2;

    engine::Ref<engine::Renderer> scopeMesh;
    std::vector<engine::Material> scopeMaterials;

    void OnEnable() override;

private:
    engine::Routine SwapLater();
};

}  // namespace game
