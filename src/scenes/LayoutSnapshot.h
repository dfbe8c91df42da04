#pragma once
// The UI tree as a front end draws it: every shown widget of every shown
// canvas (a root object carrying a CanvasScaler), with its rectangle in
// screen (CSS) pixels for a screen size, in draw order; and the touches a
// front end hands back, by the object's instance id, under the same rule as a
// tap of `fps menu --tap`.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/Math.h"

namespace engine {
class World;
}

namespace scenes {

// {"w":390,"h":844,"widgets":[{"id":17,"path":"Canvas/…","type":"button","x":…,"y":…,"w":…,"h":…,"z":…,…}]}
// A button's caption (its child "Text") and a text field's placeholder are
// keys of their control, not widgets of their own. An image with "stopsTaps"
// (a panel's backdrop) takes the touches on it: what it covers is out of reach.
// A "panel" is an input blocker, or a plain object the layout lists for its
// place (the HUD's stick and fire button, which the front end draws itself).
nlohmann::json UiSnapshot(engine::World& w, engine::Vector2 screen);
// The same as text; bytes that are not UTF-8 in a text come out as U+FFFD.
std::string UiSnapshotJson(engine::World& w, engine::Vector2 screen);

// A tap on the object's button (pressed) or toggle (switched); false when
// there is none, or it is not shown, not interactable, blocked or covered.
bool UiPress(engine::World& w, uint32_t instanceId);
// The player moved a slider or a scroll bar to `value` (clamped to its range);
// false when there is none, it is not shown, blocked or covered, or the value
// is not a number.
bool UiSetValue(engine::World& w, uint32_t instanceId, float value);
// The player typed `text` into a text field (cut to its character limit), and
// with `endEdit` finished typing; false as for UiSetValue.
bool UiSetText(engine::World& w, uint32_t instanceId, const std::string& text, bool endEdit);

}  // namespace scenes
