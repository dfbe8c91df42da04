// What holding a data folder for a whole run costs: taking the session once
// at a command's start, and each lock the run's own openers and writers then
// take inside it, beside the same lock taken without a session.
#include <benchmark/benchmark.h>

#include "ScratchFolder.h"
#include "native/RecordFile.h"

namespace {

// The session at a command's start, and a lock as taken with no session.
template <typename Lock>
void BM_TakeAndLetGo(benchmark::State& state) {
    ScratchFolder dir;
    for (auto _ : state) {
        Lock lock(dir.path, 0);
        benchmark::DoNotOptimize(lock.busy());
    }
}
BENCHMARK_TEMPLATE(BM_TakeAndLetGo, native::FolderSession);
BENCHMARK_TEMPLATE(BM_TakeAndLetGo, native::FolderLock);

void BM_FolderLockInsideSession(benchmark::State& state) {
    ScratchFolder dir;
    native::FolderSession session(dir.path, 0);
    for (auto _ : state) {
        native::FolderLock lock(dir.path, 0);
        benchmark::DoNotOptimize(lock.busy());
    }
}
BENCHMARK(BM_FolderLockInsideSession);

}  // namespace

BENCHMARK_MAIN();
