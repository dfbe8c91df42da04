/*
 * Each frame overwrites the shared flag with the watched button's state.
 */
#include "game/controls/returnBoolean.h"

#include "packages/touch/TouchInput.h"

namespace game {

void returnBoolean::Update() { RayChek = touch::TouchInput::GetButton(button); }

}  // namespace game
