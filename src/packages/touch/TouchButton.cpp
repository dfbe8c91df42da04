/*
 * Forwards to the current world's TouchInput, looked up by buttonName on each call; without
 * controls the setter does nothing and both queries answer false.
 */
#include "packages/touch/TouchButton.h"

#include "packages/touch/TouchInput.h"

namespace touch {

void TouchButton::SetTouchSharing(bool shared) {
    if (TouchInput* controls = TouchInput::current()) controls->SetTouchSharing(buttonName, shared);
}

bool TouchButton::touchSharing() const {
    const TouchInput* controls = TouchInput::current();
    return controls && controls->touchSharing(buttonName);
}

bool TouchButton::held() const { return TouchInput::GetButton(buttonName); }

}  // namespace touch
