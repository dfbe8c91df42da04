#pragma once
// The game as the page runs it: one world with the data bundled in the module,
// the record, analytics and the games service's state on the browser's
// storage, every scene registered, started in the menu; then ticked by the
// page's animation frames. The module's C functions are a thin layer over
// this, so all of it but the browser's calls is built and tested natively.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Application.h"
#include "engine/Data.h"
#include "web/core/BrowserStorage.h"
#include "web/core/FramePacer.h"
#include "web/core/PageSim.h"

namespace engine {
class World;
}

namespace web {

// Every regular file below `root` (links and the rest are passed over), by its
// path below it. False (with `error`) when `root` cannot be read.
bool ReadDataTree(const std::string& root, engine::MemoryDataSource& out, std::string& error);

// A seed the page may pass: a whole number from 0 to 2^53 (what a double
// holds exactly). Nothing for anything else.
std::optional<uint64_t> SeedFromNumber(double seed);

class WebGame {
public:
    enum BootResult { kBooted = 0, kAlreadyBooted = 1, kBootFailed = 2 };

    WebGame(std::unique_ptr<KeyValueStorage> storage, engine::MemoryDataSource data);
    ~WebGame();
    WebGame(const WebGame&) = delete;
    WebGame& operator=(const WebGame&) = delete;

    // Makes the world and loads the menu. A second call is refused.
    BootResult Boot(double seed, engine::Date today, std::string& error);
    bool booted() const { return world_ != nullptr; }
    // Counts the worlds this game has run (a sim starts it again in a new one,
    // which may stand at the old one's address).
    int worldSerial() const { return worldSerial_; }

    // The ticks real time owes at `nowMs` (at most FramePacer::kMaxTicks),
    // run; `clockMs` times them for stepMs. Nothing before Boot.
    int Advance(double nowMs, const std::function<double()>& clockMs);
    // Milliseconds per tick the last Advance spent in the world's steps; 0 when it ran none.
    double stepMs() const { return stepMs_; }

    engine::World& world() { return *world_; }
    const engine::MemoryDataSource& data() const { return data_; }
    // "" while the storage takes every write; else the message for the page.
    std::string StorageStatus() const { return health_->Status(); }
    // What the last start found in the storage that a player should know (a
    // saved game that could not be read and was set aside, one of a newer
    // version), as sentences; "" when it read as it should.
    const std::string& StorageNote() const { return storageNote_; }
    // The autopilot at the controls ("easy", "normal", "hard"), or off with
    // the controls let go. False (with `error`) for a skill it has not.
    bool SetAutopilot(bool on, const std::string& skill, std::string& error);
    bool autopilot() const { return pilot_.on(); }

    // A whole headless mission as fps sim --json plays it (RunPageSim), in a
    // world of its own; then this game starts again in the menu from its saved
    // record, as a page reload would (the sim resets the game's process-wide
    // state, which a mission under way here cannot do without).
    std::string Sim(const std::string& argsJson, engine::Date today);

private:
    std::unique_ptr<KeyValueStorage> storage_;
    engine::MemoryDataSource data_;
    std::shared_ptr<StorageHealth> health_;
    std::unique_ptr<engine::World> world_;
    FramePacer pacer_;
    double stepMs_ = 0;
    std::string storageNote_;
    PagePilot pilot_;
    double seed_ = 0;
    int worldSerial_ = 0;
    bool servicesWired_ = false;  // the services hold stores on storage_
    engine::Date today_;
};

}  // namespace web
