#pragma once
// What an object is drawn with: its list of materials, one per part of its
// mesh. Nothing is drawn here; a front end reads the list.
#include <vector>

#include "engine/Component.h"
#include "engine/Render.h"

namespace engine {

class MeshRenderer : public Component {
public:
    std::vector<Material> materials;
};

}  // namespace engine
