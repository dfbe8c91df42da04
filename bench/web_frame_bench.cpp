// The page's frame in a running deathmatch (the player and every bot of both
// teams in the field): one fps_advance's worth of work for one owed tick, the
// autopilot at the touch controls deciding before the world's step, as the
// page runs it with ?autopilot=1. The game is started through the menu's own
// buttons on a record in memory; the fighters are made too tough to fall, so
// the fight measured stays a fight from the first iteration to the last.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "engine/Engine.h"
#include "game/tdm/tdmAI.h"
#include "packages/ai/AgentHealth.h"
#include "packages/player/PlayerController.h"
#include "sim/Tap.h"
#include "web/core/WebGame.h"

namespace {

void WebFrameHarden() {
    for (player::PlayerController* pc : engine::FindObjectsOfType<player::PlayerController>())
        pc->maxHitPoints = pc->hitPoints = 1e9f;
    for (game::tdmAI* glue : engine::FindObjectsOfType<game::tdmAI>())
        if (auto* health = glue->gameObject()->GetComponent<ai::AgentHealth>()) health->maxHealth = health->health = 1e9f;
}

void BM_PageFrameInADeathmatch(benchmark::State& state) {
    engine::MemoryDataSource data;
    std::string error;
    if (!web::ReadDataTree(FPS_BENCH_DATA_DIR, data, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    web::WebGame game(std::make_unique<web::MemoryStorage>(), std::move(data));
    if (game.Boot(1, {2026, 12, 24}, error) != web::WebGame::kBooted) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::World& w = game.world();
    for (const char* path : {"Canvas/BtnStart", "Canvas/BtnStart", "Canvas/MapPanel/Modes/TDM", "Canvas/MapPanel/Maps/0",
                             "Canvas/BtnStart", "Canvas/BtnStart"}) {
        fps::app::WaitUntilPressable(w, path, [](int64_t waited) { return waited < 600; });
        if (fps::app::Press(path) != fps::app::TapRefusal::None) {
            state.SkipWithError(("cannot press " + std::string(path)).c_str());
            return;
        }
    }
    for (int i = 0; i < 600; ++i) w.Step();  // ten seconds: the teams are in the field
    if (!game.SetAutopilot(true, "normal", error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    double now = 0;
    auto wall = [] {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
    };
    game.Advance(now, wall);
    long ticks = 0;
    for (auto _ : state) {
        if (ticks++ % 60 == 0) WebFrameHarden();  // soldiers that spawned since are made tough too
        now += web::FramePacer::kTickMs;
        benchmark::DoNotOptimize(game.Advance(now, wall));
    }
    int enemies = 0, friends = 0;
    for (game::tdmAI* glue : engine::FindObjectsOfType<game::tdmAI>()) {
        enemies += glue->gameObject()->CompareTag("Enemy");
        friends += glue->gameObject()->CompareTag("Friend");
    }
    state.counters["enemies"] = enemies;
    state.counters["friends"] = friends;  // beside the player
}
BENCHMARK(BM_PageFrameInADeathmatch)->Unit(benchmark::kMicrosecond)->Iterations(3600);

}  // namespace

BENCHMARK_MAIN();
