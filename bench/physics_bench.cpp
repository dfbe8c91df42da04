// Costs of the physical world in a shipped map: ray casts, overlaps, the
// physics step, paths and building the navigation. Heap allocations are
// counted with a replaced global operator new and shown per iteration.
#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <new>

#include "AllocationCounter.h"
#include "engine/Engine.h"
#include "engine/PhysicsWorld.h"
#include "native/FileDataSource.h"
#include "scenes/MapData.h"

using namespace engine;

namespace {

// Call it after the loop, with a count taken just before the loop, so that setup stays out of the
// figure. The result is a mean and may be a fraction: 50 allocations over 200 iterations show as
// 0.25.
void CountAllocations(benchmark::State& state, long before) {
    state.counters["allocs/iter"] =
        benchmark::Counter(double(benchalloc::Allocations() - before) / double(state.iterations()));
}

scenes::MapData Load(const std::string& scene) {
    // This world lives only to give the loader its data source; the map is returned by value and
    // outlives it.
    World w;
    w.SetData(std::make_unique<native::FileDataSource>(FPS_BENCH_DATA_DIR));
    return scenes::LoadMapData(scene);
}

// The map's boxes and 20 soldiers standing at its spawn points.
struct MapWorld {
    // Must stay declared before map: members are built in this order, so this world exists before
    // Load makes and drops its own, and the objects below are created after both.
    World w;
    scenes::MapData map;
    std::vector<Vector3> soldiers;

    explicit MapWorld(const std::string& scene) : map(Load(scene)) {
        for (const auto& b : map.staticBoxes) {
            auto* g = GameObject::Create(b.name);
            g->transform()->setPosition(b.center);
            g->AddComponent<BoxCollider>()->size = b.size;
        }
        // A copy, because the other spawn lists are appended to it while map has to stay as loaded
        // for the benchmarks that read it.
        std::vector<scenes::PointData> points = map.EnemySpawnPont;
        for (const auto& p : map.TDM_PlayerSpawnPoints.spawnPoints) points.push_back(p);
        for (const auto& p : map.spawnPositionsEnemy) points.push_back(p);
        for (const auto& p : map.spawnPositionsFriend) points.push_back(p);
        for (const auto& p : map.PlayerSpawnPoint) points.push_back(p);
        // Goes round the points until 20 soldiers stand, moving each further round 1.5 along x so
        // that no two share a place on one point. With 8 points, soldier 19 takes point 3 (19 % 8)
        // shifted by 3.0 (19 / 8 = 2 rounds). There must be at least one point, or the remainder
        // divides by zero.
        for (size_t i = 0; soldiers.size() < 20; ++i) {
            Vector3 at = points[i % points.size()].position + Vector3{float(i / points.size()) * 1.5f, 0, 0};
            auto* g = GameObject::Create("Soldier");
            g->setLayer(9);
            g->transform()->setPosition(at);
            auto* c = g->AddComponent<CapsuleCollider>();
            // Half the height of 1.8, so the capsule stands on the spawn point instead of being
            // centred on it.
            c->center = {0, 0.9f, 0};
            c->radius = 0.35f;
            c->height = 1.8f;
            soldiers.push_back(at);
        }
        w.Step();
    }
};

// Rays from each soldier's eyes, level, every 30 degrees round: what sight and shots cast.
std::vector<std::pair<Vector3, Vector3>> Rays(const MapWorld& m) {
    std::vector<std::pair<Vector3, Vector3>> rays;
    // Twelve directions for each of 20 soldiers make 240 rays. The extra 7 degrees turn them to 7,
    // 37, 67 and on to 337, so none runs exactly along the x or z axis.
    for (Vector3 s : m.soldiers)
        for (int yaw = 0; yaw < 360; yaw += 30)
            rays.push_back({s + Vector3{0, 1.6f, 0}, Quaternion::Euler(0, float(yaw) + 7, 0) * Vector3::forward()});
    return rays;
}

void BM_Raycast_LargestMapWith20Soldiers(benchmark::State& state) {
    MapWorld m("MapThree");
    auto rays = Rays(m);
    size_t i = 0;
    RaycastHit hit;
    long before = benchalloc::Allocations();
    for (auto _ : state) {
        // Takes the rays in turn and starts over after the last, so the time is a mean over near
        // and far hits and misses, not the cost of one lucky ray.
        const auto& r = rays[i++ % rays.size()];
        benchmark::DoNotOptimize(Physics::Raycast(r.first, r.second, hit, 200));
    }
    CountAllocations(state, before);
}
BENCHMARK(BM_Raycast_LargestMapWith20Soldiers);

void BM_Raycast_SoldierSightAcrossTheMap(benchmark::State& state) {
    // From every soldier to every other: long rays, many blocked by buildings.
    MapWorld m("MapThree");
    size_t a = 0, b = 1;
    RaycastHit hit;
    long before = benchalloc::Allocations();
    for (auto _ : state) {
        Vector3 from = m.soldiers[a] + Vector3{0, 1.6f, 0}, to = m.soldiers[b] + Vector3{0, 1.6f, 0};
        // The reach is the distance between the two pairs of eyes, so it changes with the pair,
        // unlike the fixed 200 of the benchmark above.
        benchmark::DoNotOptimize(Physics::Raycast(from, to - from, hit, Vector3::Distance(from, to)));
        if (++b == m.soldiers.size()) b = 0, a = (a + 1) % m.soldiers.size();
        if (a == b) b = (b + 1) % m.soldiers.size();
    }
    CountAllocations(state, before);
}
BENCHMARK(BM_Raycast_SoldierSightAcrossTheMap);

void BM_OverlapSphere_IntoABuffer(benchmark::State& state) {
    MapWorld m("MapThree");
    // Made once outside the loop and overwritten by each query, so the caller's side adds no
    // allocation to the count.
    std::array<Collider*, 32> buf{};
    size_t i = 0;
    long before = benchalloc::Allocations();
    for (auto _ : state) {
        Vector3 at = m.soldiers[i++ % m.soldiers.size()] + Vector3{0, 1, 0};
        benchmark::DoNotOptimize(Physics::OverlapSphereNonAlloc(at, 5, buf));
    }
    CountAllocations(state, before);
}
BENCHMARK(BM_OverlapSphere_IntoABuffer);

// Handles all three trigger events with next to no work, so the step measured includes delivering
// them to a component but hardly any cost of the handler.
class Zone : public Component {
public:
    long seen = 0;
    void OnTriggerEnter(Collider*) override { ++seen; }
    void OnTriggerStay(Collider*) override { ++seen; }
    void OnTriggerExit(Collider*) override { ++seen; }
};

void BM_PhysicsStep_20MovingBodies30Triggers(benchmark::State& state) {
    MapWorld m("MapThree");
    // A fixed seed gives the balls the same directions in every run, which keeps results
    // comparable.
    RandomGenerator rng(7);
    // Balls skating over the floor and bouncing off the walls without losing speed,
    // so they never come to rest, through zones at the points of the map.
    for (int i = 0; i < 20; ++i) {
        auto* g = GameObject::Create("Ball");
        // Starts the ball clear of the soldier at the same point: the offset is about 1.13 across
        // the floor, while the two radii add up to 0.6.
        g->transform()->setPosition(m.soldiers[size_t(i)] + Vector3{0.8f, 0.3f, 0.8f});
        g->AddComponent<SphereCollider>()->radius = 0.25f;
        auto* rb = g->AddComponent<Rigidbody>();
        rb->useGravity = false;
        rb->bounciness = 1;
        rb->friction = 0;
        float a = rng.Range(0.0f, 360.0f);
        // At speed 6 a ball moves 0.1 in a step of 1/60 s, less than its radius of 0.25.
        rb->setVelocity(Quaternion::Euler(0, a, 0) * Vector3{0, 0, 6});
    }
    std::vector<Vector3> zones;
    for (const auto& p : m.map.EnemySpawnPont) zones.push_back(p.position);
    for (const auto& p : m.map.BombArray1) zones.push_back(p.position);
    for (const auto& p : m.map.BombArray2) zones.push_back(p.position);
    for (const auto& p : m.map.SpawnCoinsPickup) zones.push_back(p.position);
    for (const auto& p : m.map.ExplosiveBarrels) zones.push_back(p.position);
    for (const auto& p : m.map.CompanionSpawnPoint) zones.push_back(p.position);
    // Places 30 zones whatever the number of points, each further round shifted by 3 along z. With
    // 12 points, zone 25 sits at point 1 shifted by 6. An empty list would divide by zero here
    // too.
    for (size_t i = 0; i < 30; ++i) {
        auto* g = GameObject::Create("Zone");
        g->transform()->setPosition(zones[i % zones.size()] + Vector3{0, 1, float(i / zones.size()) * 3});
        auto* c = g->AddComponent<SphereCollider>();
        c->radius = 3;
        c->isTrigger = true;
        g->AddComponent<Zone>();
    }
    m.w.Step(600);  // past every first contact and every growth of storage
    long before = benchalloc::Allocations();
    // Steps the physics alone, where the warm-up stepped the whole world, so component updates are
    // not in the time.
    for (auto _ : state) m.w.physics().Step(1.0f / 60);
    CountAllocations(state, before);
}
BENCHMARK(BM_PhysicsStep_20MovingBodies30Triggers);

void BM_Path_AcrossTheLargestMap(benchmark::State& state) {
    auto map = Load("MapThree");
    std::vector<Bounds> boxes;
    // The map stores centre and size, the builder wants the two corners: centre 10 and size 4 on
    // an axis become 8 and 12.
    for (const auto& b : map.staticBoxes) boxes.push_back({b.center - b.size * 0.5f, b.center + b.size * 0.5f});
    auto nav = NavMeshData::Build(boxes, {});
    // The two walking points furthest apart.
    std::vector<Vector3> pts;
    for (const auto& p : map.EnemySpawnPont) pts.push_back(p.position);
    for (const auto& p : map.PlayerSpawnPoint) pts.push_back(p.position);
    for (const auto& p : map.spawnPositionsEnemy) pts.push_back(p.position);
    for (const auto& p : map.spawnPositionsFriend) pts.push_back(p.position);
    Vector3 a, b;
    // Below any distance, so even the first point paired with itself (distance 0) sets a and b.
    // Later pairs must be strictly further apart, so the first of equal pairs stays.
    float far = -1;
    for (Vector3 p : pts)
        for (Vector3 q : pts)
            if (Vector3::Distance(p, q) > far) far = Vector3::Distance(p, q), a = p, b = q;
    // Kept outside the loop so that one object serves every query, and so that the corners of the
    // last path can be reported.
    NavMeshPath path;
    for (auto _ : state) {
        benchmark::DoNotOptimize(nav->CalculatePath(a, b, path));
    }
    state.counters["corners"] = double(path.corners.size());
    state.counters["rects"] = double(nav->rects.size());
    // The straight line between the two ends, not the length of the path walked.
    state.counters["metres"] = far;
}
BENCHMARK(BM_Path_AcrossTheLargestMap);

void BM_BuildNavMesh(benchmark::State& state, const char* scene) {
    // Loaded before the loop, so reading the map and converting its boxes are not part of the
    // build time.
    auto map = Load(scene);
    std::vector<Bounds> boxes;
    for (const auto& b : map.staticBoxes) boxes.push_back({b.center - b.size * 0.5f, b.center + b.size * 0.5f});
    for (auto _ : state) benchmark::DoNotOptimize(NavMeshData::Build(boxes, {}));
    state.SetLabel(scene);
}
// The second argument only names the case in the report; the string after it is the scene that
// gets loaded.
BENCHMARK_CAPTURE(BM_BuildNavMesh, MapOne, "MapOne")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BuildNavMesh, MapTwo, "MapTwo")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BuildNavMesh, MapThree, "MapThree")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BuildNavMesh, MapFour, "MapFour")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
