// What a map scene costs: building it (data read and checked, every object
// made and woken, the controller's setup) and one frame of a started mission.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/Engine.h"
#include "game/mission/GameManager.h"
#include "game/state/PlaySelection.h"
#include "native/FileDataSource.h"
#include "packages/ads/AdService.h"
#include "scenes/Scenes.h"

namespace {

void Prepare(engine::World& w, game::GameMode mode) {
    game::ResetProcessState();
    ads::AdService::Reset();
    w.SetData(std::make_unique<native::FileDataSource>(FPS_BENCH_DATA_DIR));
    scenes::RegisterMapScenes();
    game::PlaySelection& sel = game::PlaySelection::Get();
    sel.currentGameMode = mode;
    sel.currentMap = 0;
    sel.currentLevel = 7;
}

void BM_LoadMapScene(benchmark::State& state) {
    engine::World w;
    Prepare(w, game::GameMode::LevelBased);
    for (auto _ : state) {
        engine::SceneManager::LoadScene("MapTwo");
        benchmark::DoNotOptimize(game::GameManager::instance.get());
    }
    game::ResetProcessState();
}
BENCHMARK(BM_LoadMapScene)->Unit(benchmark::kMicrosecond);

void BM_MissionFrame(benchmark::State& state) {
    engine::World w;
    Prepare(w, game::GameMode::LevelBased);
    engine::SceneManager::LoadScene("MapTwo");
    w.Step(10);  // started, the damage numbers pooled
    for (auto _ : state) w.Step();
    game::ResetProcessState();
}
BENCHMARK(BM_MissionFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
