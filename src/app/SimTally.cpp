/*
 * Turns the output of finished sim processes into the tuning report. ReadRun makes each child's
 * result either a set of figures or a reason for failure, SumLevel folds a level's runs into one
 * summary, and ReportTable or ReportJsonLine writes the summaries out. A failed run still counts
 * among a level's runs but stays out of its win rate, means and deviations. No state is shared
 * between the steps; everything travels in the returned records.
 */
#include "app/SimTally.h"

#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include "sim/Tap.h"

namespace fps::app {

namespace {

using nlohmann::json;

// The last line a child wrote on standard error, quoted, as the likeliest reason.
std::string TallyLastErrorLine(const std::string& err) {
    // Trailing line breaks are skipped first, or the last line would come out empty: for "a\nb\n"
    // the end is at index 2, the break before it at 1, and "b" is quoted. The result begins with
    // ": " so callers can append it directly, and is empty when there is no text to quote.
    size_t end = err.find_last_not_of("\r\n");
    if (end == std::string::npos) return "";
    size_t start = err.find_last_of('\n', end);
    start = start == std::string::npos ? 0 : start + 1;
    return ": " + QuotedPath(std::string_view(err).substr(start, end + 1 - start));
}

// Returns the reason a report cannot be counted, or nothing when it can. `f` is filled along the
// way, so after a reason it may be half filled and must be dropped, as ReadRun does.
std::optional<std::string> TallyMissionFailure(const json& j, int level, uint64_t seed, RunFigures& f) {
    if (!j.is_object()) return "its output is not a JSON object";
    // Values that are not finite are refused, since a single one would spoil the mean and
    // deviation of the whole level.
    auto number = [&](const char* key, double& out) -> bool {
        auto it = j.find(key);
        if (it == j.end() || !it->is_number() || !std::isfinite(it->get<double>())) return false;
        out = it->get<double>();
        return true;
    };
    auto it = j.find("outcome");
    if (it == j.end() || !it->is_string()) return "its report has no outcome";
    f.outcome = it->get<std::string>();
    if (f.outcome != "won" && f.outcome != "lost" && f.outcome != "left")
        return "its outcome " + QuotedPath(f.outcome) + " is not won, lost or left";
    double before = 0, after = 0;
    for (auto [key, out] : {std::pair{"gameSeconds", &f.seconds}, std::pair{"kills", &f.kills},
                            std::pair{"coinsBefore", &before}, std::pair{"coinsAfter", &after}})
        if (!number(key, *out)) return fmt::format("its report has no number \"{}\"", key);
    // The net change over the mission: 500 before and 620 after give 120, and a run that ends with
    // fewer coins gives a negative number.
    f.coins = after - before;
    // A report without deaths is accepted and leaves the figure unset, which is not the same as 0;
    // one that is present but no number fails the run.
    if (j.contains("deaths")) {
        double d = 0;
        if (!number("deaths", d)) return "its \"deaths\" is not a number";
        f.deaths = d;
    }
    // A run that played something else than asked would sum into the wrong row.
    if (auto l = j.find("level"); l != j.end() && !(l->is_number_integer() && l->get<int64_t>() == level))
        return fmt::format("it played level {}, not {}", l->dump(), level);
    // Checked only when the report names a seed. The comparison is made on unsigned 64-bit
    // integers because a double could not tell large seeds apart.
    if (auto s = j.find("seed"); s != j.end() && !(s->is_number_unsigned() && s->get<uint64_t>() == seed))
        return fmt::format("it reports seed {}, not {}", s->dump(), seed);
    return std::nullopt;
}

// The deviation is that of the whole population, dividing by n and not n - 1: 2 and 4 give mean 3
// and sd 1, and a single value gives sd 0. Empty input returns early, which avoids dividing by
// zero.
Spread TallySpread(const std::vector<double>& values) {
    Spread s;
    if (values.empty()) return s;
    for (double v : values) s.mean += v;
    s.mean /= double(values.size());
    double sq = 0;
    for (double v : values) sq += (v - s.mean) * (v - s.mean);
    s.sd = std::sqrt(sq / double(values.size()));
    return s;
}

// Null tells a reader that no run reported the figure, where 0 would look like a measured mean.
json TallySpreadJson(const std::optional<Spread>& s, bool mean) {
    if (!s) return nullptr;
    return mean ? s->mean : s->sd;
}

}  // namespace

// The checks go from the process to its content, and the first that fails names the run's failure.
// Figures are set only at the very end, so SumLevel can tell failed runs by their absence.
RunRecord ReadRun(const ChildResult& child, int level, uint64_t seed) {
    RunRecord r;
    r.seed = seed;
    auto fail = [&](const std::string& why) {
        r.failure = why;
        return r;
    };
    if (!child.started) return fail("not started: " + child.startError);
    if (child.signal != 0) {
        const char* name = strsignal(child.signal);
        return fail(fmt::format("ended by signal {} ({}){}", child.signal, name ? name : "?",
                                TallyLastErrorLine(child.err)));
    }
    if (child.exitCode != 0)
        return fail(fmt::format("exited with status {}{}", child.exitCode, TallyLastErrorLine(child.err)));
    // Tested before parsing, so cut output is reported as too long and not as broken JSON.
    if (child.outCut) return fail("printed more than a mission report can be");
    std::vector<std::string_view> lines;
    std::string_view out = child.out;
    while (!out.empty()) {
        size_t nl = out.find('\n');
        // With no line break left, nl is npos and substr takes the rest, so a last line without a
        // break counts too. The views point into child.out and copy nothing.
        std::string_view line = out.substr(0, nl);
        if (line.find_first_not_of(" \t\r") != std::string_view::npos) lines.push_back(line);
        out = nl == std::string_view::npos ? std::string_view{} : out.substr(nl + 1);
    }
    if (lines.empty()) return fail("printed no mission report");
    if (lines.size() > 1) return fail(fmt::format("printed {} lines, where one mission report was asked for", lines.size()));
    // With exceptions turned off, bad input comes back as a discarded value, which the next line
    // turns into a failure of this run alone.
    json j = json::parse(lines[0], nullptr, false);
    if (j.is_discarded()) return fail("printed a line that is not JSON");
    RunFigures f;
    if (auto why = TallyMissionFailure(j, level, seed, f)) return fail(*why);
    r.figures = std::move(f);
    return r;
}

// Folds the runs in the order given, so the failures keep their seed order, which ReportTable
// needs for its grouping.
LevelSummary SumLevel(int level, const std::vector<RunRecord>& runs) {
    LevelSummary s;
    s.level = level;
    s.runs = int(runs.size());
    std::vector<double> seconds, kills, coins, deaths;
    for (const RunRecord& r : runs) {
        if (!r.figures) {
            s.failures.push_back(r);
            continue;
        }
        const RunFigures& f = *r.figures;
        ++s.completed;
        // The last branch can only be "left": TallyMissionFailure lets no fourth outcome through.
        if (f.outcome == "won") ++s.won;
        else if (f.outcome == "lost") ++s.lost;
        else ++s.left;
        seconds.push_back(f.seconds);
        kills.push_back(f.kills);
        coins.push_back(f.coins);
        // This list may be shorter than the others. If 4 of 10 runs reported deaths, the mean is
        // taken over those 4.
        if (f.deaths) deaths.push_back(*f.deaths);
    }
    // Measured against completed runs, not all: 10 runs with 2 failed and 6 won give 0.75. It
    // stays unset when none completed.
    if (s.completed > 0) s.winRate = double(s.won) / double(s.completed);
    s.seconds = TallySpread(seconds);
    s.kills = TallySpread(kills);
    s.coins = TallySpread(coins);
    if (!deaths.empty()) s.deaths = TallySpread(deaths);
    return s;
}

std::string ReportTable(const std::string& mode, int map, const std::vector<LevelSummary>& levels) {
    std::string out;
    // The heading takes its count from the first level, which presumes the same number of runs in
    // each; RunSimReport builds its records that way.
    const int runs = levels.empty() ? 0 : levels.front().runs;
    out += fmt::format("{} on map {}: {} run{} per level, seeds 1 to {}\n", mode, map, runs, runs == 1 ? "" : "s", runs);
    out += fmt::format("{:>5}  {:>6}  {:>6}  {:>6}  {:>17}  {:>13}  {:>13}  {:>17}\n", "level", "runs", "failed", "won",
                       "seconds (sd)", "kills (sd)", "deaths (sd)", "coins (sd)");
    // Formatted twice so that the padding applies to the pair as a whole: "12.0 (3.5)" is 10
    // characters and gets 3 spaces in front at width 13. The widths must match those of the
    // heading.
    auto cell = [](const Spread& s, int width) {
        return fmt::format("{:>{}}", fmt::format("{:.1f} ({:.1f})", s.mean, s.sd), width);
    };
    for (const LevelSummary& l : levels) {
        const bool any = l.completed > 0;
        out += fmt::format("{:>5}  {:>6}  {:>6}  {:>6}  {}  {}  {}  {}\n", l.level, l.runs, l.runs - l.completed,
                           l.winRate ? fmt::format("{:.1f}%", *l.winRate * 100) : "-",
                           any ? cell(l.seconds, 17) : fmt::format("{:>17}", "-"),
                           any ? cell(l.kills, 13) : fmt::format("{:>13}", "-"),
                           l.deaths ? cell(*l.deaths, 13) : fmt::format("{:>13}", "-"),
                           any ? cell(l.coins, 17) : fmt::format("{:>17}", "-"));
    }
    // Runs of seeds that failed alike share a line: a broken build fails all
    // thousand runs the same way, and one line says so.
    for (const LevelSummary& l : levels) {
        const auto& f = l.failures;
        for (size_t i = 0; i < f.size();) {
            // Extends the group while the seed is exactly one higher and the reason is the same.
            // Seeds 3, 4, 5 and 9 failing alike give one line for "3 to 5" and another for 9.
            size_t j = i + 1;
            while (j < f.size() && f[j].seed == f[j - 1].seed + 1 && f[j].failure == f[i].failure) ++j;
            out += j - i == 1 ? fmt::format("failed: level {} seed {}: {}\n", l.level, f[i].seed, f[i].failure)
                              : fmt::format("failed: level {} seeds {} to {}: {}\n", l.level, f[i].seed,
                                            f[j - 1].seed, f[i].failure);
            // j is at least i + 1, so the loop always moves on, and the next group starts at the
            // first run not covered.
            i = j;
        }
    }
    return out;
}

// Counts are written as numbers in any case, while means and deviations become null when no run
// completed, so they cannot be mistaken for zeros.
std::string ReportJsonLine(const std::string& mode, int map, const LevelSummary& l) {
    const bool any = l.completed > 0;
    auto spread = [&](const Spread& s, bool mean) { return any ? json(mean ? s.mean : s.sd) : json(nullptr); };
    json failures = json::array();
    for (const RunRecord& r : l.failures) failures.push_back({{"seed", r.seed}, {"why", r.failure}});
    json j = {{"mode", mode},
              {"map", map},
              {"level", l.level},
              {"runs", l.runs},
              {"completed", l.completed},
              {"failed", l.runs - l.completed},
              {"won", l.won},
              {"lost", l.lost},
              {"left", l.left},
              {"winRate", l.winRate ? json(*l.winRate) : json(nullptr)},
              {"meanSeconds", spread(l.seconds, true)},
              {"sdSeconds", spread(l.seconds, false)},
              {"meanKills", spread(l.kills, true)},
              {"sdKills", spread(l.kills, false)},
              {"meanDeaths", TallySpreadJson(l.deaths, true)},
              {"sdDeaths", TallySpreadJson(l.deaths, false)},
              {"meanCoins", spread(l.coins, true)},
              {"sdCoins", spread(l.coins, false)},
              {"failures", failures}};
    // Failure reasons can quote a child's standard error, which may hold bytes that are not UTF-8;
    // they are replaced here, where the default handler would throw and lose the line.
    return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace fps::app
