#pragma once
// fps sim: plays a mission headless, pressing buttons by path as a finger
// would, and reports what the scene decided and shows.
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/Cli.h"

namespace engine {
class World;
}

namespace fps::app {

class GameHost;

struct SimOptions {
    std::string mode;
    int map = -1;
    int level = 0;
    int frames = 1;
    int menuFrames = 1;
    uint64_t seed = 1;
    bool json = false;
    std::string adFill;             // empty: the data's setting
    std::vector<std::string> taps;  // "PATH" or "PATH@F", pressed in order
};

// One run of the sim: the command runs it whole; a test starts it, then acts
// in the running game between frames (a shot landing, a bot's health read)
// and reads the same summary the command prints.
class SimRun {
public:
    SimRun(SimOptions options, Context& ctx);
    ~SimRun();

    // Checks the command line, starts in the menu, loads the mission, presses
    // the taps and runs to --frames after the load. The exit code: 0, or the
    // refusal after its message on standard error.
    int Run();
    // Run in two halves, for a test that sets the scene up before the taps:
    // Start checks, starts in the menu and loads the mission; Play presses the
    // taps and runs to --frames. Play only after a Start that returned 0.
    int Start();
    int Play();
    engine::World& world();
    // Frames since the map scene finished loading.
    int64_t framesSinceLoad() const;
    nlohmann::json Summary() const;

private:
    int Load();
    int PressTaps();
    SimOptions o_;
    Context& ctx_;
    std::unique_ptr<GameHost> host_;
    std::string scene_;
    long loadedAt_ = 0;
    bool loaded_ = false;
};

CommandSetup SimCommand();

}  // namespace fps::app
