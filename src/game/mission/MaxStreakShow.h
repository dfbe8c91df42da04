#pragma once
// A text that shows the best kill streak ever played, as saved, when it starts.
#include "engine/Component.h"

namespace game {

class MaxStreakShow : public engine::Component {
public:
    void Start() override;
};

}  // namespace game
