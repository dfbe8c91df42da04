#pragma once
// The sums of a tuning report: each run's mission report read from what its
// `fps sim --json` printed, the runs of a level summed, and the two ways the
// sums are shown (a table for a person, one JSON object per level).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/ProcessPool.h"

namespace fps::app {

// What one mission report gives the sums.
struct RunFigures {
    std::string outcome;            // "won", "lost" or "left"
    double seconds = 0;             // gameSeconds
    double kills = 0;
    std::optional<double> deaths;   // when the report has the player's deaths
    double coins = 0;               // coinsAfter - coinsBefore
};

// One run of a level: its figures, or why it gave none.
struct RunRecord {
    uint64_t seed = 0;
    std::optional<RunFigures> figures;
    std::string failure;
};

// Reads one child's run: it must have exited with 0 and printed exactly one
// JSON object, the report of a mission of `level` played with `seed`.
RunRecord ReadRun(const ChildResult& child, int level, uint64_t seed);

struct Spread {
    double mean = 0;
    double sd = 0;  // population standard deviation: how far runs stray from the mean
};

struct LevelSummary {
    int level = 0;
    int runs = 0;       // runs asked for
    int completed = 0;  // runs that gave a mission report
    int won = 0, lost = 0, left = 0;
    std::optional<double> winRate;  // won / completed, 0 to 1; none without a completed run
    Spread seconds, kills, coins;
    std::optional<Spread> deaths;   // over the runs that report deaths, when any does
    std::vector<RunRecord> failures;
};

// `runs` in seed order, so the sums come out the same whatever order the runs ended in.
LevelSummary SumLevel(int level, const std::vector<RunRecord>& runs);

// The table for standard output: a heading, one row per level, then one line
// per failed run (consecutive seeds that failed for the same reason share one).
std::string ReportTable(const std::string& mode, int map, const std::vector<LevelSummary>& levels);
// One level as one line of JSON (without the newline).
std::string ReportJsonLine(const std::string& mode, int map, const LevelSummary& level);

}  // namespace fps::app
