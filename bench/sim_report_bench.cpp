// What a tuning report costs around its runs: records prepared, one fps sim
// process per run started and read, the folders removed. The runs are
// whatever `fps sim --json` plays with the options below (today's sim, a
// scene check, reports no outcome, so every run is counted as failed; the
// pool's work is the same). Counters: runs per second.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <thread>

#include "app/SimReport.h"

namespace {

// The fps binary beside this benchmark's folder (build/DIR/bench/x, build/DIR/fps).
std::string FpsBeside() {
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "fps").string();
}

// The report's table and messages would drown the benchmark's own.
struct Silenced {
    int out = ::dup(1), err = ::dup(2);
    Silenced() {
        int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        ::dup2(null, 1);
        ::dup2(null, 2);
        ::close(null);
    }
    ~Silenced() {
        ::dup2(out, 1);
        ::dup2(err, 2);
        ::close(out);
        ::close(err);
    }
};

void BM_SimReportTdm(benchmark::State& state) {
    fps::app::Context ctx;
    fps::app::SimReportOptions o;
    o.mode = "TDM";
    o.map = 0;
    o.level = 1;
    o.runs = int(state.range(0));
    o.jobs = int(state.range(1));
    o.json = true;
    o.program = FpsBeside();
    for (auto _ : state) {
        Silenced quiet;
        benchmark::DoNotOptimize(fps::app::RunSimReport(o, ctx));
    }
    state.counters["runs/s"] = benchmark::Counter(double(o.runs), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_SimReportTdm)
    ->Args({100, 1})
    ->Args({1000, int(std::max(1u, std::thread::hardware_concurrency()))})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
