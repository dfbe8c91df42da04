#include "packages/touch/TouchInput.h"

#include "engine/World.h"

namespace touch {

engine::Ref<TouchInput> TouchInput::instance;

void TouchInput::Awake() {
    instance = this;
    controls_.reserve(16);  // the named controls of a scene, written every frame without allocating
}

TouchInput::Control* TouchInput::find(std::string_view name) {
    for (Control& c : controls_)
        if (c.name == name) return &c;
    return nullptr;
}

const TouchInput::Control* TouchInput::find(std::string_view name) const {
    for (const Control& c : controls_)
        if (c.name == name) return &c;
    return nullptr;
}

TouchInput::Control& TouchInput::control(std::string_view name) {
    if (Control* c = find(name)) return *c;
    controls_.push_back(Control{std::string(name)});
    return controls_.back();
}

void TouchInput::SetAxis(std::string_view name, float value) {
    // A front end may send garbage; a stick never reads past full deflection.
    if (!(value == value)) value = 0;
    control(name).value = value;
}

void TouchInput::SetButton(std::string_view name, bool held) {
    Control& c = control(name);
    if (held && !c.held) {
        // Written between frames, the press is down in the next step; written
        // inside one (by a component), in that same step.
        const engine::World& w = world();
        c.downFrame = w.inFrame() ? w.frameCount() : w.frameCount() + 1;
    }
    c.held = held;
}

void TouchInput::SetTouchSharing(std::string_view name, bool shared) { control(name).shared = shared; }

float TouchInput::axis(std::string_view name) const {
    const Control* c = find(name);
    if (!c) return 0;
    return c->held ? 1.0f : c->value;
}

bool TouchInput::button(std::string_view name) const {
    const Control* c = find(name);
    return c && c->held;
}

bool TouchInput::buttonDown(std::string_view name) const {
    const Control* c = find(name);
    return c && c->held && c->downFrame == world().frameCount();
}

bool TouchInput::touchSharing(std::string_view name) const {
    const Control* c = find(name);
    return c && c->shared;
}

TouchInput* TouchInput::current() {
    // The controls of the current world only: a scene of another world is not read.
    TouchInput* t = instance.get();
    return t && &t->world() == engine::World::currentOrNull() ? t : nullptr;
}

bool TouchInput::present() { return current() != nullptr; }

float TouchInput::GetAxis(std::string_view name) {
    const TouchInput* t = current();
    return t ? t->axis(name) : 0;
}

bool TouchInput::GetButton(std::string_view name) {
    const TouchInput* t = current();
    return t && t->button(name);
}

bool TouchInput::GetButtonDown(std::string_view name) {
    const TouchInput* t = current();
    return t && t->buttonDown(name);
}

}  // namespace touch
