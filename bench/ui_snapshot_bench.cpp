// What the UI snapshot a front end asks for each frame costs: the menu's home
// tab (its first frame run) and a deathmatch's HUD, upright, as JSON text;
// and what laying out a map scene adds to its build.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/Engine.h"
#include "game/state/PlaySelection.h"
#include "native/FileDataSource.h"
#include "packages/ads/AdService.h"
#include "scenes/Layout.h"
#include "scenes/LayoutSnapshot.h"
#include "scenes/Scenes.h"

namespace {

void PrepareSnapshotWorld(engine::World& w) {
    game::ResetProcessState();
    ads::AdService::Reset();
    w.SetData(std::make_unique<native::FileDataSource>(FPS_BENCH_DATA_DIR));
    scenes::RegisterAllScenes();
}

void BM_SnapshotMenu(benchmark::State& state) {
    engine::World w;
    PrepareSnapshotWorld(w);
    engine::SceneManager::LoadScene("MainMenu");
    w.Step(2);
    size_t bytes = 0;
    for (auto _ : state) {
        const std::string json = scenes::UiSnapshotJson(w, {390, 844});
        bytes = json.size();
        benchmark::DoNotOptimize(json.data());
    }
    state.counters["bytes"] = double(bytes);
    game::ResetProcessState();
}
BENCHMARK(BM_SnapshotMenu)->Unit(benchmark::kMicrosecond);

void BM_SnapshotDeathmatchHud(benchmark::State& state) {
    engine::World w;
    PrepareSnapshotWorld(w);
    game::PlaySelection& sel = game::PlaySelection::Get();
    sel.currentGameMode = game::GameMode::TDM;
    sel.currentMap = 0;
    sel.currentLevel = 1;
    engine::SceneManager::LoadScene("MapTwo");
    w.Step(60 * 10);  // the match under way
    size_t bytes = 0;
    for (auto _ : state) {
        const std::string json = scenes::UiSnapshotJson(w, {390, 844});
        bytes = json.size();
        benchmark::DoNotOptimize(json.data());
    }
    state.counters["bytes"] = double(bytes);
    game::ResetProcessState();
}
BENCHMARK(BM_SnapshotDeathmatchHud)->Unit(benchmark::kMicrosecond);

// What laying out a scene adds to its build: the map's layout files read,
// checked and put on the built scene's objects.
void BM_LayoutMapScene(benchmark::State& state) {
    engine::World w;
    PrepareSnapshotWorld(w);
    game::PlaySelection::Get().currentGameMode = game::GameMode::LevelBased;
    engine::SceneManager::LoadScene("MapTwo");
    for (auto _ : state) {
        const scenes::SceneLayout layout = scenes::SceneLayout::Load("MapTwo");
        scenes::ApplyLayout(layout);
        benchmark::DoNotOptimize(layout.rects.data());
    }
    game::ResetProcessState();
}
BENCHMARK(BM_LayoutMapScene)->Unit(benchmark::kMicrosecond);

void BM_LayoutMenuScene(benchmark::State& state) {
    engine::World w;
    PrepareSnapshotWorld(w);
    engine::SceneManager::LoadScene("MainMenu");
    for (auto _ : state) {
        const scenes::SceneLayout layout = scenes::SceneLayout::Load("MainMenu");
        scenes::ApplyLayout(layout);
        benchmark::DoNotOptimize(layout.rects.data());
    }
    game::ResetProcessState();
}
BENCHMARK(BM_LayoutMenuScene)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
