#pragma once
// The sim's mission play, the same for fps sim and inside the page: checks
// the options, starts the game in the menu, walks its buttons to the mission
// and lets the autopilot play; each mission's report is the JSON fps sim
// prints. What differs between the two is the host (SimHost).
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "sim/ExitCodes.h"
#include "sim/MenuWalk.h"

namespace engine {
class DataSource;
class World;
}

namespace fps::app {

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
    // The main job's walk through the menu: the gun equipped on the gun tab,
    // and what the walk buys when it is not owned yet.
    std::optional<int> gun;
    bool buyGun = false;
    bool buyMap = false;
};

// Where a run of the sim gets its world: fps sim's data folder, or memory
// inside the page.
class SimHost {
public:
    virtual ~SimHost() = default;
    // The authored data, for a world of its own (the checks' probes).
    virtual std::unique_ptr<engine::DataSource> OpenData() const = 0;
    // A saved record is there already (a missing one is judged as empty,
    // before anything creates it).
    virtual bool HasRecord() const = 0;
    // The game's world, current, with the record, the data, analytics and the
    // games service's state, every scene registered. Once per run; it may
    // throw (fps sim's FolderInUse).
    virtual engine::World& StartWorld(uint64_t seed) = 0;
};

// One run of the sim: the command runs it whole; a test starts it, then acts
// in the running game between frames (a shot landing, a bot's health read)
// and reads the same summary the command prints. What it refuses is said on
// `err`, a line each, "fps sim: …".
class MissionSim {
public:
    MissionSim(SimOptions options, SimHost& host, std::ostream& err);
    ~MissionSim();
    MissionSim(const MissionSim&) = delete;
    MissionSim& operator=(const MissionSim&) = delete;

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
    // The walk through the menu that started the mission now loaded; empty for
    // a mission started from an end panel, and in a scene check, which loads
    // its map directly.
    const MenuWalk& lastWalk() const { return walk_; }
    // The frames the menu ran for the mission now loaded, its load's included;
    // 0 when it was started from an end panel.
    int64_t lastMenuFrames() const { return menuFrames_; }

private:
    int Load();
    int PressTaps();
    // Refuses a selection the menu's locks would not allow, reading the record
    // only: 0, or the exit code after its message.
    int LockRefusal(int level) const;
    // From the menu scene: the missions walk the menu's buttons to the map's
    // load; a scene check, which meets no locks, sets the selection as the
    // menu would and loads the map itself. Then waits for the map. The exit code.
    int StartFromMenu(int level);
    void LoadDirectly(int level);
    // What the walk to `level` presses for, from the options.
    MenuWalkGoal WalkGoal(int level) const;
    int WaitForMenuOrMission(const engine::Ref<engine::Object>& previous, bool exitPressed);
    std::optional<int> HighestOpenLevel() const;
    SimOptions o_;
    SimHost& host_;
    std::ostream& err_;
    engine::World* world_ = nullptr;
    std::string scene_;
    int modeValue_ = 0;  // the checked game::GameMode
    long loadedAt_ = 0;
    bool loaded_ = false;
    int menuStarts_ = 0;
    MenuWalk walk_;
    int64_t menuFrames_ = 0;
};

// Why a scene could not be built from its data, if it could not: the world logs
// a builder that threw as `building scene "NAME" failed: WHY` and goes on with
// what was built, which for a run of the game is a refused file. Looks at the
// log lines from firstLine on.
std::optional<std::string> SceneBuildFailure(engine::World& w, size_t firstLine, const std::string& scene);

}  // namespace fps::app
