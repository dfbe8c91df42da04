// Frame-step costs of the engine, and what the game's own patterns allocate in
// steady play: every case reports `allocs` (heap allocations per iteration,
// counted by AllocationCounter.h) after a warm-up.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>
#include <string>

#include "AllocationCounter.h"
#include "engine/Engine.h"

using namespace engine;

namespace {

// Runs the loop and reports the allocations per iteration made inside it.
template <typename F>
void Measure(benchmark::State& state, F&& step) {
    for (int i = 0; i < 200; ++i) step();  // warm-up: pools and histories fill
    long before = benchalloc::Allocations();
    for (auto _ : state) step();
    state.counters["allocs"] = double(benchalloc::Allocations() - before) / double(state.iterations());
}

class Empty : public Component {
public:
    void Update() override {}
};

class Waiter : public Component {
public:
    Routine Wait() {
        for (;;) co_await WaitForSeconds(1e9);
    }
};

// The scene the measurements run in: 1,000 updated components, 1,000 waiting
// routines and 150 pending timed calls.
struct BusyScene {
    World w;
    std::vector<Waiter*> waiters;
    BusyScene() {
        for (int i = 0; i < 1000; ++i) {
            auto* g = GameObject::Create("W");
            g->AddComponent<Empty>();
            auto* c = g->AddComponent<Waiter>();
            c->StartCoroutine(c->Wait());
            if (i < 150) c->Invoke("later", 1e9, [] {});
            waiters.push_back(c);
        }
        w.Step();  // starts done
    }
};

void BM_FrameStep_1000EmptyUpdates(benchmark::State& state) {
    World w;
    for (int i = 0; i < 1000; ++i) GameObject::Create("E")->AddComponent<Empty>();
    Measure(state, [&] { w.Step(); });
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_FrameStep_1000EmptyUpdates);

void BM_FrameStep_Busy(benchmark::State& state) {
    BusyScene s;
    Measure(state, [&] { s.w.Step(); });
}
BENCHMARK(BM_FrameStep_Busy);

// A notice shown for a while: hide it later, and a new notice restarts the wait.
void BM_Frame_NoticePattern(benchmark::State& state) {
    BusyScene s;
    Waiter* c = s.waiters[500];
    Ref<GameObject> notice = GameObject::Create("NoticePanel");
    const std::string name = "HideNoticePanelLate";  // 19 characters: longer than a short string
    Measure(state, [&] {
        c->CancelInvoke(name);
        c->Invoke(name, 2.0, [notice] { notice->SetActive(false); });
        s.w.Step();
    });
}
BENCHMARK(BM_Frame_NoticePattern);

void BM_Frame_EventDispatch10Listeners(benchmark::State& state) {
    BusyScene s;
    Event<int> e;
    int heard = 0;
    for (int i = 0; i < 10; ++i)
        e.AddListener({s.waiters[size_t(i)], "OnRewardedVideoCompletedListener" + std::to_string(i)},
                      [&heard](int v) { heard += v; });
    Measure(state, [&] {
        e.Invoke(1);
        s.w.Step();
    });
    benchmark::DoNotOptimize(heard);
}
BENCHMARK(BM_Frame_EventDispatch10Listeners);

class Starter : public Component {
public:
    int done = 0;
    Routine Flash(int frames) {
        for (int i = 0; i < frames; ++i) co_await NextFrame();
        ++done;
    }
};

void BM_Frame_StartCoroutine(benchmark::State& state) {
    BusyScene s;
    auto* c = GameObject::Create("Starter")->AddComponent<Starter>();
    Coroutine last;
    Measure(state, [&] {
        last = c->StartCoroutine(c->Flash(2));
        s.w.Step();
    });
}
BENCHMARK(BM_Frame_StartCoroutine);

void BM_Frame_PlayOneShot(benchmark::State& state) {
    BusyScene s;
    auto* src = GameObject::Create("Gun")->AddComponent<AudioSource>();
    AudioClip shot{"assault_rifle_shot_01", 0.2f};
    Measure(state, [&] {
        src->PlayOneShot(shot);
        s.w.Step();
    });
    state.counters["kept"] = double(src->history().size());
}
BENCHMARK(BM_Frame_PlayOneShot);

void BM_Frame_AnimatorTrigger(benchmark::State& state) {
    BusyScene s;
    auto* a = GameObject::Create("Soldier")->AddComponent<Animator>();
    const std::string fire = "FireFromTheHipTrigger";
    Measure(state, [&] {
        a->SetTrigger(fire);
        s.w.Step();
    });
    state.counters["kept"] = double(a->triggerHistory().size());
}
BENCHMARK(BM_Frame_AnimatorTrigger);

// A short log line (the text fits a short string, so only the log itself could allocate).
void BM_Frame_LogLine(benchmark::State& state) {
    BusyScene s;
    Measure(state, [&] {
        Debug::Log("Player shot");
        s.w.Step();
    });
    state.counters["kept"] = double(s.w.log().lines().size());
}
BENCHMARK(BM_Frame_LogLine);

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

// One build of a scene of n objects, rows of four below one root (a list in a
// menu, the props of a map): the cost per object stays flat as n grows.
void BM_BuildScene(benchmark::State& state) {
    const int n = int(state.range(0));
    for (auto _ : state) {
        World w;
        Build([n] {
            auto* root = GameObject::Create("Level");
            for (int i = 1; i + 4 <= n; i += 4) {
                auto* row = GameObject::Create("Row", root);
                for (int k = 0; k < 3; ++k) GameObject::Create("Cell", row)->AddComponent<Empty>();
            }
            return root;
        });
        benchmark::DoNotOptimize(w.objects().size());
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_BuildScene)->RangeMultiplier(4)->Range(256, 16384)->Complexity();

}  // namespace

BENCHMARK_MAIN();
