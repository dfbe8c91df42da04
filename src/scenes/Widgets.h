#pragma once
// Small makers of named widgets for scene builders. Each makes one object
// named as a path lookup finds it ("Canvas/HUD/LevelText"), under `parent`, with
// its widget component, and returns the component; the object is reached
// through gameObject(). An object made switched off stays off until the game
// shows it.
#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/UI.h"

namespace scenes {

// The tag of a full-screen input blocker: while an object with it is shown, no
// control can be pressed (a front end stops taps there; `fps menu --tap` waits).
inline constexpr const char* kInputBlockerTag = "UIBlocker";
// The tag of a panel, so a front end can list what is on screen.
inline constexpr const char* kPanelTag = "Panel";
// The tag of a panel that covers a match's screen (results, reward, pause,
// loading): it keeps its sound through the end-of-match mute, and while one is
// shown only its own controls can be touched, not the HUD behind it.
inline constexpr const char* kCoverPanelTag = "panel";

// A plain object under `parent` (or at the root), switched on or off.
engine::GameObject* MakeObject(const std::string& name, engine::GameObject* parent, bool active = true,
                               engine::Vector3 localPosition = {});
// A panel: a plain object meant to be shown and hidden as one, tagged kPanelTag.
engine::GameObject* MakePanel(const std::string& name, engine::GameObject* parent, bool active = true);

engine::Text* MakeText(const std::string& name, engine::GameObject* parent, const std::string& text = "",
                       bool active = true);
// A text that shows a number, with its caption in the same row: the caption is
// a child text "Label" over the row's left, the number is set at its right.
engine::Text* MakeStatText(const std::string& name, engine::GameObject* parent, const std::string& caption,
                           const std::string& text = "0", bool active = true);
engine::Image* MakeImage(const std::string& name, engine::GameObject* parent, engine::Sprite sprite = {},
                         bool active = true);
// A button with its caption in a child text "Text" when `caption` is not empty.
engine::Button* MakeButton(const std::string& name, engine::GameObject* parent, const std::string& caption = "",
                           bool active = true);
// Starts in the given state, silently.
engine::Toggle* MakeToggle(const std::string& name, engine::GameObject* parent, bool isOn = false,
                           bool active = true);
// Starts at `minValue`, silently.
engine::Slider* MakeSlider(const std::string& name, engine::GameObject* parent, float minValue, float maxValue,
                           bool active = true);
// A text input with its placeholder in a child text "Placeholder".
engine::InputField* MakeInputField(const std::string& name, engine::GameObject* parent,
                                   const std::string& placeholder = "", bool active = true);

}  // namespace scenes
