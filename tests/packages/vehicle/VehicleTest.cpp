// The helicopter's pieces: its damage and the path it flies.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Engine.h"
#include "packages/vehicle/PathFollower.h"
#include "packages/vehicle/VehicleDamage.h"
#include "packages/vehicle/WaypointPath.h"

namespace {

// `hits` are applied in order. `destroyed` also gives the expected number of hook calls, 1 or 0.
struct DamageCase {
    const char* name;
    std::vector<float> hits;
    bool destroyed;
};

// The amounts rest on a starting health of 1000: 400 + 600 just destroys, while 999 leaves one
// point.
const DamageCase kDamageCases[] = {
    {"TheCrashSequence", {2000}, true},
    {"WornDownToZero", {400, 600}, true},
    {"HurtButFlying", {999}, false},
    {"HitsAfterTheEndCountForNothing", {2000, 2000, 50}, true},
    {"NothingNegativeHeals", {-500, 999}, false},
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in messages
// instead of its raw bytes.
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class VehicleDamageCases : public ::testing::TestWithParam<DamageCase> {};

TEST_P(VehicleDamageCases, DestroyedAtZeroRaisingItsHookOnce) {
    const DamageCase& c = GetParam();
    engine::World w;
    auto* heli = engine::GameObject::Create("Heli")->AddComponent<vehicle::VehicleDamage>();
    int raised = 0;
    // Wired before the first hit, so a call raised by any of them is counted.
    heli->hooks.destroyed.Wire([&] { ++raised; });
    for (float h : c.hits) heli->ApplyDamage(h);
    EXPECT_EQ(heli->isDestroyed(), c.destroyed);
    EXPECT_EQ(raised, c.destroyed ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Vehicle, VehicleDamageCases, ::testing::ValuesIn(kDamageCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A square path of 10 m sides, flown at 10 m/s: one side a second.
struct Flight {
    // Declared first, so that a world exists when the constructor's body creates its objects.
    engine::World w;
    vehicle::PathFollower* heli = nullptr;
    explicit Flight(bool loop) {
        auto* path = engine::GameObject::Create("Path")->AddComponent<vehicle::WaypointPath>();
        // The first corner is one side away from the helicopter's start and the last corner is the
        // start itself, so a single flight covers all four sides.
        engine::Vector3 corners[] = {{10, 20, 0}, {10, 20, 10}, {0, 20, 10}, {0, 20, 0}};
        for (engine::Vector3 p : corners) engine::GameObject::Create("Point", path->gameObject())->transform()->setPosition(p);
        auto* obj = engine::GameObject::Create("Heli");
        obj->transform()->setPosition({0, 20, 0});
        heli = obj->AddComponent<vehicle::PathFollower>();
        heli->speed = 10;
        heli->Follow(path, loop);
    }
    engine::Vector3 at() const { return heli->transform()->position(); }
};

void ExpectNearPoint(engine::Vector3 a, engine::Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3);
    EXPECT_NEAR(a.y, b.y, 1e-3);
    EXPECT_NEAR(a.z, b.z, 1e-3);
}

TEST(PathFollower, AClosedLoopGoesRoundAgainAndAOnceFlightStaysAtItsEnd) {
    Flight looped(true), once(false);
    looped.w.Step(60);
    ExpectNearPoint(looped.at(), {10, 20, 0});
    looped.w.Step(60 * 4);  // four sides later: round and back to the first corner
    ExpectNearPoint(looped.at(), {10, 20, 0});
    looped.w.Step(30);
    // Half a second past the first corner is 5 m along the second side, which runs towards +z.
    ExpectNearPoint(looped.at(), {10, 20, 5});
    EXPECT_FALSE(looped.heli->finished());

    once.w.Step(60 * 4);
    ExpectNearPoint(once.at(), {0, 20, 0});
    // The path ends where the flight began, so the position alone would not show that it was
    // flown.
    EXPECT_TRUE(once.heli->finished());
    once.w.Step(120);
    ExpectNearPoint(once.at(), {0, 20, 0});
}

TEST(PathFollower, StopHoldsItWhereItIsAndItFacesTheWayItFlies) {
    Flight f(true);
    f.w.Step(90);
    ExpectNearPoint(f.at(), {10, 20, 5});
    ExpectNearPoint(f.heli->transform()->forward(), {0, 0, 1});
    f.heli->Stop();
    // Unstopped, it would fly another 20 m in these two seconds and be at {0, 20, 5}.
    f.w.Step(120);
    ExpectNearPoint(f.at(), {10, 20, 5});
}

}  // namespace
