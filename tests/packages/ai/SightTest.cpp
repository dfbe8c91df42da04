// Whom a soldier picks: the nearest hostile it can see along a ray.
#include "AITestSupport.h"

namespace {

using namespace aitest;

struct SightCase {
    const char* name;
    bool wall;            // a wall across the line between them
    bool gapInWall;       // with a gap where the line passes
    int targetTeam;
    bool seen;
};

const SightCase kSightCases[] = {
    {"OpenGround", false, false, 0, true},
    {"ThroughAGap", true, true, 0, true},
    {"NotThroughAWall", true, false, 0, false},
    {"NotItsOwnSide", false, false, 1, false},
};

void PrintTo(const SightCase& c, std::ostream* os) { *os << c.name; }

class SoldierSight : public ::testing::TestWithParam<SightCase> {};

TEST_P(SoldierSight, PicksTheTargetOnlyWhenTheRayReachesIt) {
    const SightCase& c = GetParam();
    engine::World w;
    MakeFloor();
    if (c.wall) {
        if (c.gapInWall) {
            // Two halves with a 1.2 m gap around x = 0.
            MakeBox("WallLeft", {-3.6f, 1.5f, 0}, {6, 3, 0.5f});
            MakeBox("WallRight", {3.6f, 1.5f, 0}, {6, 3, 0.5f});
        } else {
            MakeBox("Wall", {0, 1.5f, 0}, {12, 3, 0.5f});
        }
    }
    Soldier s = MakeSoldier("Enemy", {0, 0, -6}, 1);
    auto target = MakeDummy("Player", {0, 0, 6}, c.targetTeam);
    w.Step();  // everything starts
    s.mind->LookForTarget();
    EXPECT_EQ(s.mind->seesTarget(), c.seen);
    EXPECT_EQ(s.mind->target(), c.seen ? target->fighter : nullptr);
}

INSTANTIATE_TEST_SUITE_P(Soldier, SoldierSight, ::testing::ValuesIn(kSightCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SoldierTargets, TheNearestVisibleHostileWinsOverANearerHiddenOneAndTheDead) {
    engine::World w;
    MakeFloor();
    MakeBox("Crate", {0, 1.5f, -3}, {3, 3, 1});
    Soldier s = MakeSoldier("Enemy", {0, 0, -6}, 1);
    auto hidden = MakeDummy("HiddenBehindCrate", {0, 0, -1}, 0);
    Soldier deadFriend = MakeSoldier("DeadFriendlyBot", {2, 0, -5}, 0);
    auto far = MakeDummy("FarPlayer", {9, 0, 6}, 0);
    auto near = MakeDummy("Companion", {-4, 0, 0}, 0);
    w.Step();
    deadFriend.health->ApplyDamage({1000, nullptr, false, false});
    EXPECT_FALSE(s.mind->CanSee(*hidden->fighter));
    s.mind->LookForTarget();
    EXPECT_EQ(s.mind->target(), near->fighter);
    // The companion goes down (switched off by the game): the next look finds the player.
    near->fighter->setEnabled(false);
    s.mind->LookForTarget();
    ASSERT_NE(s.mind->target(), nullptr);
    EXPECT_EQ(s.mind->target(), far->fighter) << s.mind->target()->name();
}

TEST(SoldierTargets, SightIsCheckedAFewTimesASecondNotEveryFrame) {
    engine::World w;
    MakeFloor();
    MakeBox("Wall", {0, 1.5f, 0}, {12, 3, 0.5f});
    Soldier s = MakeSoldier("Enemy", {8, 0, -6}, 1);
    s.mind->sightChecksPerSecond = 4;
    auto target = MakeDummy("Player", {8, 0, 6}, 0);  // round the wall's end, in the open
    w.Step();
    // Seen within one sight period of starting.
    for (int i = 0; i < 15 && !s.mind->seesTarget(); ++i) w.Step();
    ASSERT_TRUE(s.mind->seesTarget());
    // Behind the wall now: the soldier keeps what it saw until its next look,
    // which comes within a quarter second, and then knows where it last saw it.
    target->root->transform()->setPosition({0, 0, 6});
    engine::Physics::SyncTransforms();
    int framesStillSeen = 0;
    for (int i = 0; i < 20; ++i) {
        w.Step();
        if (s.mind->seesTarget()) ++framesStillSeen;
    }
    EXPECT_FALSE(s.mind->seesTarget());
    EXPECT_LE(framesStillSeen, 15);
    EXPECT_TRUE(s.mind->hasLastSeen());
    EXPECT_NEAR(s.mind->lastSeen().x, 8, 1e-4);
}

}  // namespace

namespace {

using namespace aitest;

TEST(SoldierTargets, FightersOfAnotherWorldAreNotSeen) {
    engine::World a;
    Soldier s = MakeSoldier("Enemy", {0, 0, -6}, 1);
    engine::World b;
    auto elsewhere = MakeDummy("PlayerOfAnotherTest", {0, 0, 6}, 0);
    a.MakeCurrent();
    a.Step();
    s.mind->LookForTarget();
    EXPECT_EQ(s.mind->target(), nullptr);
}

}  // namespace
