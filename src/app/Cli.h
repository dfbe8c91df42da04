#pragma once
// The fps command line.
#include <filesystem>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sim/ExitCodes.h"

namespace CLI {
class App;
class Option;
}

namespace native {
class FolderSession;
}

namespace fps::app {

// The data folders a command holds (HoldDataFolder in Record.h).
using FolderSessions = std::vector<std::shared_ptr<native::FolderSession>>;

// What every subcommand is handed once the command line is parsed.
struct Context {
    std::filesystem::path dataDir;  // the player's data folder, created
    std::filesystem::path gameData; // the authored data/ folder
    bool verbose = false;
    // FPS_RECORD_WAIT_MS: how long opening the record, and a save command's
    // writes, wait for another fps holding its lock (writes during play wait
    // at most 50 ms of it).
    int recordWaitMs = 5000;
    // FPS_SCRATCH_DATA=1: the data folder is scratch, deleted after the run
    // (the runs of `sim --report` get it): its files are written without
    // waiting for the disk. 0, the default, for every folder a player keeps.
    bool scratchData = false;
    // FPS_IMPORT_MAX_BYTES: the largest file `save import` reads.
    uint64_t importMaxBytes = uint64_t(256) << 20;  // 256 MiB: a real record is kilobytes
    // The folders this command holds for its whole run, shared by the
    // context's copies: let go with the last of them, once the command is done.
    std::shared_ptr<FolderSessions> held = std::make_shared<FolderSessions>();
};


// A subcommand registers its options on `app` and returns what runs it.
using CommandRunner = std::function<int(Context&)>;
using CommandSetup = std::function<void(CLI::App& app, CommandRunner& run)>;

int RunCli(int argc, char** argv);

// A numeric option read by ReadNumber (decimal, whole, from min to max); any
// other value is a refused command line that names the option.
CLI::Option* AddNumberOption(CLI::App& app, const std::string& name, int& target, int min, int max,
                             const std::string& description);
CLI::Option* AddNumberOption(CLI::App& app, const std::string& name, uint64_t& target, uint64_t min, uint64_t max,
                             const std::string& description);

// The data folder: --data-dir, else FPS_DATA_DIR when set and not empty, else
// $XDG_DATA_HOME/fps, else ~/.local/share/fps. Empty when none of them is set
// (no HOME): the record is never made in whatever the current folder is.
std::filesystem::path ResolveDataDir(const std::string& option);
// The authored data/ folder, found from the executable's own location.
std::filesystem::path FindGameData();

}  // namespace fps::app
