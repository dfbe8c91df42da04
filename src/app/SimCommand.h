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
#include "sim/MissionSim.h"
#include "engine/Object.h"

namespace engine {
class World;
}

namespace fps::app {

class GameHost;

// fps sim's host: the data folder's record, analytics and games-service
// state, held for the run (GameHost).
class FolderSimHost : public SimHost {
public:
    explicit FolderSimHost(Context& ctx);
    ~FolderSimHost() override;
    std::unique_ptr<engine::DataSource> OpenData() const override;
    bool HasRecord() const override;
    engine::World& StartWorld(uint64_t seed) override;

private:
    Context& ctx_;
    std::unique_ptr<GameHost> host_;
};

namespace detail {
// Made before the MissionSim that uses it, and outlives it.
struct FolderSimHostHolder {
    explicit FolderSimHostHolder(Context& ctx) : folderHost(ctx) {}
    FolderSimHost folderHost;
};
}  // namespace detail

// A run of the sim on the data folder, standard error its messages.
class SimRun : private detail::FolderSimHostHolder, public MissionSim {
public:
    SimRun(SimOptions options, Context& ctx);
};

// One mission's report as `fps sim` prints it without --json; `index` of `count`.
void PrintMissionReport(const nlohmann::json& mission, int index, int count);

CommandSetup SimCommand();

}  // namespace fps::app
