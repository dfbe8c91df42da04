// What the page reads of the world each frame, in a running deathmatch (the
// player and every bot of both teams in the field): one fill of the frame
// view, of the camera, one drain of the sounds and one state text. Heap
// allocations are counted with a replaced global operator new and shown per
// call. The fighters are made too tough to fall, so the fight measured stays
// the same from the first iteration to the last; the world steps between
// calls, as the page's frames do, off the clock (manual time).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "AllocationCounter.h"
#include "engine/Engine.h"
#include "game/mission/GameManager.h"
#include "game/state/PlaySelection.h"
#include "game/state/SavedData.h"
#include "game/tdm/SpawnManager.h"
#include "game/tdm/TDMPlayersHandlerScript.h"
#include "game/tdm/tdmAI.h"
#include "native/FileDataSource.h"
#include "packages/ads/AdService.h"
#include "packages/ai/AgentHealth.h"
#include "packages/player/PlayerController.h"
#include "scenes/MapTemplates.h"
#include "scenes/Scenes.h"
#include "web/core/PageReader.h"

namespace {

constexpr int kFps = 60;

void WebBenchHarden() {
    for (player::PlayerController* pc : engine::FindObjectsOfType<player::PlayerController>())
        pc->maxHitPoints = pc->hitPoints = 1e9f;
    for (game::tdmAI* glue : engine::FindObjectsOfType<game::tdmAI>())
        if (auto* health = glue->gameObject()->GetComponent<ai::AgentHealth>()) health->maxHealth = health->health = 1e9f;
}

// A deathmatch with its teams met, stepped a second at a time for 40 s.
void WebBenchFight(engine::World& w) {
    game::ResetProcessState();
    ads::AdService::Reset();
    w.SetData(std::make_unique<native::FileDataSource>(FPS_BENCH_DATA_DIR));
    scenes::RegisterMainMenuScene();
    scenes::RegisterMapScenes();
    engine::PlayerPrefs::SetInt(game::SavedData::kIsTutorialDone, 1);
    engine::PlayerPrefs::SetInt("FirstPlay", 1);
    engine::PlayerPrefs::SetInt("FirstTime", 1);
    engine::PlayerPrefs::SetInt(game::SavedData::kSound, 1);
    engine::SceneManager::LoadScene("MainMenu");
    w.Step(2);
    game::PlaySelection& sel = game::PlaySelection::Get();
    sel.currentGameMode = game::GameMode::TDM;
    sel.currentMap = 2;
    sel.currentLevel = 1;
    engine::FindObjectOfType<game::TDMPlayersHandlerScript>()->Reset_Teams();
    engine::SceneManager::LoadScene("MapTwo");
    for (int s = 0; s < 40; ++s) {
        w.Step(kFps);
        WebBenchHarden();
    }
    // One soldier more of the enemy's, so nine fight: the player, seven bots and it.
    engine::Transform* from = game::SpawnManager::instance->spawnPositionsEnemy.at(0).get();
    engine::Instantiate(scenes::SoldierTemplates(0).at(0), from->position(), from->rotation());
    w.Step(kFps);
    WebBenchHarden();
    game::GameManager::instance->timerIsRunning = false;
}

template <typename Read>
void WebBenchMeasure(benchmark::State& state, Read read) {
    engine::World w;
    WebBenchFight(w);
    web::PageReader reader(web::LoadViewSettings());
    for (int f = 0; f < kFps; ++f) {  // warmed up: every object seen, the buffers grown
        w.Step();
        read(reader, w);
    }
    long allocs = 0;
    for (auto _ : state) {
        w.Step();  // untimed: only the read is on the clock
        const long before = benchalloc::Allocations();
        const auto start = std::chrono::steady_clock::now();
        read(reader, w);
        const auto end = std::chrono::steady_clock::now();
        allocs += benchalloc::Allocations() - before;
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.counters["allocs/call"] = benchmark::Counter(double(allocs) / double(state.iterations()));
    state.counters["soldiers"] = double(engine::FindObjectsOfType<game::tdmAI>().size() + 1);  // with the player
    state.counters["records"] = double(reader.FillView(w));
    game::ResetProcessState();
}

void BM_FrameViewFill(benchmark::State& state) {
    WebBenchMeasure(state, [](web::PageReader& r, engine::World& w) { benchmark::DoNotOptimize(r.FillView(w)); });
}
BENCHMARK(BM_FrameViewFill)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_CameraFill(benchmark::State& state) {
    WebBenchMeasure(state, [](web::PageReader& r, engine::World& w) { benchmark::DoNotOptimize(r.Camera(w)); });
}
BENCHMARK(BM_CameraFill)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_SoundsDrain(benchmark::State& state) {
    WebBenchMeasure(state, [](web::PageReader& r, engine::World& w) { benchmark::DoNotOptimize(r.Sounds(w).size()); });
}
BENCHMARK(BM_SoundsDrain)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_StateJson(benchmark::State& state) {
    WebBenchMeasure(state, [](web::PageReader& r, engine::World& w) { benchmark::DoNotOptimize(r.State(w).size()); });
}
BENCHMARK(BM_StateJson)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
