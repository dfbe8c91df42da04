#pragma once
// Pressing an on-screen button by its path ("Canvas/BtnStart"), as a tap on a
// screen would: only a button that is shown, enabled and interactable, with no
// input blocker up, can be pressed. Used by the subcommands that walk a scene
// by taps.
#include <string>

namespace fps::app {

enum class TapRefusal {
    None,             // pressable
    NoObject,         // nothing at that path
    NotAButton,       // the object carries no button
    NotActive,        // the button or a parent is switched off, or the button is disabled
    NotInteractable,  // shown but greyed out
    Blocked,          // an input blocker covers the screen
};

// Why the button at `path` cannot be pressed now; None when it can.
TapRefusal WhyNotPressable(const std::string& path);
// Presses it when it can be pressed; returns the refusal otherwise. An error
// thrown by the button's handlers is logged as an error line, as the frame loop
// logs one thrown by a hook.
TapRefusal Press(const std::string& path);
// "is not an active, interactable button: nothing is at that path", for messages.
std::string Explain(TapRefusal why);

}  // namespace fps::app
