#include "app/SimReport.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <iostream>
#include <thread>

#include <fmt/format.h>

#include "app/Files.h"
#include "app/LevelRange.h"
#include "app/ProcessPool.h"
#include "app/Record.h"
#include "app/SimChart.h"
#include "app/SimTally.h"
#include "sim/Tap.h"
#include "game/state/MapScenes.h"
#include "game/state/SavedData.h"
#include "scenes/MapData.h"

namespace fps::app {

namespace fs = std::filesystem;

namespace {

// Options that each run's command line sets itself, or that would make a run
// something else than one mission report.
constexpr const char* kReportOwnArgs[] = {"--seed", "--data-dir", "--json", "--mode", "--map", "--level",
                                          "--missions", "--frames", "--tap", "--report", "--levels", "--svg",
                                          "--jobs"};

// A folder of the report's own below the system's temporary folder, removed
// with everything in it however the report ends (short of being killed).
class ReportScratch {
public:
    bool Make(std::string& error) {
        std::error_code ec;
        const fs::path base = fs::temp_directory_path(ec);
        if (ec) {
            error = "no temporary folder (see TMPDIR): " + ec.message();
            return false;
        }
        std::string tmpl = (base / "fps-report-XXXXXX").string();
        std::vector<char> buf(tmpl.begin(), tmpl.end());
        buf.push_back('\0');
        if (!::mkdtemp(buf.data())) {
            error = "cannot make a folder in " + QuotedPath(base.string()) + ": " + std::strerror(errno);
            return false;
        }
        path_ = buf.data();
        return true;
    }
    ~ReportScratch() { Remove(); }
    void Remove() {
        if (path_.empty()) return;
        std::error_code ec;
        fs::remove_all(path_, ec);
        path_.clear();
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// A run's data folder: a copy of its level's prepared record, which is far
// cheaper than writing a fresh one through the store for every run.
bool ReportCopyFolder(const fs::path& from, const fs::path& to, std::string& error) {
    std::error_code ec;
    fs::create_directory(to, ec);
    if (!ec) {
        for (const fs::directory_entry& e : fs::directory_iterator(from, ec)) {
            if (!e.is_regular_file()) continue;
            fs::copy_file(e.path(), to / e.path().filename(), ec);
            if (ec) break;
        }
    }
    if (ec) error = "cannot prepare the data folder " + to.string() + ": " + ec.message();
    return !ec;
}

// An --svg naming something that could never take the chart is refused before
// the runs, not after minutes of them.
bool ReportChartTargetUsable(const std::string& given, std::string& error) {
    fs::path path;
    if (!FollowLinks(given, path, error)) return false;
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) {
            error = "it is a folder";
            return false;
        }
        return true;
    }
    const fs::path parent = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    if (::stat(parent.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        error = "its folder " + QuotedPath(parent.string()) + " does not exist";
        return false;
    }
    return true;
}

struct ReportPlan {
    game::GameMode mode{};
    LevelRange levels;
    size_t runs = 0;
    int jobs = 1;
};

int ReportRefuse(const std::string& what) {
    std::cerr << "fps sim: --report: " << what << "\n";
    return kExitUsage;
}

// Checks the options; 0 with `plan` filled, or the exit code after the message.
int ReportCheck(const SimReportOptions& o, ReportPlan& plan) {
    auto mode = game::ParseGameMode(o.mode);
    if (!mode) return ReportRefuse("unknown mode " + QuotedPath(o.mode) + " (TDM, LevelBased, BombDiffuse, Grenade, Companion, TimeTrial)");
    if (*mode == game::GameMode::Sniper || *mode == game::GameMode::MiniGun)
        return ReportRefuse("mode " + o.mode + " cannot be selected: no menu offers it");
    if (o.map < 0 || o.map >= game::kMapCount) return ReportRefuse(fmt::format("map {} is not a map (0 to 3)", o.map));
    if (o.runs < 1 || o.runs > kMaxReportRuns)
        return ReportRefuse(fmt::format("{} runs per level: give 1 to {}", o.runs, kMaxReportRuns));
    if (o.jobs < 0 || o.jobs > kMaxReportJobs)
        return ReportRefuse(fmt::format("{} runs at once: give 1 to {}", o.jobs, kMaxReportJobs));
    std::string error;
    if (o.levels.empty()) {
        if (o.level < 1 || o.level > scenes::kMapLevels)
            return ReportRefuse(fmt::format("level {} is not a level (1 to {})", o.level, scenes::kMapLevels));
        plan.levels = {o.level, o.level};
    } else if (!ParseLevelRange(o.levels, scenes::kMapLevels, plan.levels, error)) {
        return ReportRefuse("--levels: " + error);
    }
    for (const std::string& a : o.simArgs)
        for (const char* own : kReportOwnArgs)
            if (a == own || a.starts_with(std::string(own) + "="))
                return ReportRefuse(std::string(own) + " is set by the report for each run");
    if (!o.svg.empty() && !ReportChartTargetUsable(o.svg, error))
        return ReportRefuse("--svg " + QuotedPath(o.svg) + ": " + error);
    plan.mode = *mode;
    plan.runs = size_t(o.runs);
    const size_t total = plan.runs * size_t(plan.levels.last - plan.levels.first + 1);
    // Every run's figures are kept until the end, in the order of levels and seeds.
    if (total > size_t(kMaxReportRuns))
        return ReportRefuse(fmt::format("{} runs of {} levels are {} runs, more than a report plays ({})", plan.runs,
                                        plan.levels.last - plan.levels.first + 1, total, kMaxReportRuns));
    const unsigned cores = std::thread::hardware_concurrency();
    plan.jobs = o.jobs > 0 ? o.jobs : std::clamp(int(cores), 1, kMaxReportJobs);
    plan.jobs = int(std::min<size_t>(size_t(plan.jobs), total));
    return kExitOk;
}

// How far the runs are, on a terminal only: a pipe or a log gets the report alone.
class ReportProgress {
public:
    explicit ReportProgress(size_t total) : total_(total), shown_(::isatty(2) == 1) {}
    void Done(size_t done) {
        if (!shown_) return;
        const auto now = std::chrono::steady_clock::now();
        if (now - last_ < std::chrono::milliseconds(250) && done < total_) return;
        last_ = now;
        std::cerr << "\rfps sim: " << done << " of " << total_ << " runs done" << (done == total_ ? "\n" : "")
                  << std::flush;
    }

private:
    size_t total_;
    bool shown_;
    std::chrono::steady_clock::time_point last_{};
};

}  // namespace

bool PrepareReportRecord(const Context& ctx, const fs::path& dataDir, game::GameMode mode, int map, int level,
                         std::string& error) {
    using game::SavedData;
    Context here = ctx;
    here.dataDir = dataDir;
    here.scratchData = true;  // a report's own folder, removed when it ends
    auto store = OpenRecord(here, RecordUse::Command);
    if (!store || store->inMemoryOnly() || store->readOnly()) {
        error = "the record of " + dataDir.string() + " cannot be written (see above)";
        return false;
    }
    if (map > 0) store->SetInt(SavedData::MapKey(map), 1);
    if (auto slot = SavedData::ModeSlot(mode)) store->SetInt(SavedData::ModeKey(*slot), 1);
    // The saved value is the index of the highest open level, counted from 0.
    if (SavedData::ModeDigit(mode)) store->SetInt(SavedData::UnlockLevelsKey(map, mode), level - 1);
    if (!store->Save()) {
        error = "the record of " + dataDir.string() + " could not be written (see above)";
        return false;
    }
    return true;
}

int RunSimReport(const SimReportOptions& o, const Context& ctx) {
    ReportPlan plan;
    if (int code = ReportCheck(o, plan); code != kExitOk) return code;
    const std::string modeName = game::ToString(plan.mode);
    const int levelCount = plan.levels.last - plan.levels.first + 1;

    ReportScratch scratch;
    std::string error;
    if (!scratch.Make(error)) {
        std::cerr << "fps sim: --report: " << error << "\n";
        return kExitInput;
    }
    std::vector<fs::path> templates;
    for (int level = plan.levels.first; level <= plan.levels.last; ++level) {
        templates.push_back(scratch.path() / fmt::format("level-{}", level));
        std::error_code ec;
        fs::create_directory(templates.back(), ec);
        if (ec || !PrepareReportRecord(ctx, templates.back(), plan.mode, o.map, level, error)) {
            std::cerr << "fps sim: --report: " << (ec ? "cannot make " + templates.back().string() + ": " + ec.message() : error)
                      << "\n";
            return kExitInput;
        }
    }

    // Run i is level first + i / runs with seed i % runs + 1; its record lands
    // in its own slot, so finishing order changes nothing.
    std::vector<std::vector<RunRecord>> records(size_t(levelCount), std::vector<RunRecord>(plan.runs));
    const std::string program = o.program.empty() ? "/proc/self/exe" : o.program;
    auto runDir = [&](size_t i) { return scratch.path() / fmt::format("run-{}", i); };
    auto levelOf = [&](size_t i) { return plan.levels.first + int(i / plan.runs); };
    auto seedOf = [&](size_t i) { return uint64_t(i % plan.runs + 1); };
    const size_t total = plan.runs * size_t(levelCount);
    ReportProgress progress(total);
    size_t finished = 0;

    PoolLimits limits;
    limits.jobs = plan.jobs;
    // Every run's folder is deleted once its report is read.
    limits.environment = {"FPS_SCRATCH_DATA=1"};
    const PoolOutcome outcome = RunPool(
        total, limits,
        [&](size_t i, std::string& why) -> std::optional<std::vector<std::string>> {
            if (!ReportCopyFolder(templates[i / plan.runs], runDir(i), why)) return std::nullopt;
            std::vector<std::string> args = {program,   "sim",
                                             "--mode",  modeName,
                                             "--map",   std::to_string(o.map),
                                             "--level", std::to_string(levelOf(i)),
                                             "--seed",  std::to_string(seedOf(i)),
                                             "--json",  "--data-dir",
                                             runDir(i).string()};
            args.insert(args.end(), o.simArgs.begin(), o.simArgs.end());
            return args;
        },
        [&](size_t i, ChildResult result) {
            records[i / plan.runs][i % plan.runs] = ReadRun(result, levelOf(i), seedOf(i));
            std::error_code ec;
            fs::remove_all(runDir(i), ec);  // a long report must not fill the disk with records
            progress.Done(++finished);
        });
    // Everything needed is in memory now; the folder goes before anything is
    // printed, so a reader that stops reading (SIGPIPE) leaves nothing behind.
    scratch.Remove();
    if (outcome.interrupted) {
        std::cerr << "\nfps sim: --report stopped by signal " << outcome.signal << "; nothing reported\n";
        // The signal ends us now as it would have without the pool.
        ::signal(outcome.signal, SIG_DFL);
        ::raise(outcome.signal);
        return 128 + outcome.signal;
    }

    std::vector<LevelSummary> summaries;
    size_t failed = 0;
    for (int k = 0; k < levelCount; ++k) {
        summaries.push_back(SumLevel(plan.levels.first + k, records[size_t(k)]));
        failed += summaries.back().failures.size();
    }
    if (o.json) {
        for (const LevelSummary& s : summaries) std::cout << ReportJsonLine(modeName, o.map, s) << "\n";
    } else {
        std::cout << ReportTable(modeName, o.map, summaries);
    }
    std::cout << std::flush;

    int code = kExitOk;
    if (!o.svg.empty()) {
        const std::string title = fmt::format("{} on map {}, {} runs per level", modeName, o.map, plan.runs);
        if (!WriteOutputFile(o.svg, ReportChartSvg(title, summaries), error)) {
            std::cerr << "fps sim: --report: cannot write the chart " << QuotedPath(o.svg) << ": " << error << "\n";
            code = kExitInput;
        }
    }
    if (failed > 0) {
        std::cerr << "fps sim: --report: " << failed << " of " << total << " runs failed (named in the report)\n";
        code = kExitInput;
    }
    return code;
}

}  // namespace fps::app
