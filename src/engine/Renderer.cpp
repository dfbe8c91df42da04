/*
 * Reads and writes the first material slot only, leaving further slots as they are.
 */
#include "engine/Renderer.h"

namespace engine {

Material Renderer::material() const { return materials.empty() ? Material{} : materials.front(); }

void Renderer::setMaterial(const Material& m) {
    if (materials.empty()) materials.push_back(m);
    else materials.front() = m;
}

}  // namespace engine
