// The walkable grid, paths over it, and agents walking them.
#include <gtest/gtest.h>

#include "WorldFixture.h"

using namespace engine;
using enginetest::MakeBox;
using enginetest::MakeFloor;

namespace {

class NavigationTest : public ::testing::Test {
protected:
    void Build() {
        auto* g = GameObject::Create("Surface");
        surface = g->AddComponent<NavMeshSurface>();
        surface->BuildNavMesh();
    }
    // Whether a straight walk from a to b keeps the agent's radius off every box
    // that rises above the floor.
    static bool ClearOfBoxes(Vector3 a, Vector3 b, float radius) {
        int steps = int(Vector3::Distance(a, b) / 0.05f) + 1;
        for (int i = 0; i <= steps; ++i) {
            Vector3 p = Vector3::Lerp(a, b, float(i) / float(steps)) + Vector3{0, 1, 0};
            for (Collider* c : Physics::OverlapSphere(p, radius - 0.05f))
                if (c->name() != "Floor") return false;
        }
        return true;
    }
    World world;
    NavMeshSurface* surface = nullptr;
};

TEST_F(NavigationTest, PathGoesAroundAWallInStraightLegsClearOfIt) {
    MakeFloor();
    MakeBox("Wall", {0, 1.5f, 0}, {12, 3, 1});  // x from -6 to 6, across the way
    Build();
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({1, 0, -5}, {1, 0, 5}, kAllLayers, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    // Around the nearer end: start, two corners at the wall's end, goal.
    ASSERT_EQ(path.corners.size(), 4u);
    EXPECT_NEAR(path.corners.front().z, -5, 1e-4);
    EXPECT_NEAR(path.corners.back().x, 1, 1e-4);
    EXPECT_NEAR(path.corners.back().z, 5, 1e-4);
    float length = 0;
    for (size_t i = 1; i < path.corners.size(); ++i) {
        if (i + 1 < path.corners.size()) {
            EXPECT_GT(path.corners[i].x, 6) << "corner " << i << " is not round the nearer end";
        }
        EXPECT_TRUE(ClearOfBoxes(path.corners[i - 1], path.corners[i], 0.4f)) << "leg " << i;
        length += Vector3::Distance(path.corners[i - 1], path.corners[i]);
    }
    // Taut: close to the shortest way round (two straight legs past the corner).
    float shortest = 2 * std::hypot(6.4f - 1, 5.0f);
    EXPECT_LT(length, shortest + 1.5f);
}

TEST_F(NavigationTest, AnAgentWalksAroundTheWallAndStopsAtItsStoppingDistance) {
    MakeFloor();
    MakeBox("Wall", {0, 1.5f, 0}, {12, 3, 1});
    Build();
    auto* g = GameObject::Create("Soldier");
    g->transform()->setPosition({1, 0, -5});
    auto* agent = g->AddComponent<NavMeshAgent>();
    agent->speed = 4;
    agent->stoppingDistance = 1.5f;
    ASSERT_TRUE(agent->SetDestination({1, 0, 5}));
    float walked = 0;
    Vector3 last = g->transform()->position();
    for (int i = 0; i < 600; ++i) {
        world.Step();
        Vector3 p = g->transform()->position();
        EXPECT_LE(Vector3::Distance(p, last), 4.0f / 60 + 1e-4f) << "faster than its speed";
        EXPECT_TRUE(ClearOfBoxes(last, p, 0.4f)) << "walked into the wall at frame " << i;
        walked += Vector3::Distance(p, last);
        last = p;
    }
    EXPECT_NEAR(agent->remainingDistance(), 1.5f, 1e-3);
    EXPECT_EQ(agent->velocity(), Vector3::zero());
    EXPECT_GT(g->transform()->position().z, 0.5f) << "not round the wall";
    // While stopped, and in stopped time, it does not move.
    agent->isStopped = false;
    ASSERT_TRUE(agent->SetDestination({1, 0, 9}));
    world.SetTimeScale(0);
    Vector3 before = g->transform()->position();
    world.Step(30);
    EXPECT_EQ(g->transform()->position(), before);
    world.SetTimeScale(1);
    agent->isStopped = true;
    world.Step(30);
    EXPECT_EQ(g->transform()->position(), before);
}

TEST_F(NavigationTest, AClosedRoomGivesAPartialPathToTheNearestReachablePoint) {
    MakeFloor();
    // A room of 6 m inside, walls 1 m thick, no door.
    MakeBox("N", {0, 1.5f, 3.5f}, {8, 3, 1});
    MakeBox("S", {0, 1.5f, -3.5f}, {8, 3, 1});
    MakeBox("E", {3.5f, 1.5f, 0}, {1, 3, 6});
    MakeBox("W", {-3.5f, 1.5f, 0}, {1, 3, 6});
    Build();
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({12, 0, 0}, {1, 0, 0}, kAllLayers, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    // It ends outside the east wall, the nearest to the goal, its radius off it.
    EXPECT_NEAR(path.corners.back().x, 4.0f + 0.4f, 0.4f);
    EXPECT_NEAR(path.corners.back().z, 0, 0.3f);
    // A goal inside the wall itself is no better.
    ASSERT_TRUE(NavMesh::CalculatePath({12, 0, 0}, {3.5f, 0, 0}, kAllLayers, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    // With a door in the south wall, the same goal is reached.
    GameObject::Find("S")->SetActive(false);
    MakeBox("S1", {-2.5f, 1.5f, -3.5f}, {3, 3, 1});
    MakeBox("S2", {2.5f, 1.5f, -3.5f}, {3, 3, 1});  // a 2 m door around x = 0
    Build();
    ASSERT_TRUE(NavMesh::CalculatePath({12, 0, 0}, {0, 0, 0}, kAllLayers, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    EXPECT_NEAR(path.corners.back().x, 0, 1e-4);
}

TEST_F(NavigationTest, SamplePositionSnapsOntoWalkableGround) {
    MakeFloor();
    MakeBox("Crate", {0, 0.5f, 0}, {2, 1, 2});
    MakeBox("Step", {10, 0.1f, 0}, {2, 0.2f, 2});
    Build();
    struct Case {
        Vector3 from;
        float maxDistance;
        bool hit;
        Vector3 at;
    };
    const Case cases[] = {
        {{5, 2, 5}, 3, true, {5, 0, 5}},          // dropped onto the floor
        {{10, 1, 0}, 2, true, {10, 0.2f, 0}},     // onto the step's top
        {{1.2f, 0.2f, 0}, 0.2f, false, {}},       // hard by the crate: its radius is kept clear
        {{1.2f, 0.0f, 0}, 1, true, {1.5f, 0, 0}},
        {{0, 1, 0}, 1, true, {0, 1, 0}},          // the crate's own top stands free
        {{100, 0, 0}, 5, false, {}},
    };
    for (const Case& c : cases) {
        NavMeshHit hit;
        EXPECT_EQ(NavMesh::SamplePosition(c.from, hit, c.maxDistance), c.hit) << c.from.x;
        if (!c.hit) continue;
        EXPECT_NEAR(hit.position.x, c.at.x, 0.01f) << c.from.x;
        EXPECT_NEAR(hit.position.y, c.at.y, 0.01f) << c.from.x;
        EXPECT_NEAR(hit.position.z, c.at.z, 0.01f) << c.from.x;
    }
}

}  // namespace
