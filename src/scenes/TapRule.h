#pragma once
// When a tap on a control lands: only on a control that is shown, enabled and
// interactable, with no input blocker up and no cover panel over it. `fps menu
// --tap`, `fps sim`'s walk through the menu and the browser page's presses all
// go by this one rule.
#include <string>

namespace engine {
class GameObject;
}

namespace scenes {

enum class TapRefusal {
    None,             // pressable
    NoObject,         // nothing at that path
    NotAButton,       // the object carries no button
    NotActive,        // the button or a parent is switched off, or the button is disabled
    NotInteractable,  // shown but greyed out
    Blocked,          // an input blocker covers the screen
    Covered,          // a shown cover panel (results, pause) lies over it
};

// Why the button on `obj` (or, with `toggles`, its toggle when it has no
// button) cannot be pressed now; None when it can.
TapRefusal WhyNotPressable(const engine::GameObject* obj, bool toggles = false);
// Why a control on `obj` that has no interactable flag (a slider, a text
// field) cannot be touched now: switched off, blocked or covered; None when it can.
TapRefusal WhyNotTouchable(const engine::GameObject* obj);

// "nothing is at that path", for messages.
std::string Explain(TapRefusal why);

}  // namespace scenes
