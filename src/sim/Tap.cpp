/*
 * Looks buttons up by scene path, judges and presses them, and converts those paths to and from
 * text. Pressing and waiting share one check, which finds the object afresh on each call, so no
 * pointer is kept across a frame. A wait only steps the world; the caller presses afterwards.
 */
#include "sim/Tap.h"

#include <nlohmann/json.hpp>

#include "app/Numbers.h"
#include "engine/Engine.h"

namespace fps::app {

TapRefusal WhyNotPressable(const std::string& path) {
    return scenes::WhyNotPressable(engine::GameObject::Find(path));
}

TapRefusal Press(const std::string& path) {
    // Must come first: the lookup below is dereferenced without a null check.
    const TapRefusal why = WhyNotPressable(path);
    if (why != TapRefusal::None) return why;
    // A press runs between frames: the engine logs a handler that fails as an
    // error line naming it, and the other handlers still run.
    engine::GameObject::Find(path)->GetComponent<engine::Button>()->Press();
    return why;
}

TapRefusal WaitUntilPressable(engine::World& w, const std::string& path,
                              const std::function<bool(int64_t framesWaited)>& waitMore) {
    w.Step();
    TapRefusal why = WhyNotPressable(path);
    // Starts at 1 for the step already taken, which happens even if waitMore refuses at once.
    for (int64_t waited = 1; why != TapRefusal::None && waitMore(waited); ++waited) {
        w.Step();
        why = WhyNotPressable(path);
    }
    return why;
}

std::string QuotedPath(std::string_view path) {
    constexpr size_t kShown = 80;
    const std::string shown(path.substr(0, kShown));
    // The cut at 80 bytes can split a UTF-8 character; replace substitutes it where the default
    // handler would throw.
    std::string out = nlohmann::json(shown).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (path.size() > kShown) out += " (cut, " + std::to_string(path.size()) + " bytes)";
    return out;
}

std::optional<TapRequest> ParseTap(const std::string& arg, int64_t maxFrame, std::string& error) {
    TapRequest t;
    // "A@B@30" gives path "A@B" and frame 30.
    const size_t at = arg.rfind('@');
    t.path = at == std::string::npos ? arg : arg.substr(0, at);
    if (t.path.empty()) {
        error = "--tap " + QuotedPath(arg) + ": the path of the button is empty";
        return std::nullopt;
    }
    if (at != std::string::npos) {
        int64_t frame = 0;
        std::string why;
        if (!ReadNumber(std::string_view(arg).substr(at + 1), int64_t(0), maxFrame, frame, why)) {
            error = "--tap " + QuotedPath(arg) + ": the frame after @ " + why;
            return std::nullopt;
        }
        t.frame = frame;
    }
    return t;
}

std::string PathOf(const engine::GameObject* obj) {
    std::string path = obj->name();
    // Grows leftwards: "Btn", "HUD/Btn", "Canvas/HUD/Btn".
    for (const engine::GameObject* p = obj->parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

}  // namespace fps::app
