// One frame step of a running fight: a campaign mission with six soldiers on
// the player, and a team deathmatch with its seven bots and the player; each
// counter shows the fight still stands (soldiers, and how many see a target). Heap
// allocations are counted with a replaced global operator new and shown per
// step. The bodies are made too tough to fall, so the fight measured is the
// same fight from the first iteration to the last.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "AllocationCounter.h"
#include "engine/Engine.h"
#include "game/mission/GameManager.h"
#include "game/state/PlaySelection.h"
#include "game/state/SavedData.h"
#include "game/tdm/TDMPlayersHandlerScript.h"
#include "game/tdm/tdmAI.h"
#include "native/FileDataSource.h"
#include "packages/ads/AdService.h"
#include "packages/ai/AgentHealth.h"
#include "packages/ai/SoldierAI.h"
#include "packages/player/PlayerController.h"
#include "scenes/Scenes.h"

namespace {

constexpr int kFps = 60;

void Prepare(engine::World& w) {
    game::ResetProcessState();
    ads::AdService::Reset();
    w.SetData(std::make_unique<native::FileDataSource>(FPS_BENCH_DATA_DIR));
    scenes::RegisterMainMenuScene();
    scenes::RegisterMapScenes();
    engine::PlayerPrefs::SetInt(game::SavedData::kIsTutorialDone, 1);
    engine::PlayerPrefs::SetInt("FirstPlay", 1);
    engine::PlayerPrefs::SetInt("FirstTime", 1);
}

// Every soldier standing, and the player too (a death would end the mission
// and the fight measured): too tough to fall; how many soldiers see a target.
int Harden() {
    for (player::PlayerController* pc : engine::FindObjectsOfType<player::PlayerController>())
        pc->maxHitPoints = pc->hitPoints = 1e9f;
    int seeing = 0;
    for (game::tdmAI* glue : engine::FindObjectsOfType<game::tdmAI>()) {
        if (auto* health = glue->gameObject()->GetComponent<ai::AgentHealth>()) {
            health->maxHealth = 1e9f;
            health->health = 1e9f;
        }
        if (auto* mind = glue->gameObject()->GetComponent<ai::SoldierAI>(); mind && mind->seesTarget()) ++seeing;
    }
    return seeing;
}

void Measure(benchmark::State& state, engine::World& w) {
    // The measured steps run far past any match clock: stopped, so the clock
    // never ends the fight (an ended match stops time and hides the soldiers).
    game::GameManager::instance->timerIsRunning = false;
    const long before = benchalloc::Allocations();
    for (auto _ : state) w.Step();
    state.counters["allocs/step"] =
        benchmark::Counter(double(benchalloc::Allocations() - before) / double(state.iterations()));
    state.counters["soldiers"] = double(engine::FindObjectsOfType<game::tdmAI>().size());
    state.counters["seeing"] = double(Harden());
}

void BM_CampaignFightStep(benchmark::State& state) {
    engine::World w;
    Prepare(w);
    game::PlaySelection& sel = game::PlaySelection::Get();
    sel.currentGameMode = game::GameMode::LevelBased;
    sel.currentMap = 0;
    sel.currentLevel = 31;  // an opening wave of six
    engine::SceneManager::LoadScene("MapTwo");
    w.Step();
    game::GameManager::instance->DisableObjectiveWindow();
    // The wave arrives over 12 s; then the soldiers close in and open fire.
    for (int s = 0; s < 30; ++s) {
        w.Step(kFps);
        Harden();
    }
    Measure(state, w);
    game::ResetProcessState();
}
BENCHMARK(BM_CampaignFightStep)->Unit(benchmark::kMicrosecond);

void BM_DeathmatchFightStep(benchmark::State& state) {
    engine::World w;
    Prepare(w);
    engine::SceneManager::LoadScene("MainMenu");
    w.Step(2);
    game::PlaySelection& sel = game::PlaySelection::Get();
    sel.currentGameMode = game::GameMode::TDM;
    sel.currentMap = 2;
    sel.currentLevel = 1;
    engine::FindObjectOfType<game::TDMPlayersHandlerScript>()->Reset_Teams();
    engine::SceneManager::LoadScene("MapTwo");
    // The count-down, the bots' entry, and the two teams meeting.
    for (int s = 0; s < 40; ++s) {
        w.Step(kFps);
        Harden();
    }
    Measure(state, w);
    game::ResetProcessState();
}
BENCHMARK(BM_DeathmatchFightStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
