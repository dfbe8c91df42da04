#pragma once
// One running game for a subcommand: a world with the player's saved record,
// the authored data, every scene registered, analytics appended to the data
// folder, the games service's state kept there, and the log echoed with --verbose.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/Cli.h"
#include "engine/World.h"
#include "sim/MissionSim.h"  // SceneBuildFailure

namespace fps::app {

class GameHost {
public:
    // Holds the data folder for the rest of the command (HoldDataFolder), or
    // throws FolderInUse when another fps kept it for the whole wait.
    GameHost(const Context& ctx, uint64_t seed);
    ~GameHost();

    engine::World& world() { return world_; }
    // Reads the service settings of data/ and sets the ad and analytics
    // services up from them. Throws engine::DataError naming file and field.
    void ConfigureServices();

private:
    engine::World world_;
};

}  // namespace fps::app
