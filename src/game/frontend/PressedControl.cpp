/*
 * Takes the event system's selected object and parses its name, giving nothing when either step
 * fails.
 */
#include "game/frontend/PressedControl.h"

#include <charconv>
#include <string>

#include "engine/Log.h"
#include "engine/UI.h"

namespace game {

std::optional<int> PressedControlNumber() {
    auto* es = engine::EventSystem::current();
    engine::GameObject* pressed = es ? es->currentSelectedGameObject.get() : nullptr;
    if (!pressed) return std::nullopt;
    const std::string& name = pressed->name();
    int n = 0;
    auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), n);
    // Parsing stops at the first character that does not fit, so "12a" yields 12 without an error;
    // comparing end with the name's end rejects it.
    if (ec != std::errc() || end != name.data() + name.size()) {
        engine::Debug::LogWarning("the pressed control \"" + name + "\" carries no number in its name");
        return std::nullopt;
    }
    return n;
}

}  // namespace game
