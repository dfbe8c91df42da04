/*
 * Turns boxes into a grid of floor heights, cuts the grid into flat rectangles joined by openings,
 * and answers nearest-point and path queries on the result. Build must run first and fills the
 * arrays in order: heights, open cells, rectangles, links, islands, each stage reading the one
 * before. A path query finds the rectangles of both ends through CellAt and rectOf, searches from
 * rectangle to rectangle, then straightens the route. The static NavMesh calls forward to the
 * current world's data and fail when there is none.
 */
#include "engine/NavMesh.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <tuple>

#include "engine/World.h"

namespace engine {

namespace {

// Lower than any finite top, so the first box over a cell replaces it through max, and a cell
// still holding it has no box over its centre.
constexpr float kNoFloor = -std::numeric_limits<float>::infinity();
constexpr double kMaxCells = 4e6;  // 1 km square at 0.5 m

struct P2 {
    float x, z;
};
// Positive when b lies to the right of the line from o to a, with x to the right and z ahead: o
// (0,0), a (0,1), b (1,0) gives 1. The string pulling in CalculatePath depends on this sign.
float Cross(P2 o, P2 a, P2 b) { return (b.x - o.x) * (a.z - o.z) - (a.x - o.x) * (b.z - o.z); }
bool Same(P2 a, P2 b) { return std::fabs(a.x - b.x) < 1e-5f && std::fabs(a.z - b.z) < 1e-5f; }
float Dist(P2 a, P2 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Projects p onto the line and clamps to the ends. An opening one cell wide has both ends equal,
// so the length test is needed to avoid dividing by zero.
P2 ClosestOnSegment(P2 a, P2 b, P2 p) {
    float dx = b.x - a.x, dz = b.z - a.z, l2 = dx * dx + dz * dz;
    if (l2 < 1e-12f) return a;
    float t = Clamp01(((p.x - a.x) * dx + (p.z - a.z) * dz) / l2);
    return {a.x + dx * t, a.z + dz * t};
}

}  // namespace

// With no usable box, or a cell size that is zero, negative or NaN, the result is not null but has
// no rectangles, and every query on it fails.
std::shared_ptr<NavMeshData> NavMeshData::Build(std::span<const Bounds> in, const NavMeshBuildSettings& s) {
    auto d = std::make_shared<NavMeshData>();
    d->settings = s;
    std::vector<Bounds> kept;
    // One infinite or NaN corner would spoil the extents that size the whole grid, so such boxes
    // are dropped first.
    auto finite = [](Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); };
    for (const Bounds& b : in)
        if (finite(b.min) && finite(b.max)) kept.push_back(b);
    std::span<const Bounds> boxes = kept;
    if (boxes.empty() || !(s.cellSize > 0)) return d;
    float minX = 1e30f, minZ = 1e30f, maxX = -1e30f, maxZ = -1e30f;
    for (const Bounds& b : boxes) {
        minX = std::min(minX, b.min.x), minZ = std::min(minZ, b.min.z);
        maxX = std::max(maxX, b.max.x), maxZ = std::max(maxZ, b.max.z);
    }
    // A world far larger than a map would need more cells than memory holds:
    // coarser cells instead.
    while (double(maxX - minX) * double(maxZ - minZ) / (double(d->settings.cellSize) * d->settings.cellSize) > kMaxCells)
        d->settings.cellSize *= 2;
    // Read after the coarsening and kept in the data's own settings, since the queries must divide
    // by the size the grid was really built with. A 4000 m square asked for at 0.5 m ends at 2 m
    // cells, exactly 4 million.
    const float cs = d->settings.cellSize;
    // The corner snaps down to a multiple of the cell size, also below zero: minX -3.2 with 0.5 m
    // cells gives -3.5.
    d->x0 = std::floor(minX / cs) * cs;
    d->z0 = std::floor(minZ / cs) * cs;
    d->nx = std::max(1, int(std::ceil((maxX - d->x0) / cs)));
    d->nz = std::max(1, int(std::ceil((maxZ - d->z0) / cs)));
    const size_t n = size_t(d->nx) * size_t(d->nz);
    std::vector<float> top(n, kNoFloor);
    // With origin 0 and 0.5 m cells, 0.3 to 1.2 gives a = 1 and b = 1, as only the centre 0.75
    // lies inside. A span that covers no centre gives a > b, and the loops over it do nothing.
    auto range = [&](float lo, float hi, float origin, int count, int& a, int& b) {
        // Cells whose centres lie in [lo, hi].
        a = std::max(0, int(std::ceil((lo - origin) / cs - 0.5f)));
        b = std::min(count - 1, int(std::floor((hi - origin) / cs - 0.5f)));
    };
    // The floor of a cell: the highest top over its centre.
    for (const Bounds& b : boxes) {
        int i0, i1, k0, k1;
        range(b.min.x, b.max.x, d->x0, d->nx, i0, i1);
        range(b.min.z, b.max.z, d->z0, d->nz, k0, k1);
        for (int k = k0; k <= k1; ++k)
            for (int i = i0; i <= i1; ++i) top[size_t(k) * d->nx + i] = std::max(top[size_t(k) * d->nx + i], b.max.y);
    }
    // No box may rise into the agent's room within its radius.
    std::vector<uint8_t> open(n, 0);
    // Cells can only be closed from here on, so the order of the boxes in the next pass does not
    // matter.
    for (size_t c = 0; c < n; ++c) open[c] = top[c] != kNoFloor;
    const float r = s.agentRadius;
    for (const Bounds& b : boxes) {
        int i0, i1, k0, k1;
        range(b.min.x - r, b.max.x + r, d->x0, d->nx, i0, i1);
        range(b.min.z - r, b.max.z + r, d->z0, d->nz, k0, k1);
        for (int k = k0; k <= k1; ++k)
            for (int i = i0; i <= i1; ++i) {
                size_t c = size_t(k) * d->nx + i;
                if (!open[c]) continue;
                float y = top[c];
                // With the default settings and a floor at 0, a 0.3 m kerb passes as a step, a
                // beam starting at 2 m passes overhead, and a 3 m wall closes the cell. The
                // floor's own box never rises above its top, so it does not block itself.
                if (!(b.min.y < y + s.agentHeight && b.max.y > y + s.agentClimb)) continue;
                float px = d->cellX(i), pz = d->cellZ(k);
                // The distance from the cell's centre to the box along one axis, 0 when the centre
                // is within its extent. Both axes together round the clearance at box corners
                // instead of squaring it.
                float dx = std::max({b.min.x - px, 0.0f, px - b.max.x});
                float dz = std::max({b.min.z - pz, 0.0f, pz - b.max.z});
                if (dx * dx + dz * dz < r * r) open[c] = 0;
            }
    }
    d->height = top;
    d->rectOf.assign(n, -1);
    // Rectangles of one height, greedy: run along x, then grow along z while the whole run fits.
    for (int k = 0; k < d->nz; ++k)
        for (int i = 0; i < d->nx; ++i) {
            size_t c = size_t(k) * d->nx + i;
            if (!open[c] || d->rectOf[c] >= 0) continue;
            float y = top[c];
            // Heights are compared exactly, which works because they are copied unchanged from box
            // tops. The rectOf test keeps rectangles from overlapping, so an open cell ends in
            // exactly one.
            auto fits = [&](int ii, int kk) {
                size_t cc = size_t(kk) * d->nx + ii;
                return open[cc] && d->rectOf[cc] < 0 && top[cc] == y;
            };
            int i1 = i;
            while (i1 + 1 < d->nx && fits(i1 + 1, k)) ++i1;
            int k1 = k;
            // On a floor of 4 by 3 cells with a hole at i 2, k 1, the first row becomes one
            // rectangle, since the hole stops its growth. Then come cells 0 to 1 of the last two
            // rows, cell 3 of the same rows, and the single cell 2 of the last row: four in all.
            for (;;) {
                if (k1 + 1 >= d->nz) break;
                bool row = true;
                for (int ii = i; ii <= i1 && row; ++ii) row = fits(ii, k1 + 1);
                if (!row) break;
                ++k1;
            }
            int id = int(d->rects.size());
            // Island -1 means not yet visited by the flood fill below, and the link range is
            // filled in once the openings are known.
            d->rects.push_back({i, k, i1, k1, y, -1, 0, 0});
            for (int kk = k; kk <= k1; ++kk)
                for (int ii = i; ii <= i1; ++ii) d->rectOf[size_t(kk) * d->nx + ii] = id;
        }
    // Openings between rectangles: along each shared border, between the
    // centres of the outermost cell pairs that join.
    std::map<std::tuple<int, int, int, int>, std::pair<float, float>> openings;  // (a, b, axis, line) -> span
    // Each rectangle has one height, so the climb test gives the same answer for every cell pair
    // on a shared border. The pairs therefore form one unbroken run, and its lowest and highest
    // centre describe it fully.
    auto join = [&](int ca, int cb, int axis, int line, float along) {
        int ra = d->rectOf[size_t(ca)], rb = d->rectOf[size_t(cb)];
        if (ra < 0 || rb < 0 || ra == rb || std::fabs(top[size_t(ca)] - top[size_t(cb)]) > s.agentClimb) return;
        auto key = std::make_tuple(ra, rb, axis, line);
        auto it = openings.find(key);
        if (it == openings.end()) openings.emplace(key, std::make_pair(along, along));
        else it->second.first = std::min(it->second.first, along), it->second.second = std::max(it->second.second, along);
    };
    for (int k = 0; k < d->nz; ++k)
        for (int i = 0; i < d->nx; ++i) {
            int c = k * d->nx + i;
            // Looking only towards +x and +z meets each neighbouring pair once. Diagonal cells are
            // not joined, so a path cannot slip between two closed cells that touch at a corner.
            if (i + 1 < d->nx) join(c, c + 1, 0, i + 1, d->cellZ(k));
            if (k + 1 < d->nz) join(c, c + d->nx, 1, k + 1, d->cellX(i));
        }
    std::vector<std::vector<Link>> per(d->rects.size());
    for (auto& [key, span] : openings) {
        auto [ra, rb, axis, line] = key;
        // The line is the edge between the two cells, while the span runs between cell centres.
        // Cells 2 to 5 of 0.5 m from origin 0 give 1.25 to 2.75, half a cell short of the border's
        // real ends.
        float at = axis == 0 ? d->x0 + float(line) * cs : d->z0 + float(line) * cs;
        Link l{};
        if (axis == 0) l = {rb, at, span.first, at, span.second};
        else l = {rb, span.first, at, span.second, at};
        // The same opening is stored for both sides, so links are two-way and one flood fill finds
        // a whole island.
        per[size_t(ra)].push_back(l);
        l.to = ra;
        per[size_t(rb)].push_back(l);
    }
    // The lists are packed into one array, where a rectangle owns linkCount entries from firstLink
    // on. CalculatePath also uses the index into it to remember which opening was crossed.
    for (size_t r2 = 0; r2 < per.size(); ++r2) {
        d->rects[r2].firstLink = int(d->links.size());
        d->rects[r2].linkCount = int(per[r2].size());
        d->links.insert(d->links.end(), per[r2].begin(), per[r2].end());
    }
    // Islands: what can be walked to from where.
    int island = 0;
    std::vector<int> todo;
    for (size_t r0 = 0; r0 < d->rects.size(); ++r0) {
        if (d->rects[r0].island >= 0) continue;
        d->rects[r0].island = island;
        todo.assign(1, int(r0));
        while (!todo.empty()) {
            int u = todo.back();
            todo.pop_back();
            const Rect& ru = d->rects[size_t(u)];
            for (int li = ru.firstLink; li < ru.firstLink + ru.linkCount; ++li) {
                int v = d->links[size_t(li)].to;
                // Marked when pushed, not when popped, so no rectangle enters the list twice.
                if (d->rects[size_t(v)].island < 0) d->rects[size_t(v)].island = island, todo.push_back(v);
            }
        }
        ++island;
    }
    return d;
}

// The range is tested on the floats before the conversion, because a far-off coordinate would not
// fit an int.
int NavMeshData::CellAt(float x, float z) const {
    if (!std::isfinite(x) || !std::isfinite(z) || rects.empty()) return -1;
    float fi = std::floor((x - x0) / settings.cellSize), fk = std::floor((z - z0) / settings.cellSize);
    if (fi < 0 || fk < 0 || fi >= float(nx) || fk >= float(nz)) return -1;
    int i = int(std::floor((x - x0) / settings.cellSize)), k = int(std::floor((z - z0) / settings.cellSize));
    if (i < 0 || k < 0 || i >= nx || k >= nz) return -1;
    return k * nx + i;
}

// Searches a square of cells around p and measures in three dimensions, so a floor far below
// counts as far. The hit is cleared first, and a negative or NaN distance finds nothing.
bool NavMeshData::SamplePosition(Vector3 p, float maxDistance, NavMeshHit& hit) const {
    hit = {};
    if (rects.empty() || !(maxDistance >= 0) || !std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
        return false;
    const float cs = settings.cellSize;
    // Clamped next to the grid: a point far off it still finds the nearest edge.
    int ci = int(Clamp(std::floor((p.x - x0) / cs), -1.0f, float(nx))),
        ck = int(Clamp(std::floor((p.z - z0) / cs), -1.0f, float(nz)));
    // The cap is longer than the grid's diagonal, so an infinite maxDistance still gives a usable
    // ring. Otherwise 0.9 m on 0.5 m cells gives ceil(1.8) + 1 = 3 cells each way.
    float reach = std::min(maxDistance, float(nx + nz) * cs);
    int ring = int(std::ceil(reach / cs)) + 1;
    float best = maxDistance;
    for (int k = std::max(0, ck - ring); k <= std::min(nz - 1, ck + ring); ++k)
        for (int i = std::max(0, ci - ring); i <= std::min(nx - 1, ci + ring); ++i) {
            size_t c = size_t(k) * nx + i;
            if (rectOf[c] < 0) continue;
            // The nearest point of the cell's square, at its height.
            float cx = Clamp(p.x, x0 + float(i) * cs, x0 + float(i + 1) * cs);
            float cz = Clamp(p.z, z0 + float(k) * cs, z0 + float(k + 1) * cs);
            Vector3 q{cx, height[c], cz};
            float dist = Vector3::Distance(p, q);
            // The first hit may lie exactly at maxDistance; later ones must be strictly nearer, so
            // a tie keeps the cell met first.
            if (dist <= best && (!hit.hit || dist < best)) {
                best = dist;
                hit = {q, dist, true};
            }
        }
    return hit.hit;
}

bool NavMeshData::CalculatePath(Vector3 from, Vector3 to, NavMeshPath& out) const {
    out.corners.clear();
    out.status = NavMeshPathStatus::PathInvalid;
    if (!std::isfinite(to.x) || !std::isfinite(to.y) || !std::isfinite(to.z)) return false;
    int sc = CellAt(from.x, from.z);
    Vector3 start = from;
    // An agent pressed against a wall can stand in a cell closed by the radius, or well above or
    // below the floor stored there. It then starts from the nearest walkable point, within 0.9 m
    // at the default settings.
    if (!Walkable(sc) || std::fabs(height[size_t(sc)] - from.y) > settings.agentHeight) {
        NavMeshHit h;
        if (!SamplePosition(from, settings.agentRadius + settings.cellSize, h)) return false;
        start = h.position;
        sc = CellAt(start.x, start.z);
        if (!Walkable(sc)) return false;
    }
    start.y = height[size_t(sc)];
    const int sr = rectOf[size_t(sc)];
    const int island = rects[size_t(sr)].island;
    // The goal, or the reachable point nearest to it.
    Vector3 goal = to;
    int gr = -1;
    int gc = CellAt(to.x, to.z);
    NavMeshPathStatus status = NavMeshPathStatus::PathComplete;
    // The island test settles beforehand whether the goal can be reached, so the search is not run
    // to exhaustion on an unreachable one.
    if (Walkable(gc) && rects[size_t(rectOf[size_t(gc)])].island == island &&
        std::fabs(height[size_t(gc)] - to.y) <= settings.agentHeight) {
        gr = rectOf[size_t(gc)];
        goal.y = height[size_t(gc)];
    } else {
        status = NavMeshPathStatus::PathPartial;
        float best = std::numeric_limits<float>::infinity();
        for (size_t r = 0; r < rects.size(); ++r) {
            const Rect& R = rects[r];
            if (R.island != island) continue;
            // Clamped between the centres of the outermost cells, so a partial goal stays half a
            // cell inside its rectangle. The start's own rectangle is among the candidates.
            Vector3 q{Clamp(to.x, cellX(R.i0), cellX(R.i1)), R.y, Clamp(to.z, cellZ(R.k0), cellZ(R.k1))};
            float dist = Vector3::Distance(q, to);
            if (dist < best) best = dist, goal = q, gr = int(r);
        }
    }
    // A* over the rectangles. A rectangle is entered at the point of its
    // opening nearest to where the path stood; the goal is a node of its own.
    Scratch& s = scratch_;
    const size_t count = rects.size() + 1;
    const int goalNode = int(rects.size());
    if (s.g.size() < count) {
        s.g.resize(count), s.px.resize(count), s.pz.resize(count), s.parent.resize(count);
        s.parentLink.resize(count), s.seen.resize(count, 0);
    }
    // Raising the stamp makes all nodes unseen without clearing the arrays. When the counter wraps
    // to 0 the old marks are wiped, or they could pass for current ones.
    if (++s.stamp == 0) std::fill(s.seen.begin(), s.seen.end(), 0), s.stamp = 1;
    auto touch = [&](int node) {
        if (s.seen[size_t(node)] != s.stamp) {
            s.seen[size_t(node)] = s.stamp;
            s.g[size_t(node)] = std::numeric_limits<float>::infinity();
            s.parent[size_t(node)] = -1;
        }
    };
    const P2 goal2{goal.x, goal.z};
    s.heap.clear();
    auto push = [&](float f, int node) {
        // The standard heap keeps the largest on top, so the estimate is negated to get the
        // smallest first.
        s.heap.push_back({-f, node});
        std::push_heap(s.heap.begin(), s.heap.end());
    };
    touch(sr);
    s.g[size_t(sr)] = 0;
    s.px[size_t(sr)] = start.x, s.pz[size_t(sr)] = start.z;
    push(Dist({start.x, start.z}, goal2), sr);
    bool reached = false;
    while (!s.heap.empty()) {
        std::pop_heap(s.heap.begin(), s.heap.end());
        auto [negf, u] = s.heap.back();
        s.heap.pop_back();
        if (u == goalNode) {
            reached = true;
            break;
        }
        P2 pu{s.px[size_t(u)], s.pz[size_t(u)]};
        float gu = s.g[size_t(u)];
        // Entries are not removed when a rectangle gets a cheaper entry point. The old one shows
        // by its larger estimate: pushed at 9 while cost plus distance is now 8, it is skipped.
        if (-negf > gu + Dist(pu, goal2) + 1e-4f) continue;  // a stale entry
        // Entering the goal's rectangle is not arriving, as the entry point may be far from the
        // goal. The last straight stretch is added and queued, so another way in can still win.
        if (u == gr) {
            touch(goalNode);
            float ng = gu + Dist(pu, goal2);
            if (ng < s.g[size_t(goalNode)]) {
                s.g[size_t(goalNode)] = ng;
                s.parent[size_t(goalNode)] = u;
                push(ng, goalNode);
            }
        }
        const Rect& R = rects[size_t(u)];
        for (int li = R.firstLink; li < R.firstLink + R.linkCount; ++li) {
            const Link& l = links[size_t(li)];
            P2 q = ClosestOnSegment({l.x0, l.z0}, {l.x1, l.z1}, pu);
            float ng = gu + Dist(pu, q);
            touch(l.to);
            // The gain must exceed rounding error, or nodes could be reopened over differences
            // that mean nothing.
            if (ng + 1e-5f < s.g[size_t(l.to)]) {
                s.g[size_t(l.to)] = ng;
                s.px[size_t(l.to)] = q.x, s.pz[size_t(l.to)] = q.z;
                s.parent[size_t(l.to)] = u;
                s.parentLink[size_t(l.to)] = li;
                push(ng + Dist(q, goal2), l.to);
            }
        }
    }
    if (!reached) return false;  // cannot happen within one island
    // The openings crossed, start to goal, as (left, right) seen walking through.
    // Kept from call to call, so a soldier replanning its walk allocates nothing.
    static thread_local std::vector<std::pair<P2, P2>> portals;
    static thread_local std::vector<float> portalY;
    portals.clear();
    portalY.clear();
    // Follows the parents back from the goal, hence the reversal below. The start's cost of 0
    // cannot be beaten, so the walk ends there; with both ends in one rectangle it adds nothing.
    for (int node = s.parent[size_t(goalNode)]; node != sr; node = s.parent[size_t(node)]) {
        const Link& l = links[size_t(s.parentLink[size_t(node)])];
        const Rect& from2 = rects[size_t(s.parent[size_t(node)])];
        const Rect& to2 = rects[size_t(node)];
        P2 a{l.x0, l.z0}, b{l.x1, l.z1};
        // Walking direction across the opening: from one rectangle's side to the other's.
        P2 mid{(a.x + b.x) / 2, (a.z + b.z) / 2};
        P2 fromC{(cellX(from2.i0) + cellX(from2.i1)) / 2, (cellZ(from2.k0) + cellZ(from2.k1)) / 2};
        P2 dir{mid.x - fromC.x, mid.z - fromC.z};
        if (std::fabs(l.x0 - l.x1) < 1e-6f) dir = {mid.x > fromC.x ? 1.0f : -1.0f, 0};
        else dir = {0, mid.z > fromC.z ? 1.0f : -1.0f};
        // Left of the walking direction when the cross product is positive.
        float side = dir.x * (a.z - mid.z) - dir.z * (a.x - mid.x);
        portals.push_back(side > 0 ? std::make_pair(a, b) : std::make_pair(b, a));
        portalY.push_back(std::max(from2.y, to2.y));
    }
    std::reverse(portals.begin(), portals.end());
    std::reverse(portalY.begin(), portalY.end());
    P2 s2{start.x, start.z};
    // Start and goal become openings of no width, so the loop below needs no special case for the
    // ends. portalY must stay index for index with portals.
    portals.insert(portals.begin(), {s2, s2});
    portalY.insert(portalY.begin(), start.y);
    portals.push_back({goal2, goal2});
    portalY.push_back(goal.y);
    // Pull the string through the openings.
    out.corners.push_back(start);
    // The funnel from apex through left and right holds the directions still open. An opening that
    // narrows it moves a side in; one that passes beyond the other side makes that side a corner,
    // and the scan restarts behind it. From (0,0) through left (1,1) and right (2,1) to (0,3), the
    // goal lies beyond the left side, so the corners are (0,0), (1,1), (0,3).
    P2 apex = s2, left = s2, right = s2;
    size_t apexI = 0, leftI = 0, rightI = 0;
    auto add = [&](P2 p, size_t i) {
        Vector3 v{p.x, portalY[i], p.z};
        int c = CellAt(p.x, p.z);
        // The height kept for the opening is the higher of its two sides and serves where the
        // corner's cell is not walkable.
        if (Walkable(c)) v.y = height[size_t(c)];
        if (!Same({out.corners.back().x, out.corners.back().z}, p)) out.corners.push_back(v);
    };
    for (size_t i = 1; i < portals.size(); ++i) {
        P2 pl = portals[i].first, pr = portals[i].second;
        if (Cross(apex, right, pr) <= 0) {
            if (Same(apex, right) || Cross(apex, left, pr) > 0) {
                right = pr, rightI = i;
            } else {
                add(left, leftI);
                apex = left, apexI = leftI;
                right = left = apex, rightI = leftI = apexI;
                i = apexI;
                continue;
            }
        }
        if (Cross(apex, left, pl) >= 0) {
            if (Same(apex, left) || Cross(apex, right, pl) < 0) {
                left = pl, leftI = i;
            } else {
                add(right, rightI);
                apex = right, apexI = rightI;
                right = left = apex, rightI = leftI = apexI;
                i = apexI;
                continue;
            }
        }
    }
    // A successful path has at least two corners, even when start and goal coincide, and its last
    // one is the exact goal. NavMeshAgent starts at corner 1 and relies on this.
    if (!Same({out.corners.back().x, out.corners.back().z}, goal2) || out.corners.size() == 1) out.corners.push_back(goal);
    else out.corners.back() = goal;
    out.status = status;
    return true;
}

bool NavMesh::SamplePosition(Vector3 sourcePosition, NavMeshHit& hit, float maxDistance, int) {
    hit = {};
    const auto& data = World::current().navMesh();
    return data && data->SamplePosition(sourcePosition, maxDistance, hit);
}

bool NavMesh::CalculatePath(Vector3 sourcePosition, Vector3 targetPosition, int, NavMeshPath& path) {
    path = {};
    const auto& data = World::current().navMesh();
    return data && data->CalculatePath(sourcePosition, targetPosition, path);
}

}  // namespace engine
