/*
 * Both arrows share Move, which takes a signed step and the end value that disables the pressed
 * arrow.
 */
#include "game/frontend/ScrollbarLevel.h"

#include <algorithm>
#include <stdexcept>

namespace game {

void ScrollbarLevel::Increment() { Move(Step, 1.0f); }
void ScrollbarLevel::Decrement() { Move(-Step, 0.0f); }

void ScrollbarLevel::Move(float by, float end) {
    if (!Target || !TheOtherButton) throw std::logic_error(kSetupError);
    // Clamping yields the bound itself, so 0.95 plus 0.1 becomes 1 and the exact comparison below
    // can match.
    Target->setValue(std::clamp(Target->value() + by, 0.0f, 1.0f));
    if (auto* self = GetComponent<engine::Button>()) self->interactable = Target->value() != end;
    TheOtherButton->interactable = true;
}

}  // namespace game
