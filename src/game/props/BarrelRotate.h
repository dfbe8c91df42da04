#pragma once
// A gun barrel that spins about its own length while the fire button is held.
#include "engine/Component.h"

namespace game {

class BarrelRotate : public engine::Component {
public:
    static constexpr const char* kFireButton = "Fire";

    float speed = 720;  // degrees per second

    void Update() override;
};

}  // namespace game
