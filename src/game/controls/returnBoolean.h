#pragma once
// Keeps `RayChek` true while its on-screen control (a button of the touch
// controls) is held. Nothing in the game reads it.
#include <string>

#include "engine/Component.h"

namespace game {

class returnBoolean : public engine::Component {
public:
    static inline bool RayChek = false;

    std::string button = "Fire";  // the control of TouchInput it watches

    void Update() override;
};

}  // namespace game
