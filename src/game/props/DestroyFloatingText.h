#pragma once
// A floating text made for one showing: it removes itself `destroyTime` seconds after it starts.
#include "engine/Component.h"

namespace game {

class DestroyFloatingText : public engine::Component {
public:
    float destroyTime = 1.0f;
    void Start() override;
};

}  // namespace game
