#pragma once
// One of the two arrow buttons beside the level list: each press moves the
// list's scroll bar one step, and the arrow that has reached its end of the bar
// can no longer be pressed while the other one can.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/UI.h"

namespace game {

class ScrollbarLevel : public engine::Component {
public:
    static constexpr const char* kSetupError = "Setup ScrollbarIncrementer first!";

    engine::Ref<engine::Scrollbar> Target;
    engine::Ref<engine::Button> TheOtherButton;
    float Step = 0.1f;

    // Throw std::logic_error with kSetupError, changing nothing, when Target or
    // TheOtherButton is not set.
    void Increment();
    void Decrement();

private:
    void Move(float by, float end);
};

}  // namespace game
