// Frame-step costs of the engine.
#include <benchmark/benchmark.h>

#include "engine/Engine.h"

using namespace engine;

namespace {

class Empty : public Component {
public:
    void Update() override {}
};

void BM_FrameStep_1000EmptyUpdates(benchmark::State& state) {
    World w;
    for (int i = 0; i < 1000; ++i) GameObject::Create("E")->AddComponent<Empty>();
    w.Step();  // starts done
    for (auto _ : state) w.Step();
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_FrameStep_1000EmptyUpdates);

class Waiter : public Component {
public:
    Routine Wait() {
        for (;;) co_await WaitForSeconds(1e9);
    }
};

void BM_FrameStep_1000RoutinesAnd1000TimedCalls(benchmark::State& state) {
    World w;
    for (int i = 0; i < 1000; ++i) {
        auto* c = GameObject::Create("W")->AddComponent<Waiter>();
        c->StartCoroutine(c->Wait());
        c->Invoke("later", 1e9, [] {});
    }
    w.Step();
    for (auto _ : state) w.Step();
}
BENCHMARK(BM_FrameStep_1000RoutinesAnd1000TimedCalls);

void BM_InstantiateTemplateOf50Objects(benchmark::State& state) {
    World w;
    Prefab p{"Fifty", [] {
                 auto* root = GameObject::Create("Root");
                 root->AddComponent<Empty>();
                 for (int i = 0; i < 49; ++i) GameObject::Create("Part", root)->AddComponent<Empty>();
                 return root;
             }};
    for (auto _ : state) {
        GameObject* g = Instantiate(p, {0, 0, 0}, Quaternion::identity());
        benchmark::DoNotOptimize(g);
        state.PauseTiming();
        Destroy(g);
        w.Step();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InstantiateTemplateOf50Objects);

}  // namespace

BENCHMARK_MAIN();
