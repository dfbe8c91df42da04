// The games service's cost during play: a report that beats a board's best
// writes the state file durably (read, merge, replace, fsync) on the frame thread.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ScratchFolder.h"
#include "native/ServiceStateFile.h"

namespace {

// Every board and achievement of the game present, as after a long career.
// Argument 1: the folder is a report's scratch folder (no fsync).
void BM_SaveAfterABetterScore(benchmark::State& state) {
    ScratchFolder dir;
    native::RecordWaits waits;
    waits.scratch = state.range(0) == 1;
    native::ServiceStateFile file(dir.path, {}, {}, waits);
    file.Load();
    gameservices::ServiceState s;
    for (const char* b : {"fps.board.total_kills", "fps.board.headshots", "fps.board.loyalty_factor"})
        s.leaderboards[b] = 1000;
    for (int i = 0; i < 12; ++i) s.achievements["fps.ach.a" + std::to_string(i)] = 100.0;
    for (auto _ : state) {
        ++s.leaderboards["fps.board.total_kills"];
        file.Save(s);
    }
}
BENCHMARK(BM_SaveAfterABetterScore)->Arg(0)->Arg(1)->ArgName("scratch")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
