#pragma once
// Where walkers can go, built from the static boxes of a map.
//
// The floor is sampled on a square grid (0.5 m cells): a cell is walkable
// where the highest box top under its centre has an agent's height of room
// above it and no box rises into that room within the agent's radius, so the
// radius stays clear of walls. Neighbouring cells join where the step between
// them is at most the agent's climb. Cells of one height are merged greedily
// into rectangles; paths are A* over the rectangles through the openings
// between them, then pulled taut through those openings so an agent walks
// straight lines from corner to corner instead of along the cells.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/Math.h"
#include "engine/Shapes.h"

namespace engine {

struct NavMeshBuildSettings {
    float agentRadius = 0.4f;
    float agentHeight = 1.8f;
    float agentClimb = 0.4f;  // the highest step walked up without a jump
    float cellSize = 0.5f;
};

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

struct NavMeshPath {
    std::vector<Vector3> corners;  // from the start to the end, both included
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
};

struct NavMeshHit {
    Vector3 position;
    float distance = 0;
    bool hit = false;
};

struct NavMeshData {
    struct Link {
        int to;
        float x0, z0, x1, z1;  // the opening's ends
    };
    struct Rect {
        int i0, k0, i1, k1;  // cells, inclusive
        float y;
        int island;
        int firstLink, linkCount;
    };

    NavMeshBuildSettings settings;
    float x0 = 0, z0 = 0;  // the grid's corner
    int nx = 0, nz = 0;
    std::vector<float> height;   // per cell: the walking height, when walkable
    std::vector<int> rectOf;     // per cell: its rectangle, -1 where not walkable
    std::vector<Rect> rects;
    std::vector<Link> links;

    static std::shared_ptr<NavMeshData> Build(std::span<const Bounds> boxes, const NavMeshBuildSettings& settings);

    // A path from `from` to `to`. A goal that cannot be reached gives a
    // partial path to the reachable point nearest to it. False (and an invalid
    // path) when `from` is not near walkable ground.
    bool CalculatePath(Vector3 from, Vector3 to, NavMeshPath& out) const;
    // The walkable point nearest to p within maxDistance.
    bool SamplePosition(Vector3 p, float maxDistance, NavMeshHit& hit) const;

    int CellAt(float x, float z) const;  // -1 off the grid
    bool Walkable(int cell) const { return cell >= 0 && rectOf[size_t(cell)] >= 0; }
    float cellX(int i) const { return x0 + (float(i) + 0.5f) * settings.cellSize; }
    float cellZ(int k) const { return z0 + (float(k) + 0.5f) * settings.cellSize; }

private:
    struct Scratch {
        std::vector<float> g;
        std::vector<float> px, pz;
        std::vector<int> parent, parentLink;
        std::vector<uint32_t> seen;
        uint32_t stamp = 0;
        std::vector<std::pair<float, int>> heap;
    };
    mutable Scratch scratch_;
};

// The game's navigation calls, on the current world's navigation data.
struct NavMesh {
    static bool SamplePosition(Vector3 sourcePosition, NavMeshHit& hit, float maxDistance, int areaMask = -1);
    static bool CalculatePath(Vector3 sourcePosition, Vector3 targetPosition, int areaMask, NavMeshPath& path);
};

}  // namespace engine
