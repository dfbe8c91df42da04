#pragma once
// fps sim --report N [--levels A-B] [--svg FILE] [--jobs J]: the tuning
// report. For one mode and map, each level of the range is played N times,
// with seeds 1 to N, each run a `fps sim --json` process of its own on a
// fresh data folder whose record has that level open; the runs are summed
// per level into a table (or one JSON object per level) and, when asked, a
// chart. Runs go as many at once as there are cores; the results are ordered
// by level and seed, never by which run ended first, so the same N gives the
// same report.
#include <filesystem>
#include <string>
#include <vector>

#include "app/Cli.h"
#include "game/state/GameMode.h"

namespace fps::app {

constexpr int kMaxReportRuns = 1'000'000;  // per level, and for all levels together
constexpr int kMaxReportJobs = 256;  // each running child holds two of the parent's descriptors

struct SimReportOptions {
    std::string mode = "LevelBased";
    int map = 0;
    int level = 1;       // the level played when no range is given
    int runs = 0;        // N, 1 to kMaxReportRuns
    std::string levels;  // "A-B" (or "A"); empty: `level` alone
    std::string svg;     // the chart's file; empty: no chart
    int jobs = 0;        // runs at once, 1 to kMaxReportJobs; 0: one per core
    bool json = false;
    // More options for every run's `fps sim` (--skill, --ad-fill, …), passed as they are.
    std::vector<std::string> simArgs;
    // The fps binary the runs start; empty: this very program.
    std::string program;
};

// The exit code: 0 when every run gave its mission report; 1 when a run
// failed (the report is still printed, the failed runs named in it) or a file
// could not be made or written; 2 for a refused option, after its message.
int RunSimReport(const SimReportOptions& options, const Context& ctx);

// Writes the record of `dataDir` so that `level` of `mode` on `map` can be
// selected: the map bought, the mode open, the level the highest open one.
// The folder is taken for a report's scratch folder: written without waiting
// for the disk.
// False, with the reason, when the record could not be written.
bool PrepareReportRecord(const Context& ctx, const std::filesystem::path& dataDir, game::GameMode mode, int map,
                         int level, std::string& error);

}  // namespace fps::app
