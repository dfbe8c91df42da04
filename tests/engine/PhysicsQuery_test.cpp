// Rays, thick rays and sphere overlaps against boxes, balls and capsules.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include <array>
#include <limits>

#include "WorldFixture.h"
#include "engine/DataFile.h"
#include "native/FileDataSource.h"

using namespace engine;
using enginetest::MakeBall;
using enginetest::MakeBox;
using enginetest::PhysicsTest;

namespace {

// A null collider reads as "nothing", so a table of expected names can hold a miss too, as the
// mask test does with layer 5.
std::string NameOf(const RaycastHit& h) { return h.collider ? h.gameObject()->name() : "nothing"; }

TEST_F(PhysicsTest, RayStopsAtTheNearerOfTwoBoxesWhicheverWasMadeFirst) {
    for (bool farFirst : {true, false}) {
        // Each pass makes its boxes in a World of its own, so the two passes differ only in the
        // order of creation. Either way the near box's face stands at z = 10 - 1 = 9, just out of
        // reach of the 8.9 m ray.
        World w;
        if (farFirst) MakeBox("Far", {0, 1, 20}, {2, 2, 2});
        MakeBox("Near", {0, 1, 10}, {2, 2, 2});
        if (!farFirst) MakeBox("Far", {0, 1, 20}, {2, 2, 2});
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, 100));
        EXPECT_EQ(NameOf(hit), "Near");
        EXPECT_NEAR(hit.distance, 9, 1e-4);
        EXPECT_NEAR(hit.point.z, 9, 1e-4);
        EXPECT_NEAR(hit.normal.z, -1, 1e-5);
        // Too short to reach it.
        EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, 8.9f));
    }
}

TEST_F(PhysicsTest, RayPassesThroughAGapBetweenTwoBoxesAndHitsWhatIsBehind) {
    MakeBox("Left", {-1.5f, 1, 10}, {2, 2, 1});   // x from -2.5 to -0.5
    MakeBox("Right", {1.5f, 1, 10}, {2, 2, 1});   // x from 0.5 to 2.5
    MakeBox("Back", {0, 1, 30}, {10, 2, 1});
    RaycastHit hit;
    struct Case {
        float x;
        const char* hits;
    };
    // The gap runs from x = -0.5 to 0.5 and the ray has no thickness, so 0.45 slips through by
    // 0.05 and 0.55 meets the right box by as much.
    for (Case c : {Case{0, "Back"}, Case{0.45f, "Back"}, Case{0.55f, "Right"}, Case{-0.55f, "Left"}}) {
        ASSERT_TRUE(Physics::Raycast({c.x, 1, 0}, {0, 0, 1}, hit, 100)) << c.x;
        EXPECT_EQ(NameOf(hit), c.hits) << c.x;
    }
    // A slanted ray through the gap, across several grid columns.
    ASSERT_TRUE(Physics::Raycast({-4, 1, -10}, Vector3{4, 0, 20}.normalized(), hit));
    // The ray gains 0.2 in x for each unit of z. Starting at x = -4, z = -10, it crosses the gap
    // between x = -0.1 and 0.1 and reaches the back box's face at x = 3.9, inside its half width
    // of 5.
    EXPECT_EQ(NameOf(hit), "Back");
}

TEST_F(PhysicsTest, MasksSkipLayersAndTriggersCountOnlyWhenAsked) {
    // The three stand one behind another along the ray, with near faces at z = 4.5, 9.5 and 14.5,
    // so the first name hit tells which of them were skipped.
    MakeBox("Zone", {0, 1, 5}, {4, 4, 1}, 3, /*trigger=*/true);
    MakeBox("Soldier", {0, 1, 10}, {1, 2, 1}, 9);
    MakeBox("Wall", {0, 1, 15}, {4, 4, 1}, 0);
    struct Case {
        int mask;
        QueryTriggerInteraction q;
        const char* hits;
    };
    // A trigger has to pass two tests: its layer must be in the mask and the query must ask for
    // Collide. Layers 0 and 3 with Ignore therefore skip the zone and go on to the wall, while
    // with layer 3 left out of the mask Collide alone does not bring the zone back.
    const Case cases[] = {
        {kAllLayers, QueryTriggerInteraction::Ignore, "Soldier"},
        {kAllLayers, QueryTriggerInteraction::Collide, "Zone"},
        {1 << 0, QueryTriggerInteraction::Collide, "Wall"},
        {(1 << 0) | (1 << 3), QueryTriggerInteraction::Collide, "Zone"},
        {(1 << 0) | (1 << 3), QueryTriggerInteraction::Ignore, "Wall"},
        {1 << 5, QueryTriggerInteraction::Collide, "nothing"},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        // The return value is left unread because one row is a miss; the fresh hit made for each
        // row shows it through its null collider.
        Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, 100, c.mask, c.q);
        EXPECT_EQ(NameOf(hit), c.hits) << "mask " << c.mask;
    }
    // With every layer and triggers included, one ray passes through all three and lists them from
    // the nearest to the farthest.
    auto all = Physics::RaycastAll({0, 1, 0}, {0, 0, 1}, 100, kAllLayers, QueryTriggerInteraction::Collide);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(NameOf(all[0]), "Zone");
    EXPECT_EQ(NameOf(all[1]), "Soldier");
    EXPECT_EQ(NameOf(all[2]), "Wall");
}

TEST_F(PhysicsTest, CapsuleIsHitAtItsHeadSphereOrItsBody) {
    auto* g = GameObject::Create("Soldier");
    g->transform()->setPosition({0, 0, 10});
    auto* cap = g->AddComponent<CapsuleCollider>();
    cap->center = {0, 0.9f, 0};
    cap->radius = 0.3f;
    cap->height = 1.8f;  // spheres at y 0.3 and 1.5, top at 1.8
    struct Case {
        Vector3 origin, dir;
        bool hits;
        float distance;
        Vector3 normal;
    };
    // The second row passes 0.2 above the head sphere's centre at y = 1.5. Half the chord there is
    // sqrt(0.3² - 0.2²) = 0.224, so the hit comes at 9.776, and the normal is the offset from the
    // centre divided by the radius. From above, the ray falls from 5 to the top at 1.8, which is
    // 3.2. The last ray is 0.35 to the side of a body 0.3 in radius.
    const Case cases[] = {
        {{0, 1, 0}, {0, 0, 1}, true, 9.7f, {0, 0, -1}},                // the body, straight on
        {{0, 1.7f, 0}, {0, 0, 1}, true, 10 - std::sqrt(0.09f - 0.04f), {0, 0.2f / 0.3f, -std::sqrt(0.05f) / 0.3f}},
        {{0, 1.85f, 0}, {0, 0, 1}, false, 0, {}},                     // just over the head
        {{0, 5, 10}, {0, -1, 0}, true, 3.2f, {0, 1, 0}},               // from above onto the head
        {{0.35f, 1, 0}, {0, 0, 1}, false, 0, {}},                      // past its side
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        bool got = Physics::Raycast(c.origin, c.dir, hit, 100);
        ASSERT_EQ(got, c.hits) << c.origin.y;
        if (!got) continue;
        EXPECT_NEAR(hit.distance, c.distance, 1e-3) << c.origin.y;
        EXPECT_NEAR(hit.normal.y, c.normal.y, 1e-3) << c.origin.y;
        EXPECT_NEAR(hit.normal.z, c.normal.z, 1e-3) << c.origin.y;
    }
}

TEST_F(PhysicsTest, RayStartingInsideAColliderDoesNotHitItButHitsWhatIsBeyond) {
    MakeBox("Crate", {0, 1, 0}, {2, 2, 2});
    MakeBall("Head", {0, 1, 0}, 0.5f);
    MakeBox("Wall", {0, 1, 10}, {4, 4, 1});
    RaycastHit hit;
    // The start at z = 0.2 lies inside both the crate, which reaches to z = 1, and the ball, which
    // reaches to 0.5. Neither may report the surface the ray leaves by, so RaycastAll too finds
    // the wall alone.
    ASSERT_TRUE(Physics::Raycast({0, 1, 0.2f}, {0, 0, 1}, hit, 100));
    EXPECT_EQ(NameOf(hit), "Wall");
    EXPECT_EQ(Physics::RaycastAll({0, 1, 0.2f}, {0, 0, 1}, 100).size(), 1u);
    // From outside, the same crate is in the way.
    ASSERT_TRUE(Physics::Raycast({0, 1, -5}, {0, 0, 1}, hit, 100));
    EXPECT_EQ(NameOf(hit), "Crate");
}

TEST_F(PhysicsTest, RotatedAndScaledObjectsCarryTheirShapes) {
    auto* box = MakeBox("Turned", {0, 1, 10}, {4, 2, 0.2f});
    box->transform()->setRotation(Quaternion::Euler(0, 45, 0));
    auto* ball = MakeBall("Grown", {10, 1, 10}, 0.5f);
    ball->transform()->localScale = {3, 3, 3};
    // The turn and the scale were set after the colliders were made, and no step runs in this
    // test; this call carries them into the shapes before the first ray.
    Physics::SyncTransforms();
    RaycastHit hit;
    // Turned 45°, the thin board faces the ray diagonally: its normal is diagonal too.
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, 100));
    // The board is 0.1 thick on each side of its centre, and a ray crossing it at 45° covers 0.1 *
    // sqrt(2) = 0.141 of that half, so it hits at 9.859. The sign of the normal's x depends on the
    // direction of the turn, so only its size is compared.
    EXPECT_NEAR(hit.distance, 10 - 0.1f * std::sqrt(2.0f), 1e-3);
    EXPECT_NEAR(std::fabs(hit.normal.x), std::sqrt(0.5f), 1e-3);
    ASSERT_TRUE(Physics::Raycast({10, 1, 0}, {0, 0, 1}, hit, 100));
    // The scale of 3 applies to the radius: 0.5 becomes 1.5, and 10 - 1.5 = 8.5.
    EXPECT_NEAR(hit.distance, 8.5f, 1e-3);
}

TEST_F(PhysicsTest, AShapeFollowsEveryChangeOfItsInputsBetweenSteps) {
    // A ball on a child of a holder, hit by a ray along z at x = 0.
    GameObject* holder = GameObject::Create("Holder");
    GameObject* child = GameObject::Create("Child", holder);
    auto* ball = child->AddComponent<SphereCollider>();
    // A miss gives -1, which no real distance can be, so a lost collider fails the comparison
    // instead of passing on a stale value.
    auto distance = [] {
        RaycastHit hit;
        return Physics::Raycast({0, 0, -20}, {0, 0, 1}, hit, 100) ? hit.distance : -1.0f;
    };
    world.Step();
    EXPECT_NEAR(distance(), 19.5f, 1e-3);
    // The changes add up from row to row, so a row moved or removed alters the distances after it.
    // The centre lies at holder z + scale * (child z + centre z), and the ray starts at z = -20.
    // At "the child moved" that is 5 + 2 * (1 - 2) = 3 with a radius of 1.5 * 2 = 3, giving 23 - 3
    // = 20. The half turn then flips the offset, so the centre is at 7 and the distance 24.
    const struct {
        const char* what;
        std::function<void()> change;
        float distance;
    } cases[] = {
        {"nothing changed", [] {}, 19.5f},
        {"the holder moved", [&] { holder->transform()->localPosition = {0, 0, 5}; }, 24.5f},
        {"the holder grew", [&] { holder->transform()->localScale = {2, 2, 2}; }, 24.0f},
        {"the radius", [&] { ball->radius = 1.5f; }, 22.0f},
        {"the centre", [&] { ball->center = {0, 0, -2}; }, 18.0f},
        {"the child moved", [&] { child->transform()->localPosition = {0, 0, 1}; }, 20.0f},
        {"the holder turned", [&] { holder->transform()->localRotation = Quaternion::Euler(0, 180, 0); }, 24.0f},
        {"the child left the holder", [&] { child->transform()->SetParent(nullptr, false); }, 17.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        // The step is what brings the change into the shape; no row syncs by hand, so an input the
        // step fails to notice leaves the old distance.
        world.Step();
        EXPECT_NEAR(distance(), c.distance, 1e-3);
    }
}

TEST_F(PhysicsTest, AStaticColliderTakesItsSizeAtItsFirstStepAndKeepsItsShapeAfter) {
    // Made on an active object, so it is first synced before its size is set.
    BoxCollider* wall = MakeBox("Wall", {0, 1, 10}, {1, 1, 1});
    wall->size = {4, 2, 2};  // near face at z = 9
    wall->isStatic = true;
    BoxCollider* crate = MakeBox("Crate", {10, 1, 10}, {2, 2, 2});  // near face at z = 9
    auto distance = [](float x) {
        RaycastHit hit;
        return Physics::Raycast({x, 1, 0}, {0, 0, 1}, hit, 100) ? hit.distance : -1.0f;
    };
    world.Step();
    // The ray at x = 1.5 tells the sizes apart: the wall as first made reaches only to x = 0.5,
    // the resized one to x = 2.
    EXPECT_NEAR(distance(1.5f), 9, 1e-3) << "the size set before the first step";
    // Moved afterwards: the wall's shape stays where it was placed, the crate's follows.
    wall->transform()->setPosition({0, 1, 20});
    crate->transform()->setPosition({10, 1, 20});
    world.Step();
    EXPECT_NEAR(distance(1.5f), 9, 1e-3);
    EXPECT_NEAR(distance(10), 19, 1e-3);
    // Switched off and on, it is found again with the shape it was placed with.
    wall->gameObject()->SetActive(false);
    world.Step();
    EXPECT_EQ(distance(1.5f), -1.0f);
    wall->gameObject()->SetActive(true);
    // The transform has stood at z = 20 since the move, so a shape rebuilt on switching on would
    // be hit at 19. The expected 9 shows that the placed shape is kept.
    world.Step();
    EXPECT_NEAR(distance(1.5f), 9, 1e-3);
}

TEST_F(PhysicsTest, OverlapSphereCountsWhatItsRadiusReachesAndNoMore) {
    MakeBox("Box", {3, 0, 0}, {2, 2, 2});          // near face at x = 2
    MakeBall("Ball", {0, 0, 5}, 1);                 // nearest point at z = 4
    MakeBall("Zone", {-3, 0, 0}, 1, 2, true);       // nearest point at x = -2, layer 2, trigger
    struct Case {
        float radius;
        int mask;
        QueryTriggerInteraction q;
        std::vector<std::string> names;
    };
    // A surface exactly at the radius counts: 2.0 takes in the box and the zone, 1.99 neither. The
    // zone also needs both Collide and its layer 2 in the mask.
    const Case cases[] = {
        {1.99f, kAllLayers, QueryTriggerInteraction::Collide, {}},
        {2.0f, kAllLayers, QueryTriggerInteraction::Collide, {"Box", "Zone"}},
        {2.0f, kAllLayers, QueryTriggerInteraction::Ignore, {"Box"}},
        {4.0f, kAllLayers, QueryTriggerInteraction::Collide, {"Box", "Ball", "Zone"}},
        {4.0f, ~(1 << 2), QueryTriggerInteraction::Collide, {"Box", "Ball"}},
        {3.99f, 1 << 0, QueryTriggerInteraction::Collide, {"Box"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> got;
        for (Collider* col : Physics::OverlapSphere({0, 0, 0}, c.radius, c.mask, c.q)) got.push_back(col->name());
        // The comparison includes the order, which is that of creation and not of distance: at
        // radius 4 the ball, 4 away, comes before the zone, 2 away.
        EXPECT_EQ(got, c.names) << "radius " << c.radius;
    }
    // Into a caller's buffer: as many as fit.
    std::array<Collider*, 2> buf{};
    // A radius of 10 reaches all three colliders, so the 2 returned is the number written to the
    // buffer, not the number in reach.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, 10, buf), 2);
    EXPECT_EQ(buf[0]->name(), "Box");
}

TEST_F(PhysicsTest, SphereCastMeetsWhatAThinRayMisses) {
    MakeBox("Post", {1, 1, 10}, {1, 2, 1});  // x from 0.5 to 1.5
    auto* g = GameObject::Create("Soldier");
    g->transform()->setPosition({-1, 1, 20});
    g->AddComponent<CapsuleCollider>()->radius = 0.3f;  // x from -1.3 to -0.7
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, 100));
    ASSERT_TRUE(Physics::SphereCast({0, 1, 0}, 0.6f, {0, 0, 1}, hit, 100));
    EXPECT_EQ(NameOf(hit), "Post");
    // The ball meets the post's near edge 0.5 m to its side, sqrt(0.36 - 0.25) in front.
    EXPECT_NEAR(hit.distance, 9.5f - std::sqrt(0.11f), 1e-3);
    // The soldier's side is 0.7 from the line, out of reach of the 0.6 ball but not of this one.
    // With both in reach the nearer must win: the post now, and the soldier once it is moved from
    // z = 20 to z = 5.
    ASSERT_TRUE(Physics::SphereCast({0, 1, 0}, 0.75f, {0, 0, 1}, hit, 100, kAllLayers));
    EXPECT_EQ(NameOf(hit), "Post");
    g->transform()->setPosition({-1, 1, 5});
    Physics::SyncTransforms();
    ASSERT_TRUE(Physics::SphereCast({0, 1, 0}, 0.75f, {0, 0, 1}, hit, 100));
    EXPECT_EQ(NameOf(hit), "Soldier");
}

TEST_F(PhysicsTest, QueriesFollowAColliderAcrossTheGridStepByStep) {
    auto* ball = MakeBall("Ball", {0, 1, 0}, 0.5f);
    MakeBox("Far", {0, 1, 200}, {200, 2, 1});
    RaycastHit hit;
    // Each move of 2.5 is more than the ball's width of 1, so a ray through the place just left
    // must pass it by and go on to the far box, which spans x from -100 to 100 and so lies behind
    // every position.
    for (float x = 0; x <= 40; x += 2.5f) {
        ball->transform()->setPosition({x, 1, 20});
        world.Step();
        // Found where it is now, from the side and from above, and no longer where it was.
        ASSERT_TRUE(Physics::Raycast({x, 1, 0}, {0, 0, 1}, hit)) << x;
        EXPECT_EQ(NameOf(hit), "Ball") << x;
        // The sphere's centre is 4 above the ball's, so the top of the ball is 3.5 away and within
        // reach, while the far box is not.
        EXPECT_EQ(Physics::OverlapSphere({x, 5, 20}, 4).size(), 1u) << x;
        if (x > 0) {
            ASSERT_TRUE(Physics::Raycast({x - 2.5f, 1, 0}, {0, 0, 1}, hit)) << x;
            EXPECT_EQ(NameOf(hit), "Far") << x;
        }
    }
}

TEST_F(PhysicsTest, AColliderSyncedByHandBetweenStepsIsFoundInItsNewColumns) {
    auto* ball = MakeBall("Ball", {0, 1, 20}, 0.5f);
    MakeBall("Still", {-40, 1, 20}, 0.5f);
    world.Step();
    // A teleport: moved and synced at once, so the next step finds its inputs
    // unchanged; the grid must still take it to its new columns.
    ball->transform()->setPosition({30, 1, 20});
    ball->SyncTransform();
    // The first step has to take up the teleport, and the second, with nothing changed since, must
    // not lose it.
    for (int step = 0; step < 2; ++step) {
        world.Step();
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({30, 1, 0}, {0, 0, 1}, hit)) << step;
        EXPECT_EQ(NameOf(hit), "Ball");
        EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit)) << step;
        EXPECT_EQ(Physics::OverlapSphere({30, 1, 20}, 1).size(), 1u) << step;
    }
}

TEST_F(PhysicsTest, RemovedOrSwitchedOffCollidersAreNotHit) {
    auto* a = MakeBox("A", {0, 1, 5}, {2, 2, 1});
    auto* b = MakeBox("B", {0, 1, 10}, {2, 2, 1});
    MakeBox("C", {0, 1, 15}, {2, 2, 1});
    RaycastHit hit;
    // No step or sync follows any of the switches below, so turning a component or its whole
    // object off or on must show in the very next query.
    a->setEnabled(false);
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(NameOf(hit), "B");
    b->gameObject()->SetActive(false);
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(NameOf(hit), "C");
    a->setEnabled(true);
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(NameOf(hit), "A");
}

TEST_F(PhysicsTest, ValuesThatAreNotNumbersOrFarOutFindNothingAndBreakNothing) {
    MakeBox("Wall", {0, 1, 10}, {4, 4, 1});
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // Colliders standing nowhere sensible do not spoil the grid for the rest.
    MakeBall("Lost", {nan, 0, 0}, 1);
    MakeBall("Far", {1e30f, 0, -1e30f}, 1);
    world.Step();
    RaycastHit hit;
    // One coordinate that is not finite is enough to make a query find nothing, whichever axis it
    // is on.
    const Vector3 bad[] = {{nan, 1, 0}, {inf, 1, 0}, {0, -inf, 0}};
    for (Vector3 o : bad) {
        EXPECT_FALSE(Physics::Raycast(o, {0, 0, 1}, hit, 100));
        EXPECT_TRUE(Physics::OverlapSphere(o, 5).empty());
        EXPECT_FALSE(Physics::SphereCast(o, 0.5f, {0, 0, 1}, hit, 100));
    }
    EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {nan, 0, 1}, hit, 100));
    EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, 0, 0}, hit, 100));
    EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, nan));
    // An infinite length is a valid one and means no limit, unlike the NaN length above, which
    // finds nothing.
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, inf));
    EXPECT_EQ(NameOf(hit), "Wall");
    NavMeshPath path;
    auto* surface = GameObject::Create("Surface")->AddComponent<NavMeshSurface>();
    MakeBox("Floor", {0, -0.5f, 0}, {40, 1, 40});
    // The two colliders placed at NaN and 1e30 are still in the world, so the build must cope with
    // them and still cover the floor.
    surface->BuildNavMesh();
    NavMeshHit at;
    EXPECT_FALSE(NavMesh::SamplePosition({nan, 0, 0}, at, 5));
    // Distance alone is no reason to fail: with an infinite search radius even a point 1e30 away
    // finds ground. A NaN coordinate has no nearest point, and a path refuses it at either end.
    EXPECT_TRUE(NavMesh::SamplePosition({-1e30f, 0, 0}, at, inf));
    EXPECT_FALSE(NavMesh::CalculatePath({0, 0, -5}, {nan, 0, 0}, kAllLayers, path));
    EXPECT_FALSE(NavMesh::CalculatePath({nan, 0, 0}, {0, 0, -5}, kAllLayers, path));
}

TEST(Layers, NamesComeFromTheDataTable) {
    World w;
    auto data = std::make_unique<MemoryDataSource>();
    data->files["layers.json"] = R"({"layers": [{"layer": 9, "name": "Player"}, {"layer": 13, "name": "Zombie"}]})";
    w.SetData(std::move(data));
    EXPECT_EQ(LayerMask::NameToLayer("Player"), 9);
    // The table does not list "Default", yet it resolves to layer 0; a name found nowhere gives
    // -1.
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
    EXPECT_EQ(LayerMask::LayerToName(13), "Zombie");
    // The unknown name adds no bit to the mask, so its -1 must not be used as a shift.
    EXPECT_EQ(LayerMask::GetMask({"Default", "Player", "Nope"}), (1 << 0) | (1 << 9));
}

TEST(Layers, TheShippedTableNamesThePlayersLayer) {
    World w;
    // This reads the table on disk under FPS_TEST_DATA_DIR instead of one written in the test, so
    // moving Player off layer 9 there fails here.
    w.SetData(std::make_unique<native::FileDataSource>(FPS_TEST_DATA_DIR));
    EXPECT_EQ(LayerMask::NameToLayer("Player"), 9);
    EXPECT_EQ(LayerMask::LayerToName(0), "Default");
}

TEST(Layers, ALayerOutsideTheRangeIsRefusedNamingTheFile) {
    World w;
    auto data = std::make_unique<MemoryDataSource>();
    // A mask is an int with one bit for each layer, so 31 is the last that fits and 32 the first
    // that does not.
    data->files["layers.json"] = R"({"layers": [{"layer": 32, "name": "Sky"}]})";
    w.SetData(std::move(data));
    try {
        // SetData stands outside the try block, so the error has to come from here: the table is
        // checked when a name is first looked up, not when the source is set.
        LayerMask::NameToLayer("Sky");
        FAIL() << "accepted layer 32";
    } catch (const DataError& e) {
        EXPECT_NE(std::string(e.what()).find("layers.json"), std::string::npos) << e.what();
    }
}

}  // namespace
