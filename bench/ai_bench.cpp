// The soldiers' cost in a shipped map: one frame step while seven soldiers
// (four enemies, three friends) hunt and fire at each other across the team
// deathmatch map. Heap allocations are counted with a replaced global
// operator new and shown per step.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "AllocationCounter.h"
#include "engine/Engine.h"
#include "native/FileDataSource.h"
#include "packages/ai/AIAttack.h"
#include "packages/ai/AIGun.h"
#include "packages/ai/AISettings.h"
#include "packages/ai/AgentHealth.h"
#include "packages/ai/AgentHitBox.h"
#include "packages/ai/Combatant.h"
#include "packages/ai/SoldierAI.h"
#include "scenes/MapData.h"

using namespace engine;

namespace {

struct Fight {
    World w;
    std::vector<ai::AIGun*> guns;
    std::vector<ai::AgentHealth*> bodies;

    explicit Fight(int soldiers = 7) {
        w.SetData(std::make_unique<native::FileDataSource>(FPS_BENCH_DATA_DIR));
        scenes::MapData map = scenes::LoadMapData("MapTwo");
        ai::AISettings settings = ai::LoadAISettings();
        w.BeginBuild();
        for (const auto& b : map.staticBoxes) {
            auto* g = GameObject::Create(b.name);
            g->transform()->setPosition(b.center);
            g->AddComponent<BoxCollider>()->size = b.size;
        }
        auto* nav = GameObject::Create("Navigation")->AddComponent<NavMeshSurface>();
        w.EndBuild();
        nav->BuildNavMesh();
        for (int i = 0; i < soldiers; ++i) {
            bool enemy = i < 4;
            const auto& points = enemy ? map.spawnPositionsEnemy : map.spawnPositionsFriend;
            Vector3 at = points[size_t(i) % points.size()].position + Vector3{float(i) * 0.8f, 0, 0};
            Soldier(at, enemy ? 1 : 0, settings);
        }
        // Into the fight: everyone has looked, found someone and walked a while.
        w.Step(600);
    }

    void Soldier(Vector3 at, int team, const ai::AISettings& settings) {
        w.BeginBuild();
        auto* root = GameObject::Create(team ? "EnemyBot" : "FriendlyBot");
        root->transform()->setPosition(at);
        root->AddComponent<NavMeshAgent>();
        root->AddComponent<ai::Combatant>()->team = team;
        auto* health = root->AddComponent<ai::AgentHealth>();
        // Nobody dies: the step measured is the steady fight.
        health->hooks.maxHealth.Wire([] { return 1e6f; });
        auto* attack = root->AddComponent<ai::AIAttack>();
        auto* mind = root->AddComponent<ai::SoldierAI>();
        settings.Apply(*mind, *attack, 10);
        struct Zone {
            const char* name;
            ai::HitZone zone;
            float y, radius, height;
        };
        for (Zone z : {Zone{"Head", ai::HitZone::Head, 1.65f, 0.15f, 0},
                       Zone{"Body", ai::HitZone::Body, 1.15f, 0.3f, 0.7f},
                       Zone{"Legs", ai::HitZone::Limb, 0.45f, 0.25f, 0.9f}}) {
            auto* g = GameObject::Create(z.name, root);
            g->transform()->localPosition = {0, z.y, 0};
            if (z.height > 0) {
                auto* c = g->AddComponent<CapsuleCollider>();
                c->radius = z.radius;
                c->height = z.height;
            } else {
                g->AddComponent<SphereCollider>()->radius = z.radius;
            }
            auto* hb = g->AddComponent<ai::AgentHitBox>();
            hb->zone = z.zone;
            hb->multiplier = settings.Multiplier(z.zone);
        }
        auto* gun = GameObject::Create("Gun", root)->AddComponent<ai::AIGun>();
        gun->transform()->localPosition = {0.2f, 1.4f, 0.3f};
        w.EndBuild();
        guns.push_back(gun);
        bodies.push_back(health);
    }
};

void BM_FrameStep_SevenSoldiersFighting(benchmark::State& state) {
    Fight f;
    int shotsBefore = 0;
    for (auto* g : f.guns) shotsBefore += g->shotsFired;
    float healthBefore = 0;
    for (auto* b : f.bodies) healthBefore += b->health;
    long before = benchalloc::Allocations();
    for (auto _ : state) f.w.Step();
    state.counters["allocs/step"] = benchmark::Counter(double(benchalloc::Allocations() - before) / double(state.iterations()));
    int shots = -shotsBefore;
    for (auto* g : f.guns) shots += g->shotsFired;
    float health = 0;
    for (auto* b : f.bodies) health += b->health;
    // That they really fight: shots per step and damage dealt per step.
    state.counters["shots/step"] = benchmark::Counter(double(shots) / double(state.iterations()));
    state.counters["damage/step"] = benchmark::Counter(double(healthBefore - health) / double(state.iterations()));
}
BENCHMARK(BM_FrameStep_SevenSoldiersFighting);

// The same map with nobody in it: what the engine's step costs on its own, to
// set the soldiers' share against.
void BM_FrameStep_TheMapAlone(benchmark::State& state) {
    Fight f(0);
    long before = benchalloc::Allocations();
    for (auto _ : state) f.w.Step();
    state.counters["allocs/step"] = benchmark::Counter(double(benchalloc::Allocations() - before) / double(state.iterations()));
}
BENCHMARK(BM_FrameStep_TheMapAlone);

}  // namespace

BENCHMARK_MAIN();
