/*
 * Makes the named objects that scene builders put together, each with one widget component and its
 * starting values. Every maker goes through MakeObject, which sets name, parent, position and the
 * on or off state; captions, labels and placeholders are further text objects made as children of
 * the widget.
 */
#include "scenes/Widgets.h"

#include "engine/Transform.h"

namespace scenes {

// The position is relative to the parent. SetActive is called only to switch off; otherwise the
// object stays as Create made it.
engine::GameObject* MakeObject(const std::string& name, engine::GameObject* parent, bool active,
                               engine::Vector3 localPosition) {
    engine::GameObject* obj = engine::GameObject::Create(name, parent);
    obj->transform()->localPosition = localPosition;
    if (!active) obj->SetActive(false);
    return obj;
}

engine::GameObject* MakePanel(const std::string& name, engine::GameObject* parent, bool active) {
    engine::GameObject* panel = MakeObject(name, parent, active);
    panel->setTag(kPanelTag);
    return panel;
}

engine::Text* MakeText(const std::string& name, engine::GameObject* parent, const std::string& text, bool active) {
    auto* t = MakeObject(name, parent, active)->AddComponent<engine::Text>();
    t->text = text;
    return t;
}

// The value is the named object and the caption its child, so hiding or moving the value takes the
// caption along. For Headshots with the caption "Head shots", the number is at Headshots and the
// words at Headshots/Label.
engine::Text* MakeStatText(const std::string& name, engine::GameObject* parent, const std::string& caption,
                           const std::string& text, bool active) {
    engine::Text* value = MakeText(name, parent, text, active);
    value->alignment = engine::TextAlignment::Right;
    MakeText("Label", value->gameObject(), caption)->alignment = engine::TextAlignment::Left;
    return value;
}

engine::Image* MakeImage(const std::string& name, engine::GameObject* parent, engine::Sprite sprite, bool active) {
    auto* image = MakeObject(name, parent, active)->AddComponent<engine::Image>();
    image->sprite = std::move(sprite);
    return image;
}

engine::Button* MakeButton(const std::string& name, engine::GameObject* parent, const std::string& caption,
                           bool active) {
    engine::GameObject* obj = MakeObject(name, parent, active);
    auto* button = obj->AddComponent<engine::Button>();
    // With an empty caption there is no child "Text" at all, so a lookup of it finds nothing.
    if (!caption.empty()) MakeText("Text", obj, caption);
    return button;
}

engine::Toggle* MakeToggle(const std::string& name, engine::GameObject* parent, bool isOn, bool active) {
    auto* toggle = MakeObject(name, parent, active)->AddComponent<engine::Toggle>();
    // Set without notifying, so building a scene does not look like a player's change to
    // listeners.
    toggle->SetIsOnWithoutNotify(isOn);
    return toggle;
}

engine::Slider* MakeSlider(const std::string& name, engine::GameObject* parent, float minValue, float maxValue,
                           bool active) {
    auto* slider = MakeObject(name, parent, active)->AddComponent<engine::Slider>();
    slider->minValue = minValue;
    slider->maxValue = maxValue;
    // The range is set before the value, so the starting value already lies within the slider's
    // own limits.
    slider->SetValueWithoutNotify(minValue);
    return slider;
}

engine::InputField* MakeInputField(const std::string& name, engine::GameObject* parent,
                                   const std::string& placeholder, bool active) {
    engine::GameObject* obj = MakeObject(name, parent, active);
    auto* field = obj->AddComponent<engine::InputField>();
    // Unlike a button's caption, this child is made even when the placeholder is empty.
    MakeText("Placeholder", obj, placeholder);
    return field;
}

}  // namespace scenes
