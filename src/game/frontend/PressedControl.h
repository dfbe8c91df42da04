#pragma once
// List buttons carry their index in their object's name; their handler reads
// the number of the control the event system holds as pressed.
#include <optional>

namespace game {

// The pressed control's name as a whole decimal number; nothing when no
// control is pressed or its name is not such a number (logged as a warning).
std::optional<int> PressedControlNumber();

}  // namespace game
