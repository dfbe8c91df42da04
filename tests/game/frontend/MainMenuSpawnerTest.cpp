/*
 * Runs the menu's parachute spawner frame by frame and checks when its drops appear, where they
 * appear and how long they last. The prefab is a lambda that records the creation time and a
 * reference for each drop, and the frame loop notes when that reference goes empty. The recorded
 * times are then compared with the interval the spawner drew for itself. A second test starts one
 * spawner for each of many seeds to see the range of that draw.
 */
#include "game/frontend/MainMenuSpawner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/Engine.h"

namespace {

using game::MainMenuSpawner;

// The reference tests false once its object is destroyed. A goneAt still at -1 after the run means
// the drop outlived it, and its lifetime is not checked.
struct Drop {
    double madeAt;
    engine::Ref<engine::GameObject> obj;
    double goneAt = -1;
};

class MainMenuSpawnerTest : public testing::TestWithParam<uint64_t> {};

TEST_P(MainMenuSpawnerTest, DropsFirstAfterTwoSecondsThenAtTheDrawnIntervalEachLivingFiveSeconds) {
    engine::World w({.seed = GetParam()});
    std::vector<Drop> drops;
    auto* spawner = engine::GameObject::Create("ParachuteSpawner")->AddComponent<MainMenuSpawner>();
    spawner->transform()->setPosition({3, 40, -7});
    spawner->parachute = {"Parachute", [&] {
                              auto* g = engine::GameObject::Create("Parachute");
                              // The prefab starts turned by 90 degrees, so the identity check
                              // below passes only if the spawner sets the rotation itself.
                              g->transform()->localRotation = engine::Quaternion::Euler(0, 90, 0);
                              drops.push_back({engine::Time::time(), g});
                              return g;
                          }};

    // These 40 s suffice for the slowest interval: with 9 s, drops fall about 2, 11, 20, 29 and 38
    // s after the start, and the third is gone by 25 s.
    for (int frame = 0; frame < 60 * 40; ++frame) {
        w.Step();
        for (auto& d : drops)
            if (d.goneAt < 0 && !d.obj) d.goneAt = engine::Time::time();
        if (drops.size() == 1 && drops[0].obj) {
            EXPECT_EQ(drops[0].obj->transform()->position(), engine::Vector3(3, 40, -7));
            EXPECT_EQ(drops[0].obj->transform()->rotation(), engine::Quaternion::identity());
        }
    }

    const int r = spawner->interval();
    EXPECT_GE(r, 5);
    EXPECT_LE(r, 9);
    ASSERT_GE(drops.size(), 4u);
    // The scene starts in the first frame step, whose clock already reads 1/60 s.
    const double started = 1.0 / 60;
    for (size_t i = 0; i < drops.size(); ++i) {
        EXPECT_NEAR(drops[i].madeAt - started, 2.0 + double(r) * double(i), 1e-6) << "drop " << i;
        if (drops[i].goneAt >= 0) {
            EXPECT_NEAR(drops[i].goneAt - drops[i].madeAt, 5.0, 1e-6) << "drop " << i;
        }
    }
    EXPECT_GE(drops[2].goneAt, 0);
}

// Several seeds, so more than one interval is seen.
INSTANTIATE_TEST_SUITE_P(Seeds, MainMenuSpawnerTest, testing::Values(1u, 2u, 3u, 4u, 5u, 6u));

TEST(MainMenuSpawnerIntervals, EveryWholeSecondFromFiveToNineComesUp) {
    std::vector<int> seen(10, 0);
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        engine::World w({.seed = seed});
        auto* spawner = engine::GameObject::Create("ParachuteSpawner")->AddComponent<MainMenuSpawner>();
        w.Step();
        // The range has to be asserted before the value is used as an index, since seen holds only
        // the indices 0 to 9.
        ASSERT_TRUE(spawner->interval() >= 5 && spawner->interval() <= 9) << spawner->interval();
        ++seen[size_t(spawner->interval())];
    }
    for (int s = 5; s <= 9; ++s) EXPECT_GT(seen[size_t(s)], 0) << s << " s never drawn";
}

}  // namespace
