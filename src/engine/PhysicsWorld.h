#pragma once
// The physical world of one engine World: every registered collider and body,
// a broad phase, the queries, and the physics step (bodies, then contacts).
//
// Broad phase: a uniform grid of 4 m columns over the ground plane, hashed into
// a fixed table so no bounds are needed. A collider goes into every column its
// bounds cover; one larger than 8 columns a side (the ground, perimeter walls)
// goes into a short list that every query tests first, which also gives a ray
// an early cut-off. A query walks only the columns it crosses, so its cost
// follows what is near it. At each physics step the shapes are refreshed and
// only colliders that changed columns move in the grid, in storage that is
// kept, so a step in steady state does not allocate.
#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/Collider.h"
#include "engine/Object.h"
#include "engine/Physics.h"
#include "engine/Shapes.h"

namespace engine {

class World;
class Collider;
class Rigidbody;

class PhysicsWorld {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Vector3 gravity{0, -9.81f, 0};

    // ---- registration (colliders and bodies do this themselves when enabled / disabled)
    void Add(Collider* c);
    // Drops the collider and every contact it was part of, without exit events.
    void Remove(Collider* c);
    void AddBody(Rigidbody* b);
    void RemoveBody(Rigidbody* b);
    const std::vector<Collider*>& colliders() const { return colliders_; }

    // ---- the step: bodies move and settle, then triggers and collisions are told.
    void Step(float dt);
    void SyncTransforms();

    // ---- queries (direction need not be normalised)
    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, int mask, QueryTriggerInteraction q,
                 RaycastHit& hit);
    int RaycastNonAlloc(Vector3 origin, Vector3 direction, float maxDistance, int mask, QueryTriggerInteraction q,
                        std::span<RaycastHit> out);
    bool SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance, int mask,
                    QueryTriggerInteraction q, RaycastHit& hit);
    int OverlapSphere(Vector3 center, float radius, int mask, QueryTriggerInteraction q, std::span<Collider*> out,
                      int* total = nullptr);
    // Calls fn(Collider*) once for every registered collider whose bounds meet `box`.
    template <typename F> void ForEachNear(const Bounds& box, F&& fn);

    // ---- layer names
    int NameToLayer(const std::string& name);
    std::string LayerToName(int layer);
    // ---- which layers meet: colliders of two layers that ignore each other
    // touch and trigger nothing between them; queries still find both.
    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool GetIgnoreLayerCollision(int a, int b) const;

private:
    struct Pair {
        uint32_t a, b;  // collider ids, a < b
        Collider* ca;
        Collider* cb;
        bool operator<(const Pair& o) const { return a != o.a ? a < o.a : b < o.b; }
        bool operator==(const Pair& o) const { return a == o.a && b == o.b; }
    };
    struct Contact {
        Pair pair;
        Vector3 point;     // on the surface that was met
        Vector3 normal;    // pointing towards the pair's first collider
        Vector3 velocity;  // of the first against the second, as they met
    };
    enum class EventKind : uint8_t { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter };
    struct Event {
        EventKind kind;
        Ref<Collider> a, b;
        Vector3 point, normal, velocity;
    };

    void SyncIfDirty();
    void Relink();
    // Where a collider stands in the grid: its columns, or the list of large ones.
    struct Span {
        int x0 = 0, x1 = -1, z0 = 0, z1 = -1;
        bool large = false;
        bool operator==(const Span&) const = default;
    };
    Span SpanOf(const Bounds& b) const;
    void Place(int slot, const Span& span);
    void Unplace(int slot, const Span& span);
    // Moves only the colliders whose columns changed; the whole grid after
    // colliders came or went (their slots moved).
    void RebuildGrid();
    uint32_t BucketOf(int ix, int iz) const;
    // The grid column of a coordinate, clamped far out (and for a coordinate
    // that is not a number), so no conversion overflows.
    static int Column(float v) {
        float c = std::floor(v / kCell);
        if (!(c > -1e7f)) return -10000000;
        return c > 1e7f ? 10000000 : int(c);
    }
    template <typename F> void WalkRay(Vector3 o, Vector3 d, float maxDistance, F&& visit);
    void StepBody(size_t index, float dt);
    void FindTriggerPairs();
    void Dispatch();
    void Deliver(Collider* receiver, Collider* other, const Event& e, bool flip);
    Pair MakePair(Collider* x, Collider* y) const;

    World& world_;
    std::vector<Collider*> colliders_;     // by slot
    std::vector<uint32_t> layerBits_;      // by slot
    // By layer: the layers its colliders meet (a set bit meets), the same both ways.
    std::array<uint32_t, 32> meets_ = [] {
        std::array<uint32_t, 32> all{};
        all.fill(~0u);
        return all;
    }();
    // The layers the collider in `slot` meets.
    uint32_t MeetsOf(int slot) const;
    size_t unlayered_ = 0;                 // colliders whose layer is out of range (meet everything)
    std::vector<uint32_t> stamps_;         // by slot: last query that met it
    uint32_t stamp_ = 0;
    std::vector<Rigidbody*> bodies_;
    std::vector<Collider*> bodyColliders_;  // by body: the shape it moves with
    uint32_t nextId_ = 1;
    bool dirty_ = true;
    bool relink_ = true;

    static constexpr float kCell = 4.0f;
    static constexpr int kLargeCells = 8;
    static constexpr uint32_t kBuckets = 2048;
    std::vector<std::vector<int>> buckets_;
    std::vector<uint32_t> touched_;      // buckets that held something since the last whole rebuild
    std::vector<uint8_t> touchedFlag_;   // by bucket
    std::vector<int> large_;
    std::vector<Span> spans_;            // by slot
    bool regrid_ = true;
    Bounds extent_{};  // of everything registered
    Bounds staticExtent_{};     // of the static shapes, summed when colliders come or go
    std::vector<int> moving_;   // slots of the others, whose bounds are added at every sync
    std::vector<int> near_;  // scratch for queries that collect before testing

    std::vector<Pair> triggerPairs_, triggerPrev_;
    std::vector<Contact> contacts_;
    std::vector<Pair> collisionPrev_, collisionNow_;
    std::vector<Event> events_;
    bool stepping_ = false;

    bool layersLoaded_ = false;
    std::array<std::string, 32> layerNames_;
};

template <typename F>
void PhysicsWorld::ForEachNear(const Bounds& box, F&& fn) {
    SyncIfDirty();
    ++stamp_;
    for (int s : large_) {
        if (stamps_[s] == stamp_) continue;
        stamps_[s] = stamp_;
        if (colliders_[s]->bounds().Intersects(box)) fn(colliders_[s]);
    }
    int x0 = Column(box.min.x), x1 = Column(box.max.x);
    int z0 = Column(box.min.z), z1 = Column(box.max.z);
    if (x1 - x0 > 64 || z1 - z0 > 64) {
        // A query over a huge area is cheaper as one pass over everything.
        for (size_t s = 0; s < colliders_.size(); ++s)
            if (stamps_[s] != stamp_ && colliders_[s]->bounds().Intersects(box)) {
                stamps_[s] = stamp_;
                fn(colliders_[s]);
            }
        return;
    }
    for (int iz = z0; iz <= z1; ++iz)
        for (int ix = x0; ix <= x1; ++ix)
            for (int s : buckets_[BucketOf(ix, iz)]) {
                if (stamps_[s] == stamp_) continue;
                stamps_[s] = stamp_;
                if (colliders_[s]->bounds().Intersects(box)) fn(colliders_[s]);
            }
}

}  // namespace engine
