#pragma once
// Drawing state the game sets: materials and the sky. Nothing is drawn here.
#include <string>

namespace engine {

// The scene's sky and other global drawing state.
struct Material {
    std::string name;
    bool valid() const { return !name.empty(); }
    bool operator==(const Material&) const = default;
};

struct RenderSettings {
    static Material skybox();
    static void SetSkybox(const Material& m);
};

}  // namespace engine
