#pragma once
// The on-screen touch controls as the game reads them: named axes ("Mouse X",
// "Mouse Y" for the look drag, "Joystick Move X", "Joystick Move Y" for the
// stick, "Zoom") and named buttons ("Fire", "Jump", "Zoom", …). A front end,
// the autopilot or a test writes them; game code reads them through the static
// calls, which answer 0 / false while a scene has no controls. One TouchInput
// object per scene; the newest one to wake is the one read.
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace touch {

class TouchInput : public engine::Component {
public:
    static engine::Ref<TouchInput> instance;

    void Awake() override;

    // ---- written by whoever drives the controls
    void SetAxis(std::string_view name, float value);
    // Held or released. A press is seen as "down" in the frame step that follows it.
    void SetButton(std::string_view name, bool held);
    // Touch sharing of a button: a touch starting on it reaches the controls below too.
    void SetTouchSharing(std::string_view name, bool shared);
    bool cursorVisible = true;
    bool cursorLocked = false;

    // ---- read
    float axis(std::string_view name) const;
    bool button(std::string_view name) const;
    bool buttonDown(std::string_view name) const;
    bool touchSharing(std::string_view name) const;

    // The current controls' values; 0 / false without controls. A held button
    // reads 1 as an axis of its name ("Fire").
    static float GetAxis(std::string_view name);
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    // The current world's scene has controls.
    static bool present();
    // The current world's controls; null without.
    static TouchInput* current();

private:
    struct Control {
        std::string name;
        float value = 0;
        bool held = false;
        bool shared = false;
        long downFrame = -1;  // the frame step in which its latest press counts as down
    };
    Control* find(std::string_view name);
    const Control* find(std::string_view name) const;
    Control& control(std::string_view name);
    std::vector<Control> controls_;
};

}  // namespace touch
