/*
 * Decides whether a tap on a control would land and, if not, gives one reason. WhyNotPressable and
 * WhyNotTouchable check the object first and then share one check of the screen, so a refusal by
 * the control itself is named before a blocker or a cover panel. No state is kept: the tags are
 * looked up afresh on each call, and Explain turns the result into words.
 */
#include "scenes/TapRule.h"

#include <vector>

#include "engine/Engine.h"
#include "scenes/Widgets.h"

namespace scenes {

namespace {

bool TapRuleBlockerUp() { return !engine::FindGameObjectsWithTag(kInputBlockerTag).empty(); }

// A shown cover panel takes every touch but those of its own controls.
bool TapRuleCovered(const engine::GameObject* obj) {
    const std::vector<engine::GameObject*> covers = engine::FindGameObjectsWithTag(kCoverPanelTag);
    if (covers.empty()) return false;
    // The walk starts at the object itself, so a cover panel does not cover itself, and one cover
    // among the ancestors is enough even when others are up. With PausePanel shown,
    // Canvas/PausePanel/Resume meets it and is free, while Canvas/HUD/PauseButton climbs to the
    // root without meeting it and counts as covered.
    for (const engine::GameObject* g = obj; g; g = g->parent())
        for (const engine::GameObject* cover : covers)
            if (g == cover) return false;
    return true;
}

TapRefusal TapRuleScreen(const engine::GameObject* obj) {
    if (TapRuleBlockerUp()) return TapRefusal::Blocked;
    if (TapRuleCovered(obj)) return TapRefusal::Covered;
    return TapRefusal::None;
}

}  // namespace

TapRefusal WhyNotPressable(const engine::GameObject* obj, bool toggles) {
    if (!obj || obj->destroyed()) return TapRefusal::NoObject;
    bool shown = false, interactable = false;
    // A button decides alone where there is one; the toggle is looked for only when the caller
    // asked for it and no button was found.
    if (auto* button = obj->GetComponent<engine::Button>()) {
        shown = button->isActiveAndEnabled();
        interactable = button->interactable;
    } else if (auto* toggle = toggles ? obj->GetComponent<engine::Toggle>() : nullptr) {
        shown = toggle->isActiveAndEnabled();
        interactable = toggle->interactable;
    } else {
        return TapRefusal::NotAButton;
    }
    if (!shown) return TapRefusal::NotActive;
    if (!interactable) return TapRefusal::NotInteractable;
    return TapRuleScreen(obj);
}

TapRefusal WhyNotTouchable(const engine::GameObject* obj) {
    if (!obj || obj->destroyed()) return TapRefusal::NoObject;
    if (!obj->activeInHierarchy()) return TapRefusal::NotActive;
    return TapRuleScreen(obj);
}

std::string Explain(TapRefusal why) {
    switch (why) {
        case TapRefusal::None: return "can be pressed";
        case TapRefusal::NoObject: return "nothing is at that path";
        case TapRefusal::NotAButton: return "the object there is not a button";
        case TapRefusal::NotActive: return "the button is not shown";
        case TapRefusal::NotInteractable: return "the button is not interactable";
        case TapRefusal::Blocked: return "the screen is blocked for input";
        case TapRefusal::Covered: return "a panel covers it";
    }
    return "unknown";
}

}  // namespace scenes
