#pragma once
// The camera the page draws with, as 16 floats: position xyz, rotation
// quaternion xyzw, vertical field of view in degrees, near, far, flags, then
// six spare. Flags: bit 0 a camera exists (without one the page keeps its own),
// bit 1 the intro's camera, bit 2 the death view, bit 3 the scope is zoomed.
#include <array>
#include <utility>

#include "web/core/SceneParts.h"
#include "web/core/ViewSettings.h"

namespace engine {
class World;
}

namespace web {

inline constexpr int kCameraExists = 1, kCameraIntro = 2, kCameraDeath = 4, kCameraZoomed = 8;

class CameraView {
public:
    explicit CameraView(ViewSettings settings = {}) : settings_(std::move(settings)) {}

    // Reads the world's active camera into the 16 floats and returns them;
    // they stay valid until the next call.
    const float* Fill(engine::World& w);
    const float* data() const { return out_.data(); }

private:
    ViewSettings settings_;
    SceneParts parts_;
    std::array<float, 16> out_{};
};

}  // namespace web
