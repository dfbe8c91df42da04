#pragma once
// What an object is drawn with: its list of materials, one per material slot of
// its mesh. Nothing is drawn here; a front end reads the list.
#include <vector>

#include "engine/Component.h"
#include "engine/Render.h"

namespace engine {

class Renderer : public Component {
public:
    std::vector<Material> materials;

    // The first slot's material, the one a single-material mesh shows; none when
    // the list is empty.
    Material material() const;
    // Sets the first slot, making it when the list is empty.
    void setMaterial(const Material& m);
};

}  // namespace engine
