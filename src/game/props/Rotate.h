#pragma once
// A turntable: spins its object about the vertical axis at a steady 100
// degrees per second of game time, from the angles it had when the scene began.
#include "engine/Component.h"
#include "engine/Math.h"

namespace game {

class Rotate : public engine::Component {
public:
    static constexpr float kDegreesPerSecond = 100;

    engine::Vector3 angle;  // the angles it is set to each frame

    void Start() override;
    void Update() override;
};

}  // namespace game
