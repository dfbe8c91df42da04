// What the aim costs a frame: the camera look and the aim-assist ray of the
// player, on their own in a world with a lock zone ahead, while the look area
// is dragged, and while the camera follows a lock. Heap allocations per frame
// step are counted with a replaced global operator new.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "engine/Engine.h"
#include "engine/PlayerPrefs.h"
#include "engine/SphereCollider.h"
#include "game/controls/RayForAiming.h"
#include "game/controls/SmoothMouseLook.h"
#include "game/state/PlaySelection.h"
#include "game/state/SavedData.h"
#include "packages/player/PlayerController.h"
#include "packages/touch/TouchInput.h"

namespace {

struct AimWorld {
    engine::World w;
    touch::TouchInput* controls = nullptr;
    game::SmoothMouseLook* look = nullptr;

    AimWorld() {
        game::ResetProcessState();
        controls = engine::GameObject::Create("TouchControls")->AddComponent<touch::TouchInput>();
        engine::GameObject* body = engine::GameObject::Create("Player");
        auto* pc = body->AddComponent<player::PlayerController>();
        engine::GameObject* cam = engine::GameObject::Create("MainCamera", body);
        cam->transform()->localPosition = {0, 1.6f, 0};
        look = cam->AddComponent<game::SmoothMouseLook>();
        pc->view = cam->transform();
        engine::GameObject* side = engine::GameObject::Create("RightSidePoint", cam);
        pc->RightSidePoint = side->transform();
        side->AddComponent<game::RayForAiming>()->controller = pc;
        engine::GameObject* zone = engine::GameObject::Create("LockZone");
        zone->setTag("lock");
        zone->transform()->setPosition({0, 1.6f, 10});
        auto* ball = zone->AddComponent<engine::SphereCollider>();
        ball->radius = 0.6f;
        ball->isTrigger = true;
        engine::PlayerPrefs::SetInt(game::SavedData::kAutoAimAssist, 1);
        w.Step(10);
    }
    ~AimWorld() { game::ResetProcessState(); }
};

void AimBenchRun(benchmark::State& state, AimWorld& aim) {
    const long before = benchalloc::Allocations();
    for (auto _ : state) aim.w.Step();
    state.counters["allocs/step"] =
        benchmark::Counter(double(benchalloc::Allocations() - before) / double(state.iterations()));
}

void BM_AimWhileDragging(benchmark::State& state) {
    AimWorld aim;
    aim.controls->SetAxis("Mouse X", 1e-6f);  // a drag that keeps the view where it is
    AimBenchRun(state, aim);
}
BENCHMARK(BM_AimWhileDragging);

void BM_AimFollowingALock(benchmark::State& state) {
    AimWorld aim;
    aim.controls->SetAxis("Mouse X", 1e-6f);
    aim.w.Step();
    aim.controls->SetAxis("Mouse X", 0);
    aim.w.Step(30);  // pulled, now following
    if (!aim.look->lookAt) state.SkipWithError("the look did not lock on");
    AimBenchRun(state, aim);
}
BENCHMARK(BM_AimFollowingALock);

}  // namespace

BENCHMARK_MAIN();
