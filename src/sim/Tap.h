#pragma once
// Pressing an on-screen button by its path ("Canvas/BtnStart"), as a tap on a
// screen would: only a button that is shown, enabled and interactable, with no
// input blocker up, can be pressed. Used by the subcommands that walk a scene
// by taps.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "scenes/TapRule.h"

namespace engine {
class GameObject;
class World;
}

namespace fps::app {

// The rule itself lives with the scenes, where the browser page's presses reach it too.
using scenes::TapRefusal;

// Why the button at `path` cannot be pressed now; None when it can.
TapRefusal WhyNotPressable(const std::string& path);
// Presses it when it can be pressed; returns the refusal otherwise. An error
// thrown by the button's handlers is logged as an error line by the engine, as
// the frame loop logs one thrown by a hook.
TapRefusal Press(const std::string& path);
// A tap comes at least a frame after the one before: steps `w` one frame, then
// frame by frame while the button at `path` cannot be pressed and
// `waitMore(framesWaited)` allows. Why it cannot be pressed then; None when it
// can. Presses nothing.
TapRefusal WaitUntilPressable(engine::World& w, const std::string& path,
                              const std::function<bool(int64_t framesWaited)>& waitMore);
// "nothing is at that path", for messages.
using scenes::Explain;
// A path as messages quote it: JSON-escaped, and only its first 80 bytes, with
// its whole size, when it is longer (a command line can hold megabytes).
std::string QuotedPath(std::string_view path);

// One press of a walk: the button's path and, with "PATH@F", the frame it is
// pressed at; without, as soon as the button can be pressed.
struct TapRequest {
    std::string path;
    std::optional<int64_t> frame;
};
// Reads "PATH" or "PATH@F" (the last '@' starts the frame, so a path may hold
// one; F from 0 to `maxFrame`); on a refusal `error` says why, naming the argument.
std::optional<TapRequest> ParseTap(const std::string& arg, int64_t maxFrame, std::string& error);
// "Canvas/HUD/Btn": the path a lookup and a tap take.
std::string PathOf(const engine::GameObject* obj);

}  // namespace fps::app
