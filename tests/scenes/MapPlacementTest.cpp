// The shipped maps are places one can play in: every soldier, bomb and barrel
// stands on something with room around it, helicopters start and fly in open
// air, everyone on the ground can walk to the player, and no two maps are the
// same map.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/World.h"
#include "native/FileDataSource.h"
#include "scenes/MapData.h"

namespace {

using scenes::MapData;
using scenes::PointData;
using scenes::StaticBox;

// A standing soldier, roughly: 0.4 m around the point, 1.8 m tall.
constexpr float kRadius = 0.4f;
constexpr float kHeight = 1.8f;
// Slack in metres for comparing heights, so that a point set exactly on a floor neither collides
// with that floor nor misses its top through float rounding.
constexpr float kEps = 0.01f;

struct Extent {
    float x0, x1, y0, y1, z0, z1;
};

// Turns a box's centre and full size into its two faces on each axis: centre 2 and size 4 give 0
// to 4.
Extent Of(const StaticBox& b) {
    return {b.center.x - b.size.x / 2, b.center.x + b.size.x / 2, b.center.y - b.size.y / 2,
            b.center.y + b.size.y / 2, b.center.z - b.size.z / 2, b.center.z + b.size.z / 2};
}

// Distance on the ground plane from a point to the box's outline, 0 inside it or on its edge. For
// an outline from 0 to 2 on both axes, the point (5, 6) gives dx 3 and dz 4, so 5.
float FlatDistance(const Extent& e, float x, float z) {
    float dx = std::max({e.x0 - x, 0.0f, x - e.x1});
    float dz = std::max({e.z0 - z, 0.0f, z - e.z1});
    return std::sqrt(dx * dx + dz * dz);
}

// The first box a soldier standing at p would be inside of, or null.
const StaticBox* Blocking(const MapData& m, engine::Vector3 p) {
    for (const auto& b : m.staticBoxes) {
        Extent e = Of(b);
        // The body is shortened by kEps at both ends, to the span from p.y + 0.01 to p.y + 1.79. A
        // floor whose top is at p.y therefore does not block, nor does a ceiling exactly 1.8 m up,
        // while a kerb 0.3 m high does.
        bool overlapsHeight = e.y0 < p.y + kHeight - kEps && e.y1 > p.y + kEps;
        // A box exactly kRadius away still leaves room. The result points into m.staticBoxes, so
        // it is good only as long as m is.
        if (overlapsHeight && FlatDistance(e, p.x, p.z) < kRadius) return &b;
    }
    return nullptr;
}

// Whether p is on the top face of some box.
bool StandsOnATop(const MapData& m, engine::Vector3 p) {
    for (const auto& b : m.staticBoxes) {
        Extent e = Of(b);
        // Only the point itself has to lie over the top, edges included; the body around it may
        // overhang.
        if (std::fabs(e.y1 - p.y) <= kEps && p.x >= e.x0 && p.x <= e.x1 && p.z >= e.z0 && p.z <= e.z1) return true;
    }
    return false;
}

struct Group {
    std::string name;
    std::vector<PointData> points;
};

// Points where someone or something stands on the ground or a roof.
std::vector<Group> StandingGroups(const MapData& m) {
    // The flying points are absent because nothing holds them up; the helicopter test below checks
    // them instead. The single sniperSpawn is wrapped in a list so that it is treated like the
    // rest.
    return {{"PlayerSpawnPoint", m.PlayerSpawnPoint},
            {"TDM_PlayerSpawnPoints.spawnPoints", m.TDM_PlayerSpawnPoints.spawnPoints},
            {"EnemySpawnPont", m.EnemySpawnPont},
            {"CompanionSpawnPoint", m.CompanionSpawnPoint},
            {"sniperSpawn", {m.sniperSpawn}},
            {"sniperEnemiesPos", m.sniperEnemiesPos},
            {"BombArray1", m.BombArray1},
            {"BombArray2", m.BombArray2},
            {"ExplosiveBarrels", m.ExplosiveBarrels},
            {"spawnPositionsEnemy", m.spawnPositionsEnemy},
            {"spawnPositionsFriend", m.spawnPositionsFriend},
            {"SpawnCoinsPickup", m.SpawnCoinsPickup}};
}

// Points that walking soldiers (and the player) use: they must be joined on foot.
std::vector<Group> WalkingGroups(const MapData& m) {
    // Sniper posts and barrels are left out: the walking test wants every point here at the height
    // of the player's spawn and joined to it, which a post on a roof could not meet.
    return {{"PlayerSpawnPoint", m.PlayerSpawnPoint},
            {"TDM_PlayerSpawnPoints.spawnPoints", m.TDM_PlayerSpawnPoints.spawnPoints},
            {"EnemySpawnPont", m.EnemySpawnPont},
            {"CompanionSpawnPoint", m.CompanionSpawnPoint},
            {"BombArray1", m.BombArray1},
            {"BombArray2", m.BombArray2},
            {"spawnPositionsEnemy", m.spawnPositionsEnemy},
            {"spawnPositionsFriend", m.spawnPositionsFriend},
            {"SpawnCoinsPickup", m.SpawnCoinsPickup}};
}

std::string Where(const Group& g, size_t i, engine::Vector3 p) {
    return g.name + "[" + std::to_string(i) + "] at (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " +
           std::to_string(p.z) + ")";
}

// Which cells of a 0.25 m grid at one height a soldier can walk to from a start.
class FootGrid {
public:
    // Must stay well below twice kRadius. A step that crosses a box, however thin, has an end
    // within 0.125 m of it, so Blocking rejects that cell and the flood cannot jump through a
    // wall.
    static constexpr float kCell = 0.25f;

    // Sizes the grid to the flat bounds of all the boxes together. The bounds start inside out, so
    // the map needs at least one box. The map is kept by reference and must outlive the grid.
    FootGrid(const MapData& m, float floorY) : m_(m), y_(floorY) {
        x0_ = z0_ = 1e9f;
        float x1 = -1e9f, z1 = -1e9f;
        for (const auto& b : m.staticBoxes) {
            Extent e = Of(b);
            x0_ = std::min(x0_, e.x0), z0_ = std::min(z0_, e.z0);
            x1 = std::max(x1, e.x1), z1 = std::max(z1, e.z1);
        }
        // Snapping the origin down to a multiple of kCell puts points authored on quarter metres
        // right on a cell: -10.1 becomes -10.25.
        x0_ = std::floor(x0_ / kCell) * kCell, z0_ = std::floor(z0_ / kCell) * kCell;
        // The extra one counts both ends: from -10 to 10 there are 80 steps and 81 cells.
        nx_ = int((x1 - x0_) / kCell) + 1, nz_ = int((z1 - z0_) / kCell) + 1;
        reached_.assign(size_t(nx_) * nz_, false);
    }

    // Spreads breadth first to the four side neighbours, never diagonally, so it cannot slip
    // between two boxes that meet at a corner. If the start cell is off a top or blocked, nothing
    // is marked and Reached stays false everywhere.
    void FloodFrom(engine::Vector3 start) {
        std::deque<std::pair<int, int>> todo;
        auto visit = [&](int i, int k) {
            if (i < 0 || k < 0 || i >= nx_ || k >= nz_ || reached_[Index(i, k)]) return;
            engine::Vector3 c{x0_ + i * kCell, y_, z0_ + k * kCell};
            // Each cell is tested at the one height y_, so ground at another level counts as a gap
            // even where a small step would join it.
            if (!StandsOnATop(m_, c) || Blocking(m_, c)) return;
            // Marked when queued, not when taken out, so a cell enters the queue only once however
            // many neighbours offer it.
            reached_[Index(i, k)] = true;
            todo.emplace_back(i, k);
        };
        visit(CellX(start.x), CellZ(start.z));
        while (!todo.empty()) {
            // The pair is copied out, since pop_front destroys the element.
            auto [i, k] = todo.front();
            todo.pop_front();
            visit(i + 1, k), visit(i - 1, k), visit(i, k + 1), visit(i, k - 1);
        }
    }

    // Ignores p.y: a point on a roof above a reached cell also answers true, so callers must check
    // the height themselves. Points outside the grid answer false.
    bool Reached(engine::Vector3 p) const {
        int i = CellX(p.x), k = CellZ(p.z);
        return i >= 0 && k >= 0 && i < nx_ && k < nz_ && reached_[Index(i, k)];
    }

private:
    // Rounds to the nearest cell rather than truncating: with x0_ at -10, -9.8 lies 0.8 cells
    // along and goes to cell 1. Truncation would also pull a point just below the origin into cell
    // 0 instead of giving -1, which the range checks refuse.
    int CellX(float x) const { return int(std::lround((x - x0_) / kCell)); }
    int CellZ(float z) const { return int(std::lround((z - z0_) / kCell)); }
    size_t Index(int i, int k) const { return size_t(k) * nx_ + i; }

    const MapData& m_;
    float y_;
    float x0_, z0_;
    int nx_ = 0, nz_ = 0;
    std::vector<bool> reached_;
};

// Whether the segment from a to b passes through the inside of box e.
bool PlacementSegmentCrosses(const Extent& e, engine::Vector3 a, engine::Vector3 b) {
    const float from[3] = {a.x, a.y, a.z}, to[3] = {b.x, b.y, b.z};
    const float lo[3] = {e.x0, e.y0, e.z0}, hi[3] = {e.x1, e.y1, e.z1};
    // The segment runs from t = 0 at a to t = 1 at b, and each axis cuts the range down to the
    // part between the box's two faces. With x from 0 to 10 and faces at 4 and 6 that leaves 0.4
    // to 0.6; if z then allows only 0.7 to 0.9, the range is empty and the box is missed.
    float t0 = 0, t1 = 1;
    for (int i = 0; i < 3; ++i) {
        const float d = to[i] - from[i];
        // A segment parallel to these faces would divide by nearly zero. It either lies between
        // them all along and sets no limit, or misses the box; running along a face counts as a
        // miss.
        if (std::fabs(d) < 1e-9f) {
            if (from[i] <= lo[i] || from[i] >= hi[i]) return false;
            continue;
        }
        float u = (lo[i] - from[i]) / d, v = (hi[i] - from[i]) / d;
        // Going towards smaller coordinates the far face comes first: from 10 to 0, faces 4 and 6
        // give 0.6 and 0.4.
        if (u > v) std::swap(u, v);
        t0 = std::max(t0, u), t1 = std::min(t1, v);
        // Equality counts as a miss too, so grazing an edge or corner hides nothing.
        if (t0 >= t1) return false;
    }
    return true;
}

// Checks the map data alone, once per map: no scene is loaded, so a failure here points at the
// data and not at how a scene is built.
class ShippedMapPlacement : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        world.SetData(std::make_unique<native::FileDataSource>(FPS_TEST_DATA_DIR));
        map = scenes::LoadMapData(GetParam());
    }
    engine::World world;
    MapData map;
};

TEST_P(ShippedMapPlacement, StandingPointsAreOnATopAndClearOfEveryBox) {
    for (const auto& g : StandingGroups(map)) {
        for (size_t i = 0; i < g.points.size(); ++i) {
            engine::Vector3 p = g.points[i].position;
            // Both checks are needed: a point on the floor inside a crate has a top under it, and
            // a point floating in mid-air is clear of every box.
            EXPECT_TRUE(StandsOnATop(map, p)) << Where(g, i, p) << " stands on nothing";
            if (const StaticBox* b = Blocking(map, p)) ADD_FAILURE() << Where(g, i, p) << " is inside " << b->name;
        }
    }
}

TEST_P(ShippedMapPlacement, GroundSoldiersCanWalkToThePlayer) {
    engine::Vector3 start = map.PlayerSpawnPoint[0].position;
    FootGrid grid(map, start.y);
    grid.FloodFrom(start);
    for (const auto& g : WalkingGroups(map)) {
        for (size_t i = 0; i < g.points.size(); ++i) {
            engine::Vector3 p = g.points[i].position;
            // Has to go with the next check, since the grid knows one height only and Reached
            // looks at x and z alone.
            EXPECT_NEAR(p.y, start.y, kEps) << Where(g, i, p) << " is not on the ground";
            EXPECT_TRUE(grid.Reached(p)) << Where(g, i, p) << " cannot be reached on foot";
        }
    }
}

TEST_P(ShippedMapPlacement, HelicoptersStartAndFlyInOpenAir) {
    constexpr float kRotorClearance = 4.0f;  // from any box, every way
    constexpr float kMinAltitude = 15.0f;
    for (size_t h = 0; h < map.HeliSpawnPoints.size(); ++h) {
        const auto& heli = map.HeliSpawnPoints[h];
        // The start, each waypoint, and 1 m steps along the straight legs between
        // them (the closing leg too, on a loop).
        std::vector<engine::Vector3> route = {heli.point.position};
        for (const auto& w : heli.wayPoint) route.push_back(w.position);
        // A looping helicopter needs at least one waypoint here. The closing leg returns to the
        // first waypoint, not to the start point.
        if (heli.Loop) route.push_back(heli.wayPoint.front().position);
        std::vector<engine::Vector3> stops;
        for (size_t s = 0; s + 1 < route.size(); ++s) {
            // The length is cut to whole metres, so strides can slightly exceed 1 m: a 7.6 m leg
            // gets 7 steps of about 1.09 m. A leg under 1 m still gets one step, which also avoids
            // dividing by zero.
            int steps = std::max(1, int(engine::Vector3::Distance(route[s], route[s + 1])));
            for (int t = 0; t < steps; ++t)
                stops.push_back(engine::Vector3::Lerp(route[s], route[s + 1], float(t) / float(steps)));
        }
        // Each leg adds its start but not its end, which the next leg adds; the last end has to be
        // added here.
        stops.push_back(route.back());
        for (size_t s = 0; s < stops.size(); ++s) {
            engine::Vector3 p = stops[s];
            std::string where = "HeliSpawnPoints[" + std::to_string(h) + "] near (" + std::to_string(p.x) + ", " +
                                std::to_string(p.y) + ", " + std::to_string(p.z) + ")";
            EXPECT_GE(p.y, kMinAltitude) << where;
            for (const auto& b : map.staticBoxes) {
                Extent e = Of(b);
                float dy = std::max({e.y0 - p.y, 0.0f, p.y - e.y1});
                // Joins the flat and the vertical gap into the straight distance to the box, 0
                // when the point is inside it.
                float d = std::hypot(FlatDistance(e, p.x, p.z), dy);
                EXPECT_GE(d, kRotorClearance) << where << " is close to " << b.name;
            }
        }
    }
}

// The player cannot leave the sniper post, so a ground sniper whose post is
// hidden from it can never be shot, and the level never ends.
TEST_P(ShippedMapPlacement, EveryEnemyPostIsInTheSniperPostsSight) {
    constexpr float kEye = 1.6f, kHead = 1.65f, kChest = 1.15f;
    const engine::Vector3 eye = map.sniperSpawn.position + engine::Vector3::up() * kEye;
    const Group posts{"sniperEnemiesPos", map.sniperEnemiesPos};
    for (size_t i = 0; i < posts.points.size(); ++i) {
        const engine::Vector3 p = posts.points[i].position;
        // Head and chest must both be in view, so a low wall that covers only the chest fails the
        // post.
        for (float height : {kHead, kChest})
            for (const auto& b : map.staticBoxes)
                EXPECT_FALSE(PlacementSegmentCrosses(Of(b), eye, p + engine::Vector3::up() * height))
                    << Where(posts, i, p) << " is hidden by " << b.name << " at " << height << " m";
    }
}

INSTANTIATE_TEST_SUITE_P(Maps, ShippedMapPlacement, ::testing::ValuesIn(scenes::MapSceneNames()),
                         [](const auto& info) { return info.param; });

// A map copied from another and not redone would pass every check above.
TEST(ShippedMaps, AreFourDifferentPlaces) {
    engine::World world;
    world.SetData(std::make_unique<native::FileDataSource>(FPS_TEST_DATA_DIR));
    std::vector<MapData> maps;
    for (const auto& name : scenes::MapSceneNames()) maps.push_back(scenes::LoadMapData(name));

    // Names, tags and layers are left out, so renaming the boxes of a copied map does not make it
    // a different place. The order of the boxes does count.
    auto layout = [](const MapData& m) {
        std::vector<std::vector<float>> boxes;
        for (const auto& b : m.staticBoxes)
            boxes.push_back({b.center.x, b.center.y, b.center.z, b.size.x, b.size.y, b.size.z});
        return boxes;
    };
    auto spots = [](const std::vector<PointData>& pts) {
        std::vector<std::vector<float>> v;
        for (const auto& p : pts) v.push_back({p.position.x, p.position.y, p.position.z});
        return v;
    };
    // Starting b after a takes each pair once and never compares a map with itself: four maps make
    // six pairs.
    for (size_t a = 0; a < maps.size(); ++a) {
        for (size_t b = a + 1; b < maps.size(); ++b) {
            std::string pair = maps[a].scene + " and " + maps[b].scene;
            EXPECT_NE(layout(maps[a]), layout(maps[b])) << pair << " have the same geometry";
            EXPECT_NE(spots(maps[a].PlayerSpawnPoint), spots(maps[b].PlayerSpawnPoint)) << pair;
            EXPECT_NE(spots(maps[a].EnemySpawnPont), spots(maps[b].EnemySpawnPont)) << pair;
            EXPECT_NE(spots({maps[a].sniperSpawn}), spots({maps[b].sniperSpawn})) << pair;
            EXPECT_NE(maps[a].LevelEnemyCounts(), maps[b].LevelEnemyCounts()) << pair;
        }
    }
}

}  // namespace
