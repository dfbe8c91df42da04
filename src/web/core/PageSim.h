#pragma once
// What the page adds to the game: the autopilot at the page's controls, and
// the sim's whole headless mission run inside the page, the same code as
// `fps sim --json`, on a record in memory.
#include <optional>
#include <string>

#include "engine/Application.h"
#include "engine/Data.h"
#include "sim/autopilot/Autopilot.h"

namespace web {

// The autopilot playing the page's game through the scene's touch controls,
// mission after mission (it presses the end panel's Next as fps sim does).
class PagePilot {
public:
    // On with a skill ("easy", "normal", "hard"); false, with `error`, for
    // another name or autopilot settings that do not read.
    bool On(const std::string& skill, uint64_t seed, std::string& error);
    // Off, the controls let go for the page.
    void Off();
    bool on() const { return pilot_.has_value(); }
    // Before each tick.
    void Step();

private:
    std::optional<fps::app::autopilot::Autopilot> pilot_;
};

// One mission as `fps sim --json` plays it, with the arguments of
// `argsJson`: {"seed":1,"mode":"LevelBased","map":0,"level":1,"skill":"normal"},
// and optionally "exit", "offers", "double", "maxSeconds", "menuFrames",
// "adFill", "gun", "buy", "buyMap" as fps sim's options of those names. The
// mission's report, the JSON fps sim prints; else {"error":"…","exit":N}
// with fps sim's message and exit code. Once it got as far as starting a
// game (`gameReset` set) it leaves the process's game state reset: the caller
// starts its own game again; arguments refused outright leave it as it was.
std::string RunPageSim(const std::string& argsJson, const engine::MemoryDataSource& data, engine::Date today,
                       bool& gameReset);

}  // namespace web
