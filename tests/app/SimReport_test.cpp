// fps sim --report: the range of levels, reading and summing the runs, the
// table and JSON lines, the pool of processes, the record each run starts
// from, and the chart. The runs are this test program again, acting as a
// sim (SimReportChild.h), so the sums are known before they are made.
#include "app/SimReport.h"

#include <signal.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <thread>

#include <fmt/format.h>

#include "FpsProcess.h"
#include "SimReportChild.h"
#include "app/LevelRange.h"
#include "app/ProcessPool.h"
#include "app/Record.h"
#include "app/SimChart.h"
#include "app/SimTally.h"
#include "game/state/SavedData.h"

namespace {

namespace fs = std::filesystem;
using fps::app::ChildResult;
using fps::app::LevelRange;
using fps::app::LevelSummary;
using fps::app::RunRecord;
using fps::app::SimReportOptions;
using json = nlohmann::json;
using ::testing::HasSubstr;

// ---- the range of levels

struct SimReportRangeCase {
    const char* text;
    int first, last;      // when accepted
    const char* problem;  // a part of the message when refused, else null
};

// GoogleTest finds this overload through the argument's namespace, so a failing case is shown by
// its text instead of as a dump of the struct's bytes.
void PrintTo(const SimReportRangeCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class SimReportRange : public ::testing::TestWithParam<SimReportRangeCase> {};

TEST_P(SimReportRange, AcceptsWholeRangesInsideTheTableOnly) {
    const SimReportRangeCase& c = GetParam();
    // The range starts at 42-42, which no case expects, so a range that was written can be told
    // from one left untouched.
    LevelRange r{42, 42};
    std::string error;
    // 100 is the highest level here: "1-100" passes whole, while "2-101" is refused for its end.
    const bool ok = fps::app::ParseLevelRange(c.text, 100, r, error);
    if (!c.problem) {
        ASSERT_TRUE(ok) << error;
        EXPECT_EQ(r.first, c.first);
        EXPECT_EQ(r.last, c.last);
    } else {
        EXPECT_FALSE(ok);
        EXPECT_THAT(error, HasSubstr(c.problem));
        EXPECT_EQ(r.first, 42) << "a refused range leaves the old one alone";
    }
}

// A lone number stands for a range of one level, so "5" comes out with both ends at 5, just as
// "4-4" has equal ends. The last text is larger than 64 bits can hold (about 1.8 × 10^19) and
// still has to be called out of range, not wrapped round to a level that exists.
INSTANTIATE_TEST_SUITE_P(
    Texts, SimReportRange,
    ::testing::Values(SimReportRangeCase{"3-7", 3, 7, nullptr}, SimReportRangeCase{"1-100", 1, 100, nullptr},
                      SimReportRangeCase{"5", 5, 5, nullptr}, SimReportRangeCase{"4-4", 4, 4, nullptr},
                      SimReportRangeCase{"", 0, 0, "is not a whole number"}, SimReportRangeCase{"-", 0, 0, "is not a whole number"},
                      SimReportRangeCase{"3-", 0, 0, "is not a whole number"}, SimReportRangeCase{"-3", 0, 0, "out of range"},
                      SimReportRangeCase{"0-2", 0, 0, "out of range (1 to 100)"}, SimReportRangeCase{"2-101", 0, 0, "out of range"},
                      SimReportRangeCase{"7-3", 0, 0, "runs backwards"}, SimReportRangeCase{"1-2-3", 0, 0, "is not a whole number"},
                      SimReportRangeCase{"+1-2", 0, 0, "is not a whole number"}, SimReportRangeCase{" 1-2", 0, 0, "is not a whole number"},
                      SimReportRangeCase{"1-99999999999999999999", 0, 0, "out of range"}));

// ---- reading and summing runs

ChildResult SimReportExited(int code, std::string out, std::string err = "") {
    ChildResult c;
    // This has to be set by hand: a ChildResult left at its defaults is read as a run that was not
    // started.
    c.started = true;
    c.exitCode = code;
    c.out = std::move(out);
    c.err = std::move(err);
    return c;
}

// One report line as a child prints it, newline included. coinsBefore is fixed at 1000, so a
// coinsAfter of 3000 counts as 2000 earned. There is no deaths key, and the check for a null
// meanDeaths depends on that.
std::string SimReportLine(const char* outcome, double seconds, int kills, int coinsAfter, int seed, int level = 3) {
    // Each inner pair begins with a string, which is what makes nlohmann::json build an object
    // here and not an array of arrays.
    return json{{"mode", "LevelBased"}, {"level", level},       {"outcome", outcome},     {"gameSeconds", seconds},
                {"kills", kills},       {"coinsBefore", 1000}, {"coinsAfter", coinsAfter}, {"seed", seed}}
               .dump() +
           "\n";
}

struct SimReportSumCase {
    const char* name;
    std::vector<ChildResult> children;  // seeds 1, 2, …
    int completed, won;
    // Empty where no run completed: the JSON line must then hold null, since a 0 would read as a
    // real result.
    std::optional<double> winRate, meanSeconds, sdSeconds, meanCoins;
    std::vector<std::string> failures;  // parts of each failure's reason, in seed order
};

// The deviation divides by the number of runs, not by one less: 30 s and 50 s have the mean 40 and
// the deviation sqrt((10² + 10²) / 2) = 10, and a single completed run has 0. The 320 s of NoneWon
// is (20 + 900 + 40) / 3, with distances of 300, 580 and 280. Coins are averaged as earned: (2000
// + 2400) / 2 = 2200 in AllWon.
std::vector<SimReportSumCase> SimReportSumCases() {
    // Failed children leave the divisors as well as the sums: one win with one child of three
    // failed is a rate of 1 / 2, not 1 / 3. The reason quotes the last line of a child's error
    // output, so "loading" must not be the line that shows.
    return {
        {"AllWon",
         {SimReportExited(0, SimReportLine("won", 30, 5, 3000, 1)), SimReportExited(0, SimReportLine("won", 50, 7, 3400, 2))},
         2, 2, 1.0, 40.0, 10.0, 2200.0, {}},
        {"NoneWon",
         {SimReportExited(0, SimReportLine("lost", 20, 1, 1000, 1)), SimReportExited(0, SimReportLine("left", 900, 0, 1000, 2)),
          SimReportExited(0, SimReportLine("lost", 40, 2, 1000, 3))},
         3, 0, 0.0, 320.0, std::sqrt(((300. * 300) + (580. * 580) + (280. * 280)) / 3), 0.0, {}},
        {"AFailedChildIsLeftOutAndNamed",
         {SimReportExited(0, SimReportLine("won", 30, 5, 3000, 1)),
          SimReportExited(1, "", "fps sim: loading\nfps sim: the scene MapTwo did not load\n"),
          SimReportExited(0, SimReportLine("lost", 10, 5, 1000, 3))},
         2, 1, 0.5, 20.0, 10.0, 1000.0, {"exited with status 1: \"fps sim: the scene MapTwo did not load\""}},
        {"ALineThatIsNotJson",
         {SimReportExited(0, "scene MapTwo\n"), SimReportExited(0, SimReportLine("won", 60, 5, 3000, 2))},
         1, 1, 1.0, 60.0, 0.0, 2000.0, {"not JSON"}},
        {"NothingCompleted",
         {SimReportExited(0, ""), SimReportExited(0, SimReportLine("won", 1, 1, 1, 2) + SimReportLine("won", 1, 1, 1, 2))},
         0, 0, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
         {"printed no mission report", "printed 2 lines"}},
    };
}

void PrintTo(const SimReportSumCase& c, std::ostream* os) { *os << c.name; }

class SimReportSum : public ::testing::TestWithParam<SimReportSumCase> {};

TEST_P(SimReportSum, SumsTheCompletedRunsAndNamesTheOthers) {
    const SimReportSumCase& c = GetParam();
    std::vector<RunRecord> runs;
    // Seeds count from 1, so child i is read as seed i + 1. ReadRun compares level and seed with
    // the report's own, so the lines in the cases have to carry level 3 and the seed of their
    // place in the list.
    for (size_t i = 0; i < c.children.size(); ++i) runs.push_back(fps::app::ReadRun(c.children[i], 3, i + 1));
    const LevelSummary s = fps::app::SumLevel(3, runs);
    EXPECT_EQ(s.runs, int(c.children.size()));
    EXPECT_EQ(s.completed, c.completed);
    EXPECT_EQ(s.won, c.won);
    // The cases give only the number won; this sum also catches a lost or left run that is dropped
    // or counted twice.
    EXPECT_EQ(s.won + s.lost + s.left, s.completed);
    EXPECT_EQ(s.winRate.has_value(), c.winRate.has_value());
    // The line above already reports a value missing on one side; this guard keeps an empty
    // optional from being dereferenced after it.
    if (c.winRate && s.winRate) {
        EXPECT_DOUBLE_EQ(*s.winRate, *c.winRate);
    }
    // The loop below indexes both lists by the expected length, so a difference in size has to
    // stop the test here.
    ASSERT_EQ(s.failures.size(), c.failures.size());
    for (size_t i = 0; i < c.failures.size(); ++i) EXPECT_THAT(s.failures[i].failure, HasSubstr(c.failures[i]));

    const json j = json::parse(fps::app::ReportJsonLine("LevelBased", 0, s));
    EXPECT_EQ(j["level"], 3);
    EXPECT_EQ(j["runs"], c.children.size());
    EXPECT_EQ(j["failed"], c.failures.size());
    EXPECT_EQ(j["failures"].size(), c.failures.size());
    // The same four figures again, now read back from the JSON line, where an empty expectation
    // must have become null.
    for (auto [key, want] : {std::pair{"winRate", c.winRate}, std::pair{"meanSeconds", c.meanSeconds},
                             std::pair{"sdSeconds", c.sdSeconds}, std::pair{"meanCoins", c.meanCoins}}) {
        if (want) {
            // The expected deviation of NoneWon comes from a formula of its own, whose rounding
            // may differ in the last bits, hence the tolerance.
            EXPECT_NEAR(j[key].get<double>(), *want, 1e-9) << key;
        } else {
            EXPECT_TRUE(j[key].is_null()) << key;
        }
    }
    EXPECT_TRUE(j["meanDeaths"].is_null()) << "no run reported deaths";

    const std::string table = fps::app::ReportTable("LevelBased", 0, {s});
    // A rate of 0.5 is looked for as "50.0%", and a level without a completed run by its dash.
    EXPECT_THAT(table, HasSubstr(c.winRate ? fmt::format("{:.1f}%", *c.winRate * 100) : std::string("-")));
    // This wording holds for one seed per line. The table joins neighbouring seeds that failed for
    // the same reason, so a new case with two such children in a row would need another
    // expectation; in NothingCompleted the two reasons differ.
    for (const RunRecord& f : s.failures)
        EXPECT_THAT(table, HasSubstr(fmt::format("failed: level 3 seed {}: {}", f.seed, f.failure)));
}

// GoogleTest builds the test names from these, so each case name has to be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Runs, SimReportSum, ::testing::ValuesIn(SimReportSumCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SimReportRead, RefusesReportsThatCannotBeSummedRight) {
    // Each child is read as level 3, seed 1. The last three are made by hand: one with a fine
    // report but marked as cut, which is refused because more was printed than was kept; one ended
    // by a signal; and one left at its defaults.
    const std::pair<ChildResult, const char*> cases[] = {
        {SimReportExited(0, SimReportLine("won", 1, 1, 1, 1, 4)), "it played level 4, not 3"},
        {SimReportExited(0, SimReportLine("won", 1, 1, 1, 9)), "it reports seed 9, not 1"},
        {SimReportExited(0, SimReportLine("drawn", 1, 1, 1, 1)), "is not won, lost or left"},
        {SimReportExited(0, "{\"outcome\":\"won\",\"gameSeconds\":\"long\"}\n"), "no number \"gameSeconds\""},
        {SimReportExited(0, "[1,2]\n"), "not a JSON object"},
        {SimReportExited(2, "", "fps sim: level 7 is not open yet"), "exited with status 2: \"fps sim: level 7"},
        {[] { ChildResult c = SimReportExited(0, SimReportLine("won", 1, 1, 1, 1)); c.outCut = true; return c; }(),
         "printed more"},
        {[] { ChildResult c; c.started = true; c.signal = SIGSEGV; return c; }(), "ended by signal 11"},
        {ChildResult{}, "not started"},
    };
    for (const auto& [child, why] : cases) {
        const RunRecord r = fps::app::ReadRun(child, 3, 1);
        // A refused run has a reason and no figures, so nothing of a half-right report is there
        // for a mean to take in.
        EXPECT_FALSE(r.figures) << why;
        EXPECT_THAT(r.failure, HasSubstr(why));
    }
    // Deaths count where a report has them; coins are what the mission added.
    const RunRecord r = fps::app::ReadRun(
        SimReportExited(0, "{\"outcome\":\"lost\",\"gameSeconds\":12.5,\"kills\":2,\"deaths\":3,\"coinsBefore\":700,"
                           "\"coinsAfter\":650}\n\n"),
        3, 1);
    // The report above names neither level nor seed and ends with an empty line, yet it is
    // accepted: a missing level or seed is no mismatch, and the empty line does not count as a
    // second report. The coins are 650 - 700 = -50, so a loss stays negative.
    ASSERT_TRUE(r.figures) << r.failure;
    EXPECT_EQ(r.figures->deaths, 3.0);
    EXPECT_EQ(r.figures->coins, -50.0);
}

TEST(SimReportRead, TheTableNamesSeedsThatFailedAlikeOnOneLine) {
    std::vector<RunRecord> runs;
    for (int seed = 1; seed <= 6; ++seed) {
        // Seeds 1, 2, 3 and 5 print nothing, seed 4 exits with 1 and seed 6 wins. Seed 4 stands
        // between equal failures, so 5 must get a line of its own instead of stretching "1 to 3"
        // over a seed that failed differently.
        const bool fine = seed == 6;
        runs.push_back(fps::app::ReadRun(
            SimReportExited(seed == 4 ? 1 : 0, fine ? SimReportLine("won", 1, 1, 1, seed) : "", ""), 3, uint64_t(seed)));
    }
    const std::string table = fps::app::ReportTable("LevelBased", 0, {fps::app::SumLevel(3, runs)});
    EXPECT_THAT(table, HasSubstr("failed: level 3 seeds 1 to 3: printed no mission report\n"));
    // With nothing on the error output the reason ends at the status, without a quoted line; the
    // newline in the expected text pins that.
    EXPECT_THAT(table, HasSubstr("failed: level 3 seed 4: exited with status 1\n"));
    EXPECT_THAT(table, HasSubstr("failed: level 3 seed 5: printed no mission report\n"));
}

// ---- the chart

// Enough of XML to tell a well-formed document: one root, every tag closed in
// order, attributes quoted, no stray "<" or "&", only the five entities.
struct SimReportXml {
    // A recursive descent with one cursor: each method begins at the cursor, leaves it just past
    // what it took, and on a false has noted the reason through Fail, so callers pass the false
    // straight up. The cursor is not reset, so one object reads one document.
    explicit SimReportXml(std::string t) : text(std::move(t)) {}
    std::string text;
    size_t at = 0;
    // Counted as a tag opens, before the element is known to be sound, so the counts mean
    // something only after Document has returned true.
    std::map<std::string, int> tags;  // element name -> count
    std::string error;

    // Keeps the first reason, the one nearest the fault, and returns false so that it can end a
    // return statement or follow an ||.
    bool Fail(const std::string& why) {
        if (error.empty()) error = why + " at byte " + std::to_string(at);
        return false;
    }
    // Takes the longest run of letters, digits, "-" and ":" and fails if there is none. The cast
    // is needed because isalnum is undefined for negative values, which bytes above 127 are where
    // char is signed.
    bool Name(std::string& out) {
        const size_t start = at;
        while (at < text.size() && (std::isalnum(static_cast<unsigned char>(text[at])) || text[at] == '-' || text[at] == ':'))
            ++at;
        out = text.substr(start, at - start);
        return !out.empty() || Fail("a name expected");
    }
    // Stops on the end character without taking it. Running out of text also returns true, so each
    // caller has to check the cursor against the size before it goes on. With "<" as the end, the
    // loop's own test stops there first; inside a quoted value the same character is an error.
    bool Chars(char end) {
        for (; at < text.size() && text[at] != end; ++at) {
            if (text[at] == '<') return Fail("a stray <");
            if (text[at] == '&') {
                const size_t semi = text.find(';', at);
                // The slice takes in both the "&" and the ";": for "&lt;" at byte 10 the semicolon
                // is at 13 and the length is 4. Without a semicolon the slice is empty and
                // refused, so the jump below does not get an npos.
                const std::string ent = semi == std::string::npos ? "" : text.substr(at, semi - at + 1);
                if (ent != "&amp;" && ent != "&lt;" && ent != "&gt;" && ent != "&quot;" && ent != "&apos;")
                    return Fail("an unknown entity");
                // Leaves the cursor on the semicolon; the loop's own step moves past it.
                at = semi;
            }
        }
        return true;
    }
    void Space() {
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    }
    // Reads one element with everything inside it, calling itself for children, and leaves the
    // cursor after its "/>" or closing tag.
    bool Element() {
        // compare accepts a position equal to the size and sees an empty piece there, so the end
        // of the text fails as a mismatch. A cursor beyond the end would throw instead.
        if (text.compare(at, 1, "<") != 0) return Fail("< expected");
        ++at;
        std::string name;
        if (!Name(name)) return false;
        ++tags[name];
        for (;;) {
            Space();
            if (text.compare(at, 2, "/>") == 0) {
                at += 2;
                return true;
            }
            if (text.compare(at, 1, ">") == 0) break;
            std::string attr;
            if (!Name(attr)) return false;
            if (text.compare(at, 2, "=\"") != 0) return Fail("a quoted value expected");
            at += 2;
            if (!Chars('"')) return false;
            if (at >= text.size()) return Fail("an unclosed value");
            ++at;
        }
        // Steps over the ">" at which the attribute loop stopped.
        ++at;
        for (;;) {
            if (!Chars('<')) return false;
            if (at >= text.size()) return Fail("<" + name + "> never closed");
            // This has to be asked before a child is tried: Element would take the "<" of a
            // closing tag as an opening and fail on the missing name.
            if (text.compare(at, 2, "</") == 0) {
                at += 2;
                std::string closing;
                if (!Name(closing)) return false;
                // This is what enforces the nesting: in "<a><b></a>" the call reading b meets
                // "</a>" and refuses it.
                if (closing != name) return Fail("</" + closing + "> closes <" + name + ">");
                if (text.compare(at, 1, ">") != 0) return Fail("> expected");
                ++at;
                return true;
            }
            // Any other "<" must open a child. Comments and CDATA sections fail here for want of a
            // name, so a chart that writes them would need this reader extended.
            if (!Element()) return false;
        }
    }
    bool Document() {
        // Skips the declaration if there is one. Without a closing "?>" the sum npos + 2 wraps to
        // 1, where Element finds a "?" and fails.
        if (text.starts_with("<?xml")) at = text.find("?>") + 2;
        Space();
        if (!Element()) return false;
        Space();
        return at == text.size() || Fail("text after the root");
    }
};

// Builds a summary directly, without runs behind it: every run counts as completed and none as
// left, so 9 won of 10 gives 1 lost and a rate of 0.9. runs must be above 0, or the rate is 0 / 0.
LevelSummary SimReportLevel(int level, int runs, int won, double seconds, double sd) {
    LevelSummary s;
    s.level = level;
    s.runs = runs;
    s.completed = runs;
    s.won = won;
    s.lost = runs - won;
    s.winRate = double(won) / runs;
    s.seconds = {seconds, sd};
    return s;
}

TEST(SimReportChart, IsWellFormedSvgWithABarAndAPointPerLevelThatHasRuns) {
    // Level 3 has a rate and a duration of 0 but did complete its runs, so it still gets a point;
    // level 4 below has none. That makes three circles for four levels, and keeps a true zero
    // apart from no data.
    std::vector<LevelSummary> levels = {SimReportLevel(1, 10, 9, 120, 30), SimReportLevel(2, 10, 5, 200, 60),
                                        SimReportLevel(3, 10, 0, 0, 0)};
    LevelSummary empty;  // every run failed: nothing to draw, but the level keeps its place
    empty.level = 4;
    empty.runs = 10;
    levels.push_back(empty);
    // The title goes in raw, with characters that would break the markup, and is looked for below
    // in its escaped form.
    SimReportXml xml{fps::app::ReportChartSvg("Grenade <&> \"map\" \x01", levels)};
    ASSERT_TRUE(xml.Document()) << xml.error << "\n" << xml.text;
    EXPECT_EQ(xml.tags["svg"], 1);
    EXPECT_EQ(xml.tags["circle"], 3) << "a duration point per level with runs";
    EXPECT_EQ(xml.tags["polyline"], 1);
    EXPECT_THAT(xml.text, HasSubstr("level 1: 90.0% won of 10"));
    EXPECT_THAT(xml.text, HasSubstr("level 2: 200.0 s, sd 60.0 s"));
    EXPECT_THAT(xml.text, HasSubstr("Grenade &lt;&amp;&gt; &quot;map&quot;"));
    EXPECT_THAT(xml.text, HasSubstr(">4</text>")) << "the failed level is still on the axis";

    // A hundred levels stay well-formed and keep their labels apart.
    std::vector<LevelSummary> many;
    // l % 6 runs through 0 to 5 wins out of 5, so the bars take every height from none to full,
    // while the durations climb from 3 s to 300 s.
    for (int l = 1; l <= 100; ++l) many.push_back(SimReportLevel(l, 5, l % 6, l * 3.0, 1));
    SimReportXml big{fps::app::ReportChartSvg("LevelBased", many)};
    ASSERT_TRUE(big.Document()) << big.error;
    // The limit covers every text element, so a hundred levels cannot each have a label of their
    // own.
    EXPECT_LE(big.tags["text"], 40);
}

// ---- the record a run starts from

TEST(SimReportRecord, OpensTheMapTheModeAndTheLevel) {
    struct Want {
        game::GameMode mode;
        int map, level;
        std::map<std::string, int> keys;
    };
    using game::SavedData;
    // Level L is opened by storing L - 1: 7 gives 6, 100 gives 99 and level 1 gives 0. Map 0 gets
    // no map entry, and LevelBased and TDM get no mode entry. TDM has no level entry either,
    // although level 3 is asked for.
    const Want cases[] = {
        {game::GameMode::LevelBased, 0, 1, {{SavedData::UnlockLevelsKey(0, game::GameMode::LevelBased), 0}}},
        {game::GameMode::BombDiffuse, 2, 7,
         {{SavedData::MapKey(2), 1}, {SavedData::ModeKey(2), 1}, {SavedData::UnlockLevelsKey(2, game::GameMode::BombDiffuse), 6}}},
        {game::GameMode::Grenade, 3, 100,
         {{SavedData::MapKey(3), 1}, {SavedData::ModeKey(5), 1}, {SavedData::UnlockLevelsKey(3, game::GameMode::Grenade), 99}}},
        {game::GameMode::TDM, 1, 3, {{SavedData::MapKey(1), 1}}},
    };
    for (const Want& w : cases) {
        // A new folder for each case, so that the count of entries below is not raised by the case
        // before.
        apptest::TempDir dir;
        fps::app::Context ctx;
        ctx.dataDir = dir.path;
        std::string error;
        ASSERT_TRUE(fps::app::PrepareReportRecord(ctx, dir.path, w.mode, w.map, w.level, error)) << error;
        auto store = fps::app::OpenRecord(ctx, fps::app::RecordUse::Command);
        EXPECT_EQ(store->entries().size(), w.keys.size()) << game::ToString(w.mode) << ": nothing else is written";
        // The fallback of -7 is a value no case stores, so a missing key cannot pass for the 0
        // expected of level 1.
        for (const auto& [key, value] : w.keys) EXPECT_EQ(store->GetInt(key, -7), value) << key;
    }
}

// ---- whole reports, with this program standing in for fps sim

// Settings for the runs, as the environment they inherit; what was there before comes back.
class SimReportEnv {
public:
    explicit SimReportEnv(std::map<std::string, std::string> vars) : vars_(std::move(vars)) {
        // Added whatever the caller gives, so even an empty set of variables makes the children
        // act as sims. Without it a child would start this program's tests instead.
        vars_[simreporttest::kFakeEnv] = "1";
        for (const auto& [k, v] : vars_) {
            // The old value is copied into a string at once, because the pointer from getenv may
            // no longer hold once setenv has changed the variable.
            if (const char* old = std::getenv(k.c_str())) old_[k] = old;
            ::setenv(k.c_str(), v.c_str(), 1);
        }
    }
    ~SimReportEnv() {
        // A variable that was not there before is removed, not set to an empty text, since an
        // empty variable still counts as set.
        for (const auto& [k, v] : vars_) {
            auto it = old_.find(k);
            if (it == old_.end()) ::unsetenv(k.c_str());
            else ::setenv(k.c_str(), it->second.c_str(), 1);
        }
    }

private:
    std::map<std::string, std::string> vars_, old_;
};

struct SimReportOut {
    int code = -1;
    std::string out, err;
};

SimReportOut SimReportRun(const SimReportOptions& o) {
    fps::app::Context ctx;
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    SimReportOut r;
    // GoogleTest allows one capture of each stream at a time, so both have to be fetched before
    // anything can leave this function; the checks are therefore left to the callers.
    r.code = fps::app::RunSimReport(o, ctx);
    r.out = ::testing::internal::GetCapturedStdout();
    r.err = ::testing::internal::GetCapturedStderr();
    return r;
}

// What is left in a temporary folder of the test's own (the report's is below TMPDIR).
std::set<std::string> SimReportLeftovers(const fs::path& tmp) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(tmp)) names.insert(e.path().filename().string());
    return names;
}

// A request that is valid as it stands, for callers to change. With empty levels the report plays
// the single level in o.level; a jobs of 0 is accepted too.
SimReportOptions SimReportAsk(int runs, const std::string& levels, int jobs) {
    SimReportOptions o;
    o.mode = "BombDiffuse";
    o.map = 1;
    o.runs = runs;
    o.levels = levels;
    o.jobs = jobs;
    o.json = true;
    return o;
}

TEST(SimReportWhole, SumsEachLevelInSeedOrderWhateverOrderTheRunsEnd) {
    apptest::TempDir keep, tmp;
    // With 7, seed 1 waits (7 - 1) × 20 = 120 ms and seed 6 only 20 ms, so the runs tend to end
    // against their seed order. TMPDIR points at a folder of the test's own, where anything the
    // report leaves behind can be seen. Declared after the folders, the environment is put back
    // before they are removed.
    SimReportEnv env(
        {{"FPS_REPORT_FAKE_SLOW", "7"}, {"FPS_REPORT_FAKE_KEEP", keep.path.string()}, {"TMPDIR", tmp.path.string()}});
    const SimReportOut a = SimReportRun(SimReportAsk(6, "2-4", 4));
    ASSERT_EQ(a.code, 0) << a.err;
    std::vector<json> lines;
    std::istringstream in(a.out);
    for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
    ASSERT_EQ(lines.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        const json& j = lines[size_t(k)];
        const int level = 2 + k;
        EXPECT_EQ(j["mode"], "BombDiffuse");
        EXPECT_EQ(j["map"], 1);
        EXPECT_EQ(j["level"], level);
        EXPECT_EQ(j["runs"], 6);
        EXPECT_EQ(j["won"], 3) << "seeds 1, 3 and 5";
        EXPECT_DOUBLE_EQ(j["winRate"].get<double>(), 0.5);
        EXPECT_DOUBLE_EQ(j["meanSeconds"].get<double>(), 35.0 + level);  // 10 × 3.5 + level
        EXPECT_DOUBLE_EQ(j["meanKills"].get<double>(), 3.5);
        EXPECT_DOUBLE_EQ(j["meanDeaths"].get<double>(), 1.0);  // 1 2 0 1 2 0
        EXPECT_DOUBLE_EQ(j["meanCoins"].get<double>(), 350.0);
        // The kills are the seeds 1 to 6, at distances of 2.5, 1.5 and 0.5 on either side of 3.5:
        // 2 × (6.25 + 2.25 + 0.25) = 17.5, divided by six runs.
        EXPECT_NEAR(j["sdKills"].get<double>(), std::sqrt(17.5 / 6), 1e-12);
    }
    // Every run started from its own copy of a record with its level open.
    for (int level = 2; level <= 4; ++level)
        for (int seed = 1; seed <= 6; ++seed) {
            const fs::path kept = keep.path / fmt::format("{}-{}.db", level, seed);
            ASSERT_TRUE(fs::exists(kept)) << kept;
            // The kept file is copied to a fresh folder under the name record.db, so that
            // OpenRecord finds it through dataDir and the kept one stays as it was.
            apptest::TempDir look;
            fs::copy_file(kept, look.path / "record.db");
            fps::app::Context ctx;
            ctx.dataDir = look.path;
            auto store = fps::app::OpenRecord(ctx, fps::app::RecordUse::Command);
            EXPECT_EQ(store->GetInt(game::SavedData::UnlockLevelsKey(1, game::GameMode::BombDiffuse)), level - 1);
            EXPECT_EQ(store->GetInt(game::SavedData::ModeKey(2)), 1);
            EXPECT_EQ(store->GetInt(game::SavedData::MapKey(1)), 1);
        }
    // One at a time, the report is the same to the byte.
    const SimReportOut b = SimReportRun(SimReportAsk(6, "2-4", 1));
    // Sums of floating-point numbers can change in their last digits with the order of adding, so
    // equal bytes from four jobs and from one show that the order of ending does not reach the
    // figures.
    EXPECT_EQ(b.code, 0);
    EXPECT_EQ(b.out, a.out);
    EXPECT_EQ(SimReportLeftovers(tmp.path), std::set<std::string>{}) << "the runs' folders are removed";
}

TEST(SimReportWhole, RunsAsManyAtOnceAsAsked) {
    apptest::TempDir meet;
    // The count equals both the runs and the jobs asked for below. With only four at once, those
    // four would wait for a fifth that cannot start until one of them gives up.
    SimReportEnv env({{"FPS_REPORT_FAKE_MEET", meet.path.string()}, {"FPS_REPORT_FAKE_MEET_COUNT", "5"}});
    // Each run waits until all five have started: one at a time they could never meet.
    const SimReportOut r = SimReportRun(SimReportAsk(5, "", 5));
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    // One level makes one line, so the whole output can be parsed as a single JSON value.
    EXPECT_EQ(json::parse(r.out)["completed"], 5);
}

TEST(SimReportWhole, FailedRunsAreCountedAndNamedAndTheRestSummed) {
    apptest::TempDir tmp;
    SimReportEnv env({{"TMPDIR", tmp.path.string()},
                      {"FPS_REPORT_FAKE_FAIL", "2"},
                      {"FPS_REPORT_FAKE_GARBAGE", "3"},
                      {"FPS_REPORT_FAKE_KILL", "4"},
                      {"FPS_REPORT_FAKE_NO_DEATHS", "1"}});
    SimReportOptions o = SimReportAsk(5, "", 0);
    o.json = false;
    o.mode = "TDM";
    o.map = 2;
    o.level = 1;
    const SimReportOut r = SimReportRun(o);
    // 1 means that the report was made but runs failed; a request that is refused before any run
    // gives 2.
    EXPECT_EQ(r.code, 1) << "a failed run fails the report";
    EXPECT_THAT(r.err, HasSubstr("3 of 5 runs failed"));
    // The row checked next reads: level 1, 5 runs, 3 failed, all completed ones won. Of the seeds
    // left, 1 and 5, the seconds are (11 + 51) / 2 = 31 with a deviation of 20, the kills 3 with
    // 2, and the coins (100 + 500) / 2 = 300 with 200.
    EXPECT_THAT(r.out, HasSubstr("TDM on map 2: 5 runs per level, seeds 1 to 5"));
    // Seeds 1 and 5 are left, both won (11 s and 51 s); deaths are not reported, so they show as "-".
    EXPECT_THAT(r.out, ::testing::ContainsRegex("\n +1 +5 +3 +100\\.0% +31\\.0 \\(20\\.0\\) +3\\.0 \\(2\\.0\\) +- +300\\.0 \\(200\\.0\\)\n"));
    EXPECT_THAT(r.out, HasSubstr("failed: level 1 seed 2: exited with status 1: \"fps sim: broken on purpose\""));
    EXPECT_THAT(r.out, HasSubstr("failed: level 1 seed 3: printed a line that is not JSON"));
    EXPECT_THAT(r.out, HasSubstr("failed: level 1 seed 4: ended by signal 9"));
    // The run ended by SIGKILL could not tidy up after itself, so an empty folder shows that the
    // cleaning is done by the parent.
    EXPECT_EQ(SimReportLeftovers(tmp.path), std::set<std::string>{});
}

TEST(SimReportWhole, AProgramThatCannotRunFailsEachRunNotTheParent) {
    SimReportEnv env({});
    SimReportOptions o = SimReportAsk(2, "", 2);
    o.program = "/nonexistent/fps";
    const SimReportOut r = SimReportRun(o);
    EXPECT_EQ(r.code, 1);
    const json j = json::parse(r.out);
    EXPECT_EQ(j["failed"], 2);
    // The reason has to carry the program's path and the system's own text for the error, so that
    // a mistyped path can be told from a sim that failed.
    EXPECT_THAT(j["failures"][0]["why"].get<std::string>(), HasSubstr("not started: cannot run /nonexistent/fps: No such file"));
}

TEST(SimReportWhole, WritesTheChartAndRefusesWhereNoneCanGo) {
    apptest::TempDir dir;
    SimReportEnv env({});
    SimReportOptions o = SimReportAsk(3, "1-3", 0);
    o.svg = (dir.path / "chart.svg").string();
    const SimReportOut r = SimReportRun(o);
    ASSERT_EQ(r.code, 0) << r.err;
    SimReportXml xml{apptest::ReadFile(o.svg)};
    ASSERT_TRUE(xml.Document()) << xml.error;
    EXPECT_EQ(xml.tags["circle"], 3);

    // Through a link to a new name, the chart lands at the link's target.
    fs::create_symlink(dir.path / "target.svg", dir.path / "link.svg");
    // target.svg does not exist yet, so the link points at nothing. A chart written by renaming a
    // new file over link.svg would replace the link itself; the two checks below rule that out.
    o.svg = (dir.path / "link.svg").string();
    ASSERT_EQ(SimReportRun(o).code, 0);
    EXPECT_TRUE(fs::is_symlink(dir.path / "link.svg"));
    EXPECT_TRUE(SimReportXml{apptest::ReadFile(dir.path / "target.svg")}.Document());

    // A folder cannot be written as a file, and a name below a folder that does not exist has
    // nowhere to go.
    for (const fs::path& bad : {dir.path, dir.path / "missing" / "chart.svg"}) {
        o.svg = bad.string();
        const SimReportOut refused = SimReportRun(o);
        EXPECT_EQ(refused.code, 2) << bad;
        EXPECT_THAT(refused.err, HasSubstr("--svg"));
        EXPECT_EQ(refused.out, "") << "refused before any run";
    }
}

TEST(SimReportWhole, RefusesWhatNoRunCouldPlay) {
    SimReportEnv env({});
    struct Bad {
        std::function<void(SimReportOptions&)> change;
        const char* problem;
    };
    // Each case spoils one thing in a valid request. 10,001 runs are within the limit for a level,
    // but over 100 levels they make 1,000,100, so the product has to be checked too. The newline
    // in a mode comes back as \n, which keeps the message on one line. An option the report sets
    // itself is refused in both spellings, "--seed=4" and "--missions 3", also behind options that
    // are allowed.
    const Bad cases[] = {
        {[](SimReportOptions& o) { o.mode = "Sniper"; }, "cannot be selected"},
        {[](SimReportOptions& o) { o.mode = "Deathmatch\n"; }, "unknown mode \"Deathmatch\\n\""},
        {[](SimReportOptions& o) { o.map = 4; }, "map 4 is not a map"},
        {[](SimReportOptions& o) { o.runs = 0; }, "give 1 to 1000000"},
        {[](SimReportOptions& o) { o.jobs = 257; }, "give 1 to 256"},
        {[](SimReportOptions& o) { o.runs = 10'001; o.levels = "1-100"; }, "are 1000100 runs, more than a report plays"},
        {[](SimReportOptions& o) { o.levels = "9-2"; }, "--levels: the range of levels runs backwards"},
        {[](SimReportOptions& o) { o.level = 101; }, "level 101 is not a level"},
        {[](SimReportOptions& o) { o.simArgs = {"--skill", "hard", "--seed=4"}; }, "--seed is set by the report"},
        {[](SimReportOptions& o) { o.simArgs = {"--missions", "3"}; }, "--missions is set by the report"},
    };
    for (const Bad& b : cases) {
        SimReportOptions o = SimReportAsk(2, "", 0);
        b.change(o);
        const SimReportOut r = SimReportRun(o);
        EXPECT_EQ(r.code, 2) << b.problem;
        EXPECT_THAT(r.err, HasSubstr(b.problem));
        EXPECT_EQ(r.out, "");
    }
}

// ---- the pool on its own

TEST(SimReportPool, ChildrenGetTheParentsEnvironmentWithTheAskedEntriesOnTop) {
    SimReportEnv env({{"FPS_POOL_KEPT", "kept"}, {"FPS_POOL_REPLACED", "parent's"}});
    fps::app::PoolLimits limits;
    limits.environment = {"FPS_POOL_REPLACED=child's", "FPS_POOL_ADDED=added"};
    std::string out;
    fps::app::RunPool(
        1, limits,
        [&](size_t, std::string&) -> std::optional<std::vector<std::string>> {
            // The shell prints the three values, then counts the entries named FPS_POOL_REPLACED.
            // A count of 1 shows that the parent's entry was replaced; with both in the list,
            // which one a program sees would depend on how it searches.
            return std::vector<std::string>{"/bin/sh", "-c",
                                            "echo \"$FPS_POOL_KEPT|$FPS_POOL_REPLACED|$FPS_POOL_ADDED\"; env | grep -c "
                                            "'^FPS_POOL_REPLACED='"};
        },
        [&](size_t, ChildResult r) { out = r.out; });
    EXPECT_EQ(out, "kept|child's|added\n1\n");
}

TEST(SimReportPool, AnInterruptStopsTheStartsAndEndsTheRunningChildren) {
    apptest::TempDir meet;
    // Each child makes its file in the folder, which tells the thread below that it is up, and
    // would then sleep for a minute, so the test ends early only if the pool ends its children.
    SimReportEnv env({{"FPS_REPORT_FAKE_MEET", meet.path.string()}, {"FPS_REPORT_FAKE_SLEEP_MS", "60000"}});
    // The signal goes to the process once both children run; this thread
    // blocks it, so only the pool's own wait can take it.
    std::thread interrupter([&] {
        sigset_t term;
        sigemptyset(&term);
        sigaddset(&term, SIGTERM);
        ::pthread_sigmask(SIG_BLOCK, &term, nullptr);
        // Looks every 10 ms for two files, 3000 times or about 30 s at most. After that the signal
        // is sent anyway, so children that did not come up lead to a failed check and not to an
        // endless wait.
        for (int i = 0; i < 3000 && std::distance(fs::directory_iterator(meet.path), fs::directory_iterator{}) < 2; ++i)
            ::usleep(10'000);
        ::kill(::getpid(), SIGTERM);
    });
    std::vector<int> started;
    std::map<size_t, ChildResult> ended;
    fps::app::PoolLimits limits;
    // Two places for ten runs: indexes 0 and 1 fill them, and the other eight must still be
    // waiting when the signal comes.
    limits.jobs = 2;
    const auto outcome = fps::app::RunPool(
        10, limits,
        [&](size_t i, std::string&) -> std::optional<std::vector<std::string>> {
            started.push_back(int(i));
            // /proc/self/exe is the running program, so the child is this test binary acting as a
            // sim. Index 0 becomes seed 1.
            return std::vector<std::string>{"/proc/self/exe", "sim", "--seed", std::to_string(i + 1), "--level", "1"};
        },
        [&](size_t i, ChildResult r) { ended[i] = std::move(r); });
    // Joined before the checks: an ASSERT that left the test with the thread still joinable would
    // end the whole program through std::terminate.
    interrupter.join();
    EXPECT_TRUE(outcome.interrupted);
    EXPECT_EQ(outcome.signal, SIGTERM);
    EXPECT_EQ(started, (std::vector<int>{0, 1})) << "nothing starts after the signal";
    // Runs that were not started get no end call, so two results are expected and not ten.
    ASSERT_EQ(ended.size(), 2u);
    // The children must have ended by the same SIGTERM the parent received, not by a harder signal
    // or by finishing their sleep.
    for (auto& [i, r] : ended) EXPECT_EQ(r.signal, SIGTERM) << i;
}

}  // namespace
