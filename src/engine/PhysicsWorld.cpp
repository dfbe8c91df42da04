/*
 * Keeps one world's colliders and bodies, answers ray, sweep and overlap queries about them, and
 * moves the bodies in Step. Colliders are filed in vertical columns over x and z, hashed into
 * buckets, with very wide ones in a separate list. Adding or removing sets dirty_, relink_ and
 * regrid_, and SyncIfDirty uses these to bring body links, shapes, layer bits and the grid up to
 * date before rays, sphere casts and steps read them. Step moves the bodies, syncs again, compares
 * the touching pairs with the last step's and delivers events last, since handlers may change the
 * world. A slot indexes the parallel arrays and can change on removal, so lasting order and pair
 * identity rest on id_.
 */
#include "engine/PhysicsWorld.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/Collider.h"
#include "engine/Data.h"
#include "engine/DataFile.h"
#include "engine/GameObject.h"
#include "engine/Rigidbody.h"
#include "engine/World.h"

namespace engine {

namespace {

// Below this speed into a surface a body stops instead of bouncing, so a
// grenade's hops die out and it comes to rest.
constexpr float kBounceSpeed = 0.6f;
// Applied at the end of StepBody, and only to a body that touched a fairly level surface in that
// step, so a slow body at the top of a throw is not stopped in the air.
constexpr float kSleepSpeed = 0.05f;

// Colliders of one object or one body must not push or trigger each other. The null test matters:
// without it two colliders with no body at all would count as the same body.
bool SameBody(const Collider* x, const Collider* y) {
    return x->gameObject() == y->gameObject() ||
           (x->attachedRigidbody() && x->attachedRigidbody() == y->attachedRigidbody());
}

// A body that moves by itself (not kinematic) is not an obstacle for other bodies.
bool MovesByItself(const Collider* c) {
    const Rigidbody* b = c->attachedRigidbody();
    return b && !b->isKinematic;
}

}  // namespace

PhysicsWorld::PhysicsWorld(World& world) : world_(world), buckets_(kBuckets), touchedFlag_(kBuckets, 0) {
    // Room for a crowd in every column from the start: moving bodies keep
    // entering columns they never stood in, and the step must not allocate then.
    for (auto& b : buckets_) b.reserve(8);
    // touchedFlag_ lets each bucket enter this list once, so it cannot outgrow kBuckets.
    touched_.reserve(kBuckets);
    near_.reserve(64);
}
PhysicsWorld::~PhysicsWorld() = default;

// ---------------------------------------------------------------- registration

void PhysicsWorld::Add(Collider* c) {
    // A slot of 0 or more means registered, so adding twice does nothing. The slot is the index
    // into colliders_, layerBits_, stamps_ and spans_, which must grow and shrink together.
    if (c->slot_ >= 0) return;
    c->slot_ = int(colliders_.size());
    // Ids rise in registration order and stay with the collider while it is registered, whereas
    // its slot may change. Adding it again after a removal gives it a new id.
    c->id_ = nextId_++;
    c->body_ = nullptr;
    colliders_.push_back(c);
    layerBits_.push_back(0);
    stamps_.push_back(0);
    spans_.push_back({});
    c->SyncTransform();
    // The layer bit and span pushed above are placeholders. These flags make the next sync fill
    // them in, find the body and file the collider in the grid.
    dirty_ = relink_ = regrid_ = true;
}

// Removes in constant time from the arrays by moving the last collider into the gap: with five
// colliders, removing slot 2 puts slot 4's entry there and gives that collider slot 2. When c is
// itself the last, the copies are harmless self-assignments.
void PhysicsWorld::Remove(Collider* c) {
    if (c->slot_ < 0) return;
    int slot = c->slot_;
    Collider* last = colliders_.back();
    colliders_[slot] = last;
    last->slot_ = slot;
    layerBits_[slot] = layerBits_.back();
    stamps_[slot] = stamps_.back();
    spans_[slot] = spans_.back();
    colliders_.pop_back();
    layerBits_.pop_back();
    stamps_.pop_back();
    spans_.pop_back();
    // Buckets hold slot numbers, and one of those has just changed owner, so the grid has to be
    // filed again from nothing.
    regrid_ = true;
    // Must come after last->slot_ is written: if c was the last collider, that line has just given
    // it a valid slot again.
    c->slot_ = -1;
    c->body_ = nullptr;
    // Gone without a word: components see their own OnDisable / OnDestroy instead.
    uint32_t id = c->id_;
    auto involves = [id](const Pair& p) { return p.a == id || p.b == id; };
    // Pairs also carry collider pointers, so none may outlive the removal. Erasing keeps the order
    // of the rest, which the merges and the binary search in Step depend on.
    std::erase_if(triggerPrev_, involves);
    std::erase_if(triggerPairs_, involves);
    std::erase_if(collisionPrev_, involves);
    std::erase_if(collisionNow_, involves);
    for (Collider*& bc : bodyColliders_)
        if (bc == c) bc = nullptr;
    // Bodies that lost their moving collider get a new pick at the next sync; until then their
    // entry is null and not a stale pointer.
    dirty_ = relink_ = true;
}

void PhysicsWorld::AddBody(Rigidbody* b) {
    if (b->slot_ >= 0) return;
    b->slot_ = int(bodies_.size());
    bodies_.push_back(b);
    bodyColliders_.push_back(nullptr);
    relink_ = dirty_ = true;
}

void PhysicsWorld::RemoveBody(Rigidbody* b) {
    if (b->slot_ < 0) return;
    // Kept in order: bodies move in the order they were enabled.
    bodies_.erase(bodies_.begin() + b->slot_);
    bodyColliders_.erase(bodyColliders_.begin() + b->slot_);
    // Erasing shifted every later body down by one, so their slots are written again to keep
    // matching bodies_ and bodyColliders_.
    for (size_t i = size_t(b->slot_); i < bodies_.size(); ++i) bodies_[i]->slot_ = int(i);
    b->slot_ = -1;
    for (Collider* c : colliders_)
        if (c->body_ == b) c->body_ = nullptr;
    relink_ = dirty_ = true;
}

// Works out two links anew: each collider's body, and the collider each body moves with. It looks
// at every collider for every body, so it runs only when something was added or removed.
void PhysicsWorld::Relink() {
    relink_ = false;
    for (Collider* c : colliders_) {
        // Climbs from the collider's own object towards the root and stops at the first registered
        // body, so the nearest one wins. Bodies with no slot are passed over and the climb goes
        // on.
        c->body_ = nullptr;
        for (GameObject* g = c->gameObject(); g && !c->body_; g = g->parent())
            for (auto& comp : g->components())
                if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->slot_ >= 0) {
                    c->body_ = rb;
                    break;
                }
    }
    // A body moves with the first solid collider on its own object, else the
    // first one below it.
    for (size_t i = 0; i < bodies_.size(); ++i) {
        Collider* pick = nullptr;
        uint32_t best = UINT32_MAX;
        for (Collider* c : colliders_) {
            if (c->body_ != bodies_[i] || c->isTrigger) continue;
            // The top bit puts colliders on other objects behind those on the body's own. An own
            // collider with id 40 ranks 40, a child's with id 7 ranks 2^31 + 7, so the own one is
            // picked; within a group the lowest id wins.
            uint32_t rank = (c->gameObject() == bodies_[i]->gameObject() ? 0u : 1u << 31) | c->id_;
            if (rank < best) best = rank, pick = c;
        }
        bodyColliders_[i] = pick;
    }
}

// ---------------------------------------------------------------- broad phase

uint32_t PhysicsWorld::BucketOf(int ix, int iz) const {
    // The mask works as a remainder only while kBuckets is a power of two. Unsigned arithmetic
    // makes negative columns and overflow wrap in a defined way. Far-apart columns may share a
    // bucket, which costs extra candidates but no wrong hits, since the shapes are tested
    // afterwards.
    return (uint32_t(ix) * 73856093u ^ uint32_t(iz) * 19349663u) & (kBuckets - 1);
}

// Sets the flag itself, because moving a transform is not among the things here that set it.
void PhysicsWorld::SyncTransforms() {
    dirty_ = true;
    SyncIfDirty();
}

void PhysicsWorld::SyncIfDirty() {
    // Links come first and have their own flag, as they depend on what is registered and not on
    // where it stands.
    if (relink_) Relink();
    if (!dirty_) return;
    dirty_ = false;
    unlayered_ = 0;
    for (size_t s = 0; s < colliders_.size(); ++s) {
        colliders_[s]->SyncTransform();
        int layer = colliders_[s]->gameObject()->layer();
        // Layer 3 gives 8. A layer outside 0 to 31 gives 0, which no mask matches, so queries miss
        // such a collider even with kAllLayers, while contacts and triggers still treat it as
        // meeting everything.
        layerBits_[s] = layer >= 0 && layer < 32 ? 1u << layer : 0u;
        // Counts colliders without a layer bit; FindTriggerPairs may skip a trigger whose layer
        // meets nothing only while this is zero.
        unlayered_ += layerBits_[s] == 0;
    }
    RebuildGrid();
}

// Both ends of a span are inclusive and height plays no part. A collider is large once its first
// and last column differ by kLargeCells or more on either axis, which keeps a floor from being
// listed in a great many buckets.
PhysicsWorld::Span PhysicsWorld::SpanOf(const Bounds& b) const {
    Span sp{Column(b.min.x), Column(b.max.x), Column(b.min.z), Column(b.max.z), false};
    sp.large = sp.x1 - sp.x0 >= kLargeCells || sp.z1 - sp.z0 >= kLargeCells;
    return sp;
}

void PhysicsWorld::Place(int slot, const Span& sp) {
    if (sp.large) {
        large_.push_back(slot);
        return;
    }
    for (int iz = sp.z0; iz <= sp.z1; ++iz)
        for (int ix = sp.x0; ix <= sp.x1; ++ix) {
            uint32_t k = BucketOf(ix, iz);
            // Remembers which buckets were ever used since the last full filing, so that clearing
            // need not go through all of them.
            if (!touchedFlag_[k]) touchedFlag_[k] = 1, touched_.push_back(k);
            // Two columns of one collider may share a bucket: once is enough.
            std::vector<int>& bucket = buckets_[k];
            // Looking at the last entry is enough, because nothing else is added to any bucket
            // while this one collider is being placed.
            if (bucket.empty() || bucket.back() != slot) bucket.push_back(slot);
        }
}

// Needs the very span the collider was placed with, which is why spans_ is changed only after this
// call.
void PhysicsWorld::Unplace(int slot, const Span& sp) {
    auto drop = [slot](std::vector<int>& list) {
        auto it = std::find(list.begin(), list.end(), slot);
        // Expected when two columns of the span share a bucket: the first visit removed the single
        // entry and the second finds none.
        if (it == list.end()) return;
        *it = list.back();
        // The last entry fills the gap, so order inside a bucket means nothing; results get their
        // order from distance or id instead.
        list.pop_back();
    };
    if (sp.large) {
        drop(large_);
        return;
    }
    for (int iz = sp.z0; iz <= sp.z1; ++iz)
        for (int ix = sp.x0; ix <= sp.x1; ++ix) drop(buckets_[BucketOf(ix, iz)]);
}

// Updates the extent of everything, then the grid. With regrid_ set, all colliders are filed
// again; otherwise only those that moved into other columns are refiled.
void PhysicsWorld::RebuildGrid() {
    auto grow = [](Bounds& e, const Bounds& b) {
        e.min = {std::min(e.min.x, b.min.x), std::min(e.min.y, b.min.y), std::min(e.min.z, b.min.z)};
        e.max = {std::max(e.max.x, b.max.x), std::max(e.max.y, b.max.y), std::max(e.max.z, b.max.z)};
    };
    // Static shapes never change, so their part of the extent is summed again
    // only when colliders come or go; the others are added every time.
    if (regrid_) {
        // Starts inside out, so the first box grown into it sets both corners.
        staticExtent_ = {Vector3{1e30f, 1e30f, 1e30f}, Vector3{-1e30f, -1e30f, -1e30f}};
        moving_.clear();
        for (size_t s = 0; s < colliders_.size(); ++s) {
            if (colliders_[s]->staticMade_) grow(staticExtent_, colliders_[s]->bounds());
            else moving_.push_back(int(s));
        }
    }
    extent_ = staticExtent_;
    for (int s : moving_) grow(extent_, colliders_[size_t(s)]->bounds());
    if (regrid_) {
        regrid_ = false;
        // Clearing a vector keeps its memory, so the room reserved in the constructor survives.
        for (uint32_t k : touched_) buckets_[k].clear(), touchedFlag_[k] = 0;
        touched_.clear();
        large_.clear();
        for (size_t s = 0; s < colliders_.size(); ++s) {
            colliders_[s]->moved_ = false;
            spans_[s] = SpanOf(colliders_[s]->bounds());
            Place(int(s), spans_[s]);
        }
        return;
    }
    // Most colliders stand still, or stay within their columns, from one step to
    // the next; one whose shape was not made anew keeps its columns.
    for (size_t s = 0; s < colliders_.size(); ++s) {
        if (!colliders_[s]->moved_) continue;
        colliders_[s]->moved_ = false;
        Span sp = SpanOf(colliders_[s]->bounds());
        if (sp == spans_[s]) continue;
        Unplace(int(s), spans_[s]);
        spans_[s] = sp;
        Place(int(s), sp);
    }
}

// Visits the colliders whose columns the ray crosses, nearest column first.
// `visit(slot)` returns the distance beyond which nothing more is wanted.
template <typename F>
void PhysicsWorld::WalkRay(Vector3 o, Vector3 d, float maxDistance, F&& visit) {
    // Walks the columns from one border to the next. The direction must have unit length, as the
    // callers ensure, so that distances along the ray, the limit and the values from visit all
    // share one unit.
    SyncIfDirty();
    if (!std::isfinite(o.x) || !std::isfinite(o.y) || !std::isfinite(o.z)) return;
    // Each walk has its own number. A collider standing in several columns, or met again through a
    // shared bucket, carries that number after its first visit and is skipped.
    ++stamp_;
    float limit = maxDistance;
    // Large colliders are in no bucket, so they are tested up front. A hit on the ground here
    // already shortens the walk that follows.
    for (int s : large_) {
        stamps_[s] = stamp_;
        limit = std::min(limit, visit(s));
    }
    // Clip the ray to what exists, so an endless ray walks a finite road.
    float t0 = 0, t1 = limit;
    // Cuts the ray to the part inside the extent, one axis at a time. From x = -10 along +x with
    // an extent from 0 to 50, a is 10 and b is 60, so the walk starts 10 along the ray and ends by
    // 60.
    const float lo[3] = {extent_.min.x, extent_.min.y, extent_.min.z};
    const float hi[3] = {extent_.max.x, extent_.max.y, extent_.max.z};
    const float oo[3] = {o.x, o.y, o.z}, dd[3] = {d.x, d.y, d.z};
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this axis cannot enter the range later: it is inside all the way or
        // misses everything. This also avoids dividing by almost zero.
        if (std::fabs(dd[i]) < 1e-12f) {
            if (oo[i] < lo[i] || oo[i] > hi[i]) return;
            continue;
        }
        float a = (lo[i] - oo[i]) / dd[i], b = (hi[i] - oo[i]) / dd[i];
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1) return;
    }
    Vector3 p = o + d * t0;
    int ix = Column(p.x), iz = Column(p.z);
    const int stepX = d.x > 0 ? 1 : -1, stepZ = d.z > 0 ? 1 : -1;
    const float inf = 1e30f;
    // Distance from the origin, not from p, to the next column border, so it compares directly
    // with limit and t1. Were kCell 4, then ix 2, o.x 9 and d.x 0.5 would give (3 * 4 - 9) / 0.5 =
    // 6, and each further border would lie 4 / 0.5 = 8 on.
    float tMaxX = std::fabs(d.x) < 1e-12f ? inf : ((ix + (stepX > 0 ? 1 : 0)) * kCell - o.x) / d.x;
    float tMaxZ = std::fabs(d.z) < 1e-12f ? inf : ((iz + (stepZ > 0 ? 1 : 0)) * kCell - o.z) / d.z;
    const float dX = std::fabs(d.x) < 1e-12f ? inf : kCell / std::fabs(d.x);
    const float dZ = std::fabs(d.z) < 1e-12f ? inf : kCell / std::fabs(d.z);
    // Bounds the walk even if rounding keeps a border from being passed.
    for (int guard = 0; guard < 100000; ++guard) {
        for (int s : buckets_[BucketOf(ix, iz)]) {
            if (stamps_[s] == stamp_) continue;
            stamps_[s] = stamp_;
            limit = std::min(limit, visit(s));
        }
        float exit = std::min(tMaxX, tMaxZ);
        // What lies in the columns ahead is met no sooner than this one's exit, so a hit already
        // nearer than that settles the search.
        if (exit >= std::min(limit, t1)) return;
        if (tMaxX < tMaxZ) ix += stepX, tMaxX += dX;
        else iz += stepZ, tMaxZ += dZ;
    }
}

// ---------------------------------------------------------------- queries

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int mask,
                           QueryTriggerInteraction q, RaycastHit& hit) {
    Vector3 d = direction.normalized();
    // Written as a negation so that a NaN distance is refused too, as a plain test for less than
    // zero would let it through.
    if (d == Vector3::zero() || !(maxDistance >= 0)) return false;
    float best = maxDistance;
    bool found = false;
    WalkRay(origin, d, maxDistance, [&](int s) {
        Collider* c = colliders_[s];
        if (!(layerBits_[s] & uint32_t(mask)) || (c->isTrigger && q == QueryTriggerInteraction::Ignore)) return best;
        float t;
        Vector3 n;
        // The best distance so far is the shape test's limit, so farther shapes drop out early.
        // Equal distances go to the lower id, which makes the result independent of bucket order;
        // hit.collider is read only once a hit has been stored.
        if (RayShape(c->worldShape(), origin, d, best, t, n) && (!found || t < best || (t == best && c->id_ < hit.collider->id_))) {
            found = true;
            best = t;
            hit = {origin + d * t, n, t, c};
        }
        return best;
    });
    return found;
}

int PhysicsWorld::RaycastNonAlloc(Vector3 origin, Vector3 direction, float maxDistance, int mask,
                                  QueryTriggerInteraction q, std::span<RaycastHit> out) {
    Vector3 d = direction.normalized();
    if (d == Vector3::zero() || out.empty() || !(maxDistance >= 0)) return 0;
    size_t n = 0;
    // Kept sorted, nearest first; once the buffer is full only nearer hits get in.
    WalkRay(origin, d, maxDistance, [&](int s) {
        Collider* c = colliders_[s];
        // While the buffer has room, anything up to maxDistance counts. Once it is full, the
        // farthest hit kept becomes the limit, and returning it also shortens the walk.
        float cut = n == out.size() ? out[n - 1].distance : maxDistance;
        if (!(layerBits_[s] & uint32_t(mask)) || (c->isTrigger && q == QueryTriggerInteraction::Ignore)) return cut;
        float t;
        Vector3 nrm;
        if (!RayShape(c->worldShape(), origin, d, cut, t, nrm)) return cut;
        RaycastHit h{origin + d * t, nrm, t, c};
        // A full buffer gives up its last entry. With hits at 2, 5 and 9 in a buffer of three, a
        // new one at 4 drops the 9, moves the 5 up and leaves 2, 4, 5.
        size_t i = n < out.size() ? n++ : n - 1;
        while (i > 0 && (out[i - 1].distance > t || (out[i - 1].distance == t && out[i - 1].collider->id_ > c->id_))) {
            out[i] = out[i - 1];
            --i;
        }
        out[i] = h;
        return n == out.size() ? out[n - 1].distance : maxDistance;
    });
    return int(n);
}

namespace {

// A sphere swept along a ray meets a box where the ray meets the box grown by
// the radius: three slabs, each grown along one axis, and twelve edge capsules.
bool SweepBox(const WorldShape& box, float r, Vector3 o, Vector3 d, float maxDistance, float& t, Vector3& n) {
    float best = maxDistance;
    bool found = false;
    // Keeps the nearest entry into any of the fifteen pieces. Together they form the rounded box,
    // with the round capsule ends covering the corners.
    auto consider = [&](const WorldShape& s) {
        float tt;
        Vector3 nn;
        if (RayShape(s, o, d, best, tt, nn) && (!found || tt < best)) found = true, best = tt, n = nn;
    };
    auto inside = [&](const WorldShape& s) { return ContainsPoint(s, o); };
    const Vector3 h = box.halfExtents;
    WorldShape slabs[3] = {box, box, box};
    slabs[0].halfExtents.x += r;
    slabs[1].halfExtents.y += r;
    slabs[2].halfExtents.z += r;
    WorldShape edges[12];
    int k = 0;
    for (int axis = 0; axis < 3; ++axis)
        for (int sa = -1; sa <= 1; sa += 2)
            for (int sb = -1; sb <= 1; sb += 2) {
                Vector3 e0, e1;
                if (axis == 0) e0 = {-h.x, sa * h.y, sb * h.z}, e1 = {h.x, sa * h.y, sb * h.z};
                if (axis == 1) e0 = {sa * h.x, -h.y, sb * h.z}, e1 = {sa * h.x, h.y, sb * h.z};
                if (axis == 2) e0 = {sa * h.x, sb * h.y, -h.z}, e1 = {sa * h.x, sb * h.y, h.z};
                WorldShape& cap = edges[k++];
                cap.kind = ShapeKind::Capsule;
                cap.radius = r;
                // The edge ends are worked out in the box's own axes and then turned and moved
                // into the world, so rotated boxes need no special case.
                cap.a = box.center + box.rotation * e0;
                cap.b = box.center + box.rotation * e1;
            }
    // A sphere that touches the box at the start gives no hit. All pieces are checked before any
    // ray is cast, since a start inside one piece could otherwise report the entry into a
    // neighbouring one.
    for (auto& s : slabs)
        if (inside(s)) return false;
    for (auto& s : edges)
        if (inside(s)) return false;
    for (auto& s : slabs) consider(s);
    for (auto& s : edges) consider(s);
    if (found) t = best;
    return found;
}

}  // namespace

bool PhysicsWorld::SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance, int mask,
                              QueryTriggerInteraction q, RaycastHit& hit) {
    Vector3 d = direction.normalized();
    if (d == Vector3::zero() || !(maxDistance >= 0) || !(radius >= 0)) return false;
    // The sweep's whole road, widened by the radius: its columns are the candidates.
    float len = std::isfinite(maxDistance) ? maxDistance : 0;
    // The extent is read just below, so it has to be current before an endless sweep is measured.
    SyncIfDirty();
    if (!std::isfinite(maxDistance)) {
        // An endless sweep reaches at most across what exists.
        len = (extent_.max - extent_.min).magnitude() + (origin - extent_.center()).magnitude();
    }
    Vector3 end = origin + d * len;
    Bounds road{Vector3{std::min(origin.x, end.x), std::min(origin.y, end.y), std::min(origin.z, end.z)},
                Vector3{std::max(origin.x, end.x), std::max(origin.y, end.y), std::max(origin.z, end.z)}};
    road = road.Expanded(radius);
    float best = len;
    bool found = false;
    ForEachNear(road, [&](Collider* c) {
        if (!(layerBits_[c->slot_] & uint32_t(mask)) || (c->isTrigger && q == QueryTriggerInteraction::Ignore)) return;
        const WorldShape& s = c->worldShape();
        float t;
        Vector3 n;
        bool ok;
        if (s.kind == ShapeKind::Box) {
            ok = SweepBox(s, radius, origin, d, best, t, n);
        } else {
            WorldShape grown = s;
            // Sweeping a sphere against a round shape equals a plain ray against that shape with
            // the two radii added: 0.5 swept by 0.25 is tested as 0.75.
            grown.radius += radius;
            ok = RayShape(grown, origin, d, best, t, n);
        }
        if (ok && (!found || t < best || (t == best && c->id_ < hit.collider->id_))) {
            found = true;
            best = t;
            Vector3 centre = origin + d * t;
            // The distance is how far the sphere's centre travelled, and the point steps back from
            // the centre to the surface. With radius 1 going from x = 0 to a wall at x = 10, the
            // distance is 9, the normal points to -x and the point is at 10.
            hit = {centre - n * radius, n, t, c};
        }
    });
    return found;
}

int PhysicsWorld::OverlapSphere(Vector3 center, float radius, int mask, QueryTriggerInteraction q,
                                std::span<Collider*> out, int* total) {
    WorldShape ball;
    ball.kind = ShapeKind::Sphere;
    ball.center = ball.a = ball.b = center;
    ball.radius = radius < 0 ? 0 : radius;
    ball.ComputeBounds();
    // A member used as scratch space, so repeated queries need no new memory once it has grown. It
    // holds slots until the results are copied out.
    near_.clear();
    ForEachNear(ball.bounds, [&](Collider* c) {
        if (!(layerBits_[c->slot_] & uint32_t(mask)) || (c->isTrigger && q == QueryTriggerInteraction::Ignore)) return;
        if (ShapesOverlap(c->worldShape(), ball)) near_.push_back(c->slot_);
    });
    // Removal reshuffles slots, so only the ids still give registration order.
    std::sort(near_.begin(), near_.end(), [this](int x, int y) { return colliders_[x]->id_ < colliders_[y]->id_; });
    // A short buffer receives the earliest registered colliders, while total still reports how
    // many were found.
    size_t n = std::min(near_.size(), out.size());
    for (size_t i = 0; i < n; ++i) out[i] = colliders_[near_[i]];
    if (total) *total = int(near_.size());
    return int(n);
}

// ---------------------------------------------------------------- the step

PhysicsWorld::Pair PhysicsWorld::MakePair(Collider* x, Collider* y) const {
    // The lower id goes first, so a pair compares equal whichever of its colliders found it.
    return x->id_ < y->id_ ? Pair{x->id_, y->id_, x, y} : Pair{y->id_, x->id_, y, x};
}

void PhysicsWorld::Step(float dt) {
    // Set until dispatch is over, so a call from inside a handler returns at once and cannot
    // disturb events_ while it is being read.
    if (stepping_) return;
    stepping_ = true;
    SyncIfDirty();
    contacts_.clear();
    for (size_t i = 0; i < bodies_.size(); ++i) StepBody(i, dt);
    // Everything where it now stands, for the contacts and for this frame's queries.
    dirty_ = true;
    SyncIfDirty();
    FindTriggerPairs();

    events_.clear();
    // Trigger contacts: enters, then stays, then exits, each in pair order.
    {
        size_t i = 0, j = 0;
        auto add = [&](EventKind k, const Pair& p) { events_.push_back({k, p.ca, p.cb, {}, {}, {}}); };
        // Walks two sorted lists side by side. With 1-2 and 1-3 before and 1-3 and 2-4 now, this
        // pass adds an enter for 2-4, the next a stay for 1-3 and the last an exit for 1-2.
        while (i < triggerPairs_.size() || j < triggerPrev_.size()) {
            if (j == triggerPrev_.size() || (i < triggerPairs_.size() && triggerPairs_[i] < triggerPrev_[j]))
                add(EventKind::TriggerEnter, triggerPairs_[i++]);
            else if (i == triggerPairs_.size() || triggerPrev_[j] < triggerPairs_[i]) ++j;
            else ++i, ++j;
        }
        for (size_t a = 0, b = 0; a < triggerPairs_.size(); ++a) {
            while (b < triggerPrev_.size() && triggerPrev_[b] < triggerPairs_[a]) ++b;
            if (b < triggerPrev_.size() && triggerPrev_[b] == triggerPairs_[a]) add(EventKind::TriggerStay, triggerPairs_[a]);
        }
        for (size_t b = 0, a = 0; b < triggerPrev_.size(); ++b) {
            while (a < triggerPairs_.size() && triggerPairs_[a] < triggerPrev_[b]) ++a;
            if (a == triggerPairs_.size() || !(triggerPairs_[a] == triggerPrev_[b]))
                add(EventKind::TriggerExit, triggerPrev_[b]);
        }
    }
    // Done before dispatch, so when a handler removes a collider, Remove takes its pairs out of
    // the list the next step compares with, and no exit follows for it.
    triggerPrev_.swap(triggerPairs_);
    // Collisions: a pair that touches now and did not in the last step.
    collisionNow_.clear();
    for (const Contact& c : contacts_) collisionNow_.push_back(c.pair);
    std::sort(collisionNow_.begin(), collisionNow_.end());
    for (const Contact& c : contacts_) {
        if (std::binary_search(collisionPrev_.begin(), collisionPrev_.end(), c.pair)) continue;
        // Substeps and passes can record one pair several times. The first contact makes the
        // event, so its point and velocity are from the first touch.
        bool dup = false;
        for (const Event& e : events_)
            if (e.kind == EventKind::CollisionEnter && e.a.get() == c.pair.ca && e.b.get() == c.pair.cb) dup = true;
        if (!dup) events_.push_back({EventKind::CollisionEnter, c.pair.ca, c.pair.cb, c.point, c.normal, c.velocity});
    }
    // Works on neighbours only and so relies on the sort above; the result becomes the sorted list
    // that the next step searches.
    collisionNow_.erase(std::unique(collisionNow_.begin(), collisionNow_.end()), collisionNow_.end());
    collisionPrev_.swap(collisionNow_);
    // A handler that steps the world again gets no second physics step inside this one.
    Dispatch();
    events_.clear();
    stepping_ = false;
}

uint32_t PhysicsWorld::MeetsOf(int slot) const {
    const uint32_t bit = layerBits_[size_t(slot)];
    if (!bit) return ~0u;  // a layer out of range meets everything, as before there were rules
    // The position of the single set bit is the layer again: 8 gives row 3.
    return meets_[size_t(std::countr_zero(bit))];
}

// Both rows are written, so either layer can be asked about the other: ignoring 2 and 5 clears bit
// 5 in row 2 and bit 2 in row 5. If two such colliders overlap as a trigger pair, the next step no
// longer lists the pair and sends an exit.
void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
    auto set = [ignore](uint32_t& row, int layer) { row = ignore ? row & ~(1u << layer) : row | (1u << layer); };
    set(meets_[size_t(a)], b);
    set(meets_[size_t(b)], a);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    // Agrees with MeetsOf, where a layer out of range is ignored by nobody.
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
    return !(meets_[size_t(a)] & (1u << b));
}

void PhysicsWorld::FindTriggerPairs() {
    triggerPairs_.clear();
    for (size_t s = 0; s < colliders_.size(); ++s) {
        Collider* t = colliders_[s];
        if (!t->isTrigger) continue;
        const uint32_t meets = MeetsOf(int(s));
        // A layer that meets none pairs only with colliders out of every layer.
        if (meets == 0 && unlayered_ == 0) continue;
        // No body is required on either side: a trigger pairs with any overlapping collider whose
        // layer it meets, standing still or not.
        ForEachNear(t->bounds(), [&](Collider* o) {
            if (o == t || SameBody(t, o)) return;
            const uint32_t otherLayer = layerBits_[size_t(o->slot_)];
            if (otherLayer && !(meets & otherLayer)) return;
            if (o->isTrigger && o->id_ < t->id_) return;  // the other trigger finds this pair
            if (ShapesOverlap(t->worldShape(), o->worldShape())) triggerPairs_.push_back(MakePair(t, o));
        });
    }
    // Step's merges need this order, and so does the removal of duplicates.
    std::sort(triggerPairs_.begin(), triggerPairs_.end());
    triggerPairs_.erase(std::unique(triggerPairs_.begin(), triggerPairs_.end()), triggerPairs_.end());
}

// Moves one body by its velocity in short substeps, pushing it out of solids and recording
// contacts for Step. The mover is tested as the segment from shape.a to shape.b with radius r.
void PhysicsWorld::StepBody(size_t index, float dt) {
    Rigidbody* body = bodies_[index];
    if (!body->isActiveAndEnabled() || body->isKinematic || body->frozen(FreezePosition)) return;
    // A body with no solid shape is its owner's to move (the player's walking
    // body moves itself); the step only moves what it can also stop.
    Collider* col = bodyColliders_[index];
    if (!col || !col->registered()) return;
    Transform* tr = body->transform();
    Vector3 v = body->velocity();
    if (body->useGravity) v += gravity * dt;
    // Dividing cannot turn the velocity round, however strong the drag. With drag 10 and dt 0.5 it
    // leaves a sixth, where subtracting drag * dt would leave -4 times the speed.
    if (body->drag > 0) v = v / (1 + body->drag * dt);
    body->setVelocity(v);
    v = body->velocity();
    col->SyncTransform();
    // The step moves the shape itself: the next sync makes it anew from the transform.
    col->synced_.depth = -1;
    WorldShape& shape = col->shape_;
    // The floor keeps the division for the substep count from being by zero.
    const float r = std::max(shape.radius, 0.01f);
    const Vector3 start = shape.center;
    bool grounded = false;
    // Aims for at most half a radius per substep so that thin obstacles are not jumped. At speed
    // 20, dt 0.02 and r 0.25 the move is 0.4, and 0.4 / 0.125 = 3.2 makes 4 substeps. A resting
    // body still gets one, so its contacts are found; beyond 16 the substeps grow longer.
    int steps = std::clamp(int(std::ceil((v * dt).magnitude() / (0.5f * r))), 1, 16);
    for (int k = 0; k < steps; ++k) {
        // Uses the velocity as it is now, so after a bounce the remaining substeps go the new way.
        shape.Translate(v * (dt / float(steps)));
        // Push out of everything solid it now reaches into, turning the speed
        // into that surface into a bounce and rubbing off some of the rest.
        for (int pass = 0; pass < 2; ++pass) {
            // Being pushed out of one surface may press the body into another, as in a corner, so
            // a second pass follows when the first moved anything.
            bool any = false;
            ForEachNear(shape.bounds, [&](Collider* o) {
                if (o->isTrigger || SameBody(col, o) || MovesByItself(o)) return;
                const uint32_t otherLayer = layerBits_[size_t(o->slot_)];
                if (otherLayer && !(MeetsOf(col->slot_) & otherLayer)) return;
                Vector3 ps, po;
                float d = SegmentShapeDistance(o->worldShape(), shape.a, shape.b, ps, po);
                if (d >= r) return;
                Vector3 n;
                float depth;
                // Normally the normal runs from the obstacle's nearest point to the segment: r
                // 0.25 and d 0.1 push out by 0.15. When the two touch or cross there is no usable
                // direction, so a box supplies its exit normal and any other shape pushes straight
                // up.
                if (d > 1e-5f) {
                    n = (ps - po) / d;
                    depth = r - d;
                } else if (o->worldShape().kind == ShapeKind::Box) {
                    float inside;
                    n = BoxExitNormal(o->worldShape(), ps, inside);
                    depth = r + inside;
                } else {
                    n = Vector3::up();
                    depth = r;
                }
                shape.Translate(n * depth);
                any = true;
                // Kept from before the bounce, as the event reports the speed at impact.
                const Vector3 impact = v;
                float vn = Vector3::Dot(v, n);
                if (vn < 0) {
                    // With v (3, -4, 0) on level ground, bounciness 0.5 and friction 0.2, vn is -4
                    // and jn 6, so the body leaves upwards at 2. Friction may take up to 0.2 * 6 =
                    // 1.2 from the sideways speed, leaving 1.8.
                    float e = -vn > kBounceSpeed ? body->bounciness : 0;
                    float jn = -(1 + e) * vn;
                    Vector3 vt = v - n * vn;
                    float jt = body->friction * jn;
                    float st = vt.magnitude();
                    // Friction stops sliding but does not reverse it. This branch also catches a
                    // sideways speed of zero before the division.
                    vt = st <= jt ? Vector3::zero() : vt - vt * (jt / st);
                    v = vt + n * (vn + jn);
                }
                // True for surfaces tilted up to about 45 degrees.
                if (n.y > 0.7f) grounded = true;
                Pair pair = MakePair(col, o);
                // Stored as seen by the pair's first collider.
                bool first = pair.ca == col;
                contacts_.push_back({pair, po, first ? n : -n, first ? impact : -impact});
            });
            if (!any) break;
        }
    }
    if (grounded && v.magnitude() < kSleepSpeed) v = Vector3::zero();
    // The transform gets the shape's displacement, not its centre, because a collider may sit away
    // from its object's origin. Frozen axes are dropped here; the shape did move along them, but
    // the sync after all bodies have moved makes it anew.
    Vector3 moved = shape.center - start;
    if (body->frozen(FreezePositionX)) moved.x = 0;
    if (body->frozen(FreezePositionY)) moved.y = 0;
    if (body->frozen(FreezePositionZ)) moved.z = 0;
    tr->setPosition(tr->position() + moved);
    body->setVelocity(v);
}

// ---------------------------------------------------------------- events

void PhysicsWorld::Dispatch() {
    // Handlers may destroy, deactivate or create anything: each event checks
    // that both parties are still counted before each delivery.
    for (size_t i = 0; i < events_.size(); ++i) {
        Collider* a = events_[i].a.get();
        Collider* b = events_[i].b.get();
        if (!a || !b || !a->registered() || !b->registered()) continue;
        Deliver(a, b, events_[i], false);
        // Fetched again because the first delivery may have destroyed either collider.
        a = events_[i].a.get();
        b = events_[i].b.get();
        if (!a || !b || !a->registered() || !b->registered()) continue;
        Deliver(b, a, events_[i], true);
    }
}

void PhysicsWorld::Deliver(Collider* receiver, Collider* other, const Event& e, bool flip) {
    GameObject* g = receiver->gameObject();
    // Each kind of event has a bit that marks a component as not wanting it, so such components
    // are skipped without a call.
    const unsigned char none = e.kind == EventKind::TriggerEnter  ? Component::kNoTriggerEnter
                               : e.kind == EventKind::TriggerStay ? Component::kNoTriggerStay
                               : e.kind == EventKind::TriggerExit ? Component::kNoTriggerExit
                                                                  : Component::kNoCollisionEnter;
    // Most objects in contact have nobody listening for it.
    bool listened = false;
    for (const auto& c : g->components())
        if (!(c->noContactHooks_ & none)) {
            listened = true;
            break;
        }
    if (!listened) return;
    // These references notice destruction, which the plain pointers beside them cannot. Each turn
    // of the loop must test them before it touches g, receiver or other.
    Ref<GameObject> owner(g);
    Ref<Collider> otherRef(other), receiverRef(receiver);
    Collision collision;
    if (e.kind == EventKind::CollisionEnter) {
        // Events are stored from the first collider's side, so the second one gets the normal and
        // velocity reversed.
        collision = {other, other->gameObject(), other->attachedRigidbody(), e.point, flip ? -e.normal : e.normal,
                     flip ? -e.velocity : e.velocity};
    }
    for (size_t i = 0;; ++i) {
        // Checked through references first: a handler may have destroyed either side.
        if (!owner || !receiverRef || !otherRef || !receiver->registered() || !other->registered()) return;
        // The list is measured and indexed anew each time, since a handler may add or remove
        // components and would leave an iterator dangling.
        if (i >= g->components().size()) return;
        Component* c = g->components()[i].get();
        if (c->noContactHooks_ & none || c->destroyed() || !c->isActiveAndEnabled()) continue;
        switch (e.kind) {
        case EventKind::TriggerEnter: world_.CallHook(c, "OnTriggerEnter", [&] { c->OnTriggerEnter(other); }); break;
        case EventKind::TriggerStay: world_.CallHook(c, "OnTriggerStay", [&] { c->OnTriggerStay(other); }); break;
        case EventKind::TriggerExit: world_.CallHook(c, "OnTriggerExit", [&] { c->OnTriggerExit(other); }); break;
        case EventKind::CollisionEnter:
            world_.CallHook(c, "OnCollisionEnter", [&] { c->OnCollisionEnter(collision); });
            break;
        }
    }
}

// ---------------------------------------------------------------- layers

int PhysicsWorld::NameToLayer(const std::string& name) {
    if (!layersLoaded_) LayerToName(0);
    // Unnamed layers hold an empty string, so an empty name must not be looked up or it would
    // match the first of them. If two layers share a name, the lower one is returned.
    for (int i = 0; i < 32; ++i)
        if (!name.empty() && layerNames_[size_t(i)] == name) return i;
    return -1;
}

std::string PhysicsWorld::LayerToName(int layer) {
    if (!layersLoaded_) {
        // Set before reading, so the file is tried once and later calls go straight to the table.
        // With no data or no such file, only layer 0 has a name.
        layersLoaded_ = true;
        layerNames_[0] = "Default";
        const DataSource* data = world_.data();
        if (data && data->Read("layers.json")) {
            nlohmann::json j = DataNode::Load("layers.json");
            DataNode root(j, "layers.json");
            DataNode list = root["layers"];
            for (size_t i = 0; i < list.Size(); ++i) {
                int l = list[i]["layer"].Int();
                if (l < 0 || l > 31) list[i]["layer"].Fail("a layer is 0 to 31");
                layerNames_[size_t(l)] = list[i]["name"].String();
            }
        }
    }
    return layer >= 0 && layer < 32 ? layerNames_[size_t(layer)] : std::string();
}

}  // namespace engine
