/*
 * Looks a button up by path and runs a chain of checks where the first failure is the answer; the
 * handlers run only when the chain finds none.
 */
#include "app/Tap.h"

#include "engine/Engine.h"
#include "scenes/Widgets.h"

namespace fps::app {

namespace {
bool BlockerUp() { return !engine::FindGameObjectsWithTag(scenes::kInputBlockerTag).empty(); }
}  // namespace

TapRefusal WhyNotPressable(const std::string& path) {
    engine::GameObject* obj = engine::GameObject::Find(path);
    if (!obj || obj->destroyed()) return TapRefusal::NoObject;
    auto* button = obj->GetComponent<engine::Button>();
    if (!button) return TapRefusal::NotAButton;
    if (!button->isActiveAndEnabled()) return TapRefusal::NotActive;
    if (!button->interactable) return TapRefusal::NotInteractable;
    // One object with the blocker tag refuses every button; tested last, so a button's own state
    // is reported first.
    if (BlockerUp()) return TapRefusal::Blocked;
    return TapRefusal::None;
}

TapRefusal Press(const std::string& path) {
    // None also means the object and its button were just found, so the lookups below are
    // dereferenced without a null test.
    const TapRefusal why = WhyNotPressable(path);
    if (why != TapRefusal::None) return why;
    // A press runs between frames: the engine logs a handler that fails as an
    // error line naming it, and the other handlers still run.
    engine::GameObject::Find(path)->GetComponent<engine::Button>()->Press();
    return why;
}

std::string Explain(TapRefusal why) {
    switch (why) {
        case TapRefusal::None: return "can be pressed";
        case TapRefusal::NoObject: return "nothing is at that path";
        case TapRefusal::NotAButton: return "the object there is not a button";
        case TapRefusal::NotActive: return "the button is not shown";
        case TapRefusal::NotInteractable: return "the button is not interactable";
        case TapRefusal::Blocked: return "the screen is blocked for input";
    }
    // Reached only by a value outside the enum; with no default case, compilers can warn of a
    // missing enumerator.
    return "unknown";
}

}  // namespace fps::app
