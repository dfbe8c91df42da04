#pragma once
// Shows the saved "HighScore" in its own text. Nothing writes that key yet.
#include "engine/Component.h"

namespace game {

class ShowHighScore : public engine::Component {
public:
    void Start() override;
};

}  // namespace game
