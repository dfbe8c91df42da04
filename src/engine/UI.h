#pragma once
// User-interface widgets. They hold state only; a front end draws them. Setting
// a value fires the widget's change event only when the value changes; the
// WithoutNotify forms set it silently.
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

namespace engine {

struct Sprite {
    std::string name;
    bool valid() const { return !name.empty(); }
    bool operator==(const Sprite&) const = default;
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
};

// How a text's lines sit across its rectangle.
enum class TextAlignment { Left, Center, Right };

class Text : public Component {
public:
    std::string text;
    Color color;
    int fontSize = 14;
    TextAlignment alignment = TextAlignment::Center;
};

// Which way a partly filled image fills: a bar from the left or the bottom,
// or a dial round its centre.
enum class FillMethod { Horizontal, Vertical, Radial };

class Image : public Component {
public:
    Sprite sprite;
    Color color;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Catches a touch on it, so nothing behind it gets the touch (a panel's
    // backdrop); other images let touches through to what lies below.
    bool raycastTarget = false;
    float fillAmount() const { return fill_; }
    void setFillAmount(float v) { fill_ = Clamp01(v); }

private:
    float fill_ = 1;
};

// Keeps the last control the player pressed.
class EventSystem : public Component {
public:
    static EventSystem* current();
    Ref<GameObject> currentSelectedGameObject;
    void SetSelectedGameObject(GameObject* g) { currentSelectedGameObject = g; }
};

class Button : public Component {
public:
    bool interactable = true;
    Event<> onClick;
    // What a tap does: selects the control and fires onClick when the button can be pressed.
    void Press();
};

class Toggle : public Component {
public:
    bool interactable = true;
    Event<bool> onValueChanged;
    bool isOn() const { return on_; }
    void setIsOn(bool v);
    void SetIsOnWithoutNotify(bool v) { on_ = v; }
    void Press() { if (interactable && isActiveAndEnabled()) setIsOn(!on_); }

private:
    bool on_ = false;
};

class Slider : public Component {
public:
    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    Event<float> onValueChanged;
    // Always inside the current range: a range changed under it settles the
    // value at its next read.
    float value() const { return value_ = clampValue(value_); }
    void setValue(float v);
    void SetValueWithoutNotify(float v) { value_ = clampValue(v); }

private:
    float clampValue(float v) const;
    mutable float value_ = 0;
};

class Scrollbar : public Component {
public:
    float size = 0.2f;
    Event<float> onValueChanged;
    float value() const { return value_; }
    void setValue(float v);
    void SetValueWithoutNotify(float v) { value_ = Clamp01(v); }

private:
    float value_ = 0;
};

class InputField : public Component {
public:
    int characterLimit = 0;  // 0: no limit
    Event<std::string> onValueChanged;
    Event<std::string> onEndEdit;
    const std::string& text() const { return text_; }
    void setText(const std::string& v);
    void SetTextWithoutNotify(const std::string& v) { text_ = v; }
    // The player finished typing.
    void EndEdit() { onEndEdit.Invoke(text_); }

private:
    std::string text_;
};

}  // namespace engine
