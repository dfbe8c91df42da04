// Whole missions played by the autopilot through fps sim's own run, and the
// autopilot's own share of a frame. "game s/s" is game seconds played per
// second of wall time; the setup (menu, map load) is inside the timing.
#include <benchmark/benchmark.h>

#include <string>

#include "ScratchFolder.h"
#include "app/SimCommand.h"
#include "sim/autopilot/Autopilot.h"
#include "sim/autopilot/AutopilotPlay.h"
#include "engine/Engine.h"
#include "engine/PlayerPrefs.h"
#include "game/mission/GameManager.h"
#include "game/state/SavedData.h"

namespace {

namespace ap = fps::app::autopilot;

// The caller owns the returned run and the world inside it; null means Run() gave a nonzero code.
// With frames at 0, the stepping is left to the caller.
std::unique_ptr<fps::app::SimRun> StartRun(fps::app::Context& ctx, const char* mode, int map, int level, uint64_t seed) {
    fps::app::SimOptions o;
    o.mode = mode;
    o.map = map;
    o.level = level;
    o.frames = 0;
    o.seed = seed;
    auto run = std::make_unique<fps::app::SimRun>(o, ctx);
    if (run->Run() != 0) return nullptr;
    // Written once Run() has succeeded, so it is in place before the caller's first step.
    engine::PlayerPrefs::SetInt(game::SavedData::kIsTutorialDone, 1);
    return run;
}

// Each iteration plays a new mission with the next seed (1, 2, 3 and so on), and the count
// restarts on every call, so equal iteration counts use the same seeds.
void PlayWhole(benchmark::State& state, const char* mode, int map, int level) {
    ScratchFolder scratch;
    fps::app::Context ctx;
    ctx.dataDir = scratch.path;
    ctx.gameData = FPS_BENCH_DATA_DIR;
    double played = 0;
    long frames = 0;
    uint64_t seed = 0;
    for (auto _ : state) {
        // Declared before the pilot, so the run and its world outlive it; both are torn down
        // inside the timed iteration.
        auto run = StartRun(ctx, mode, map, level, ++seed);
        if (!run) {
            state.SkipWithError("the run was refused");
            return;
        }
        ap::Options o;
        o.seed = seed;
        ap::Autopilot pilot(o, ap::LoadSettings());
        const ap::PlayResult r = ap::PlayMission(run->world(), pilot);
        played += r.gameSeconds;
        frames += r.frames;
    }
    state.counters["game s/s"] = benchmark::Counter(played, benchmark::Counter::kIsRate);
    // A mean per mission: 3 iterations that played 900 game seconds in total show 300.
    state.counters["game s"] = benchmark::Counter(played / double(state.iterations()));
    state.counters["frames"] = benchmark::Counter(double(frames) / double(state.iterations()));
}

void BM_AutopilotCampaignLevel1(benchmark::State& state) { PlayWhole(state, "LevelBased", 0, 1); }
void BM_AutopilotSniperLevel5(benchmark::State& state) { PlayWhole(state, "LevelBased", 1, 5); }
void BM_AutopilotDeathmatch(benchmark::State& state) { PlayWhole(state, "TDM", 2, 1); }

// One decision in a running deathmatch, the frame itself not counted.
void BM_AutopilotDecision(benchmark::State& state) {
    ScratchFolder scratch;
    fps::app::Context ctx;
    ctx.dataDir = scratch.path;
    ctx.gameData = FPS_BENCH_DATA_DIR;
    auto run = StartRun(ctx, "TDM", 2, 1, 1);
    if (!run) {
        state.SkipWithError("the run was refused");
        return;
    }
    ap::Autopilot pilot({}, ap::LoadSettings());
    engine::World& w = run->world();
    // Warm-up of 60 * 20 = 1200 frames, the pilot deciding before each world step as in the timed
    // loop.
    for (int f = 0; f < 60 * 20; ++f) pilot.Step(), w.Step();
    for (auto _ : state) {
        pilot.Step();
        // The world must still advance, or each decision would see the same frame; the pause keeps
        // that step out of the time.
        state.PauseTiming();
        w.Step();
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(BM_AutopilotCampaignLevel1)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_AutopilotSniperLevel5)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_AutopilotDeathmatch)->Unit(benchmark::kMillisecond)->MinTime(2);
// A fixed count, since paused steps add no measured time and a time target would demand far more
// frames. With the warm-up, the match runs 21,200 frames.
BENCHMARK(BM_AutopilotDecision)->Unit(benchmark::kMicrosecond)->Iterations(20000);
BENCHMARK_MAIN();
