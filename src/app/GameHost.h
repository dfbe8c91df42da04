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

// Why a scene could not be built from its data, if it could not: the world logs
// a builder that threw as `building scene "NAME" failed: WHY` and goes on with
// what was built, which for a run of the game is a refused file. Looks at the
// log lines from firstLine on.
std::optional<std::string> SceneBuildFailure(engine::World& w, size_t firstLine, const std::string& scene);

}  // namespace fps::app
