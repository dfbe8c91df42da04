/*
 * Applies presses and value changes to the widgets. A setter with limits first fits the input to
 * them, and an unchanged value ends the call. The new value is stored before the event fires, so a
 * listener reading the widget back sees it.
 */
#include "engine/UI.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/World.h"

namespace engine {

EventSystem* EventSystem::current() { return World::current().FindObjectOfType<EventSystem>(); }

void Button::Press() {
    if (!interactable || !isActiveAndEnabled()) return;
    if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(gameObject());
    onClick.Invoke();
}

void Toggle::setIsOn(bool v) {
    if (v == on_) return;
    on_ = v;
    onValueChanged.Invoke(v);
}

float Slider::clampValue(float v) const {
    v = Clamp(v, minValue, maxValue);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::setValue(float v) {
    v = clampValue(v);
    // value() settles the stored number into the current range first: with 5 stored and maxValue
    // lowered to 3, setValue(5) compares 3 with 3 and fires nothing.
    if (v == value()) return;
    value_ = v;
    onValueChanged.Invoke(v);
}

void Scrollbar::setValue(float v) {
    v = Clamp01(v);
    if (v == value_) return;
    value_ = v;
    onValueChanged.Invoke(v);
}

void InputField::setText(const std::string& v) {
    // The limit counts characters: a cut never splits a letter of several UTF-8 bytes.
    size_t end = v.size();
    if (characterLimit > 0) {
        int chars = 0;
        // Bytes of the form 10xxxxxx continue a letter and are not counted. With limit 2, "aéb" is
        // cut at byte 3, where b would be the third character.
        for (size_t i = 0; i < v.size(); ++i)
            if ((static_cast<unsigned char>(v[i]) & 0xC0) != 0x80 && chars++ == characterLimit) {
                end = i;
                break;
            }
    }
    std::string t = v.substr(0, end);
    if (t == text_) return;
    text_ = t;
    onValueChanged.Invoke(text_);
}

}  // namespace engine
