#pragma once
// fps sim: plays a mission headless, pressing buttons by path as a finger
// would, and reports what the scene decided and shows.
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/Cli.h"
#include "engine/Object.h"

namespace engine {
class World;
}

namespace fps::app {

class GameHost;

struct SimOptions {
    std::string mode = "LevelBased";
    int map = 0;
    std::optional<int> level;  // none: the highest open level (1 in a deathmatch)
    int frames = 1;
    int menuFrames = 1;
    uint64_t seed = 1;
    bool json = false;
    std::string adFill;             // empty: the data's setting
    std::vector<std::string> taps;  // "PATH" or "PATH@F", pressed in order
    // The main job: the autopilot plays `missions` missions in a row (the
    // command's default when --frames is not given). Otherwise the scene check:
    // --frames after the load, only the taps pressed.
    bool play = false;
    int missions = 1;
    std::string exit = "next";      // next, restart or home
    std::string skill = "normal";   // easy, normal or hard
    std::string offers = "decline";  // accept or decline
    bool pressDouble = false;
    int maxSeconds = 900;            // game seconds, then the mission is left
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
    // The main job, after a Start that returned 0: the autopilot plays the
    // missions, each one's report handed to `report` as it ends. The exit code.
    int PlayMissions(const std::function<void(const nlohmann::json&)>& report);
    // Missions started from the menu scene so far: the first, and each one
    // after an exit that ended in the menu.
    int menuStarts() const { return menuStarts_; }

private:
    int Load();
    int PressTaps();
    // Refuses a selection the menu's locks would not allow, reading the record
    // only: 0, or the exit code after its message.
    int LockRefusal(int level) const;
    // From the menu scene: the selection set as the menu sets it, the map
    // scene loaded as the menu loads it. The exit code.
    int StartFromMenu(int level);
    int WaitForMenuOrMission(const engine::Ref<engine::Object>& previous, bool exitPressed);
    std::optional<int> HighestOpenLevel() const;
    SimOptions o_;
    Context& ctx_;
    std::unique_ptr<GameHost> host_;
    std::string scene_;
    int modeValue_ = 0;  // the checked game::GameMode
    long loadedAt_ = 0;
    bool loaded_ = false;
    int menuStarts_ = 0;
};

// One mission's report as `fps sim` prints it without --json; `index` of `count`.
void PrintMissionReport(const nlohmann::json& mission, int index, int count);

CommandSetup SimCommand();

}  // namespace fps::app
