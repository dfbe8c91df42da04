// A soldier that has found its target: the reaction delay, bursts, and the walk to it.
#include "AITestSupport.h"

namespace {

using namespace aitest;

// The default sight period is at most a quarter second, so with these values the first burst comes
// at about 0.75, 0.85 and 0.95 s and the second at 1.95, 2.05 and 2.15 s. The 200 frames last
// about 3.3 s, which leaves room for the six shots asserted below.
TEST(SoldierFire, WaitsItsReactionThenFiresBurstsAtItsRateWithPausesBetween) {
    engine::World w;
    MakeFloor();
    Soldier s = MakeSoldier("Enemy", {0, 0, 0}, 1);
    s.attack->reactionTime = 0.5f;
    s.attack->burstLength = 3;
    s.attack->fireRate = 10;
    s.attack->burstPause = 1;
    s.attack->range = 20;
    s.attack->inaccuracy = 0;
    auto target = MakeDummy("Player", {0, 0, 10}, 0);
    std::vector<double> shots;
    double seenAt = -1;
    for (int frame = 0; frame < 200; ++frame) {
        // The count is compared across a single step, so a shot gets the time of the frame that
        // fired it. Sight is stamped the same way, which makes the differences comparable.
        int before = s.gun->shotsFired;
        w.Step();
        if (seenAt < 0 && s.mind->seesTarget()) seenAt = engine::Time::time();
        if (s.gun->shotsFired > before) shots.push_back(engine::Time::time());
    }
    ASSERT_GE(seenAt, 0);
    EXPECT_LE(seenAt, 0.25 + 1e-6) << "the first look comes within one sight period";
    ASSERT_GE(shots.size(), 6u);
    // Shots can only fall on a frame, so each gap is allowed one and a half frames, 0.025 s, of
    // error.
    EXPECT_NEAR(shots[0] - seenAt, 0.5, 1.5 / 60) << "the reaction delay";
    // One burst: three shots a tenth of a second apart; the next after the pause.
    EXPECT_NEAR(shots[1] - shots[0], 0.1, 1.5 / 60);
    EXPECT_NEAR(shots[2] - shots[1], 0.1, 1.5 / 60);
    // The pause replaces the ordinary gap between shots: 1.0 s from the last shot of one burst to
    // the first of the next, not 1.1 s.
    EXPECT_NEAR(shots[3] - shots[2], 1.0, 1.5 / 60);
    EXPECT_NEAR(shots[4] - shots[3], 0.1, 1.5 / 60);
    // With no spread every shot found the target, at the gun's damage.
    EXPECT_EQ(target->hits, s.gun->shotsFired);
    // The dummy has no hit zones, so no multiplier applies and each hit adds exactly 5.
    EXPECT_EQ(target->damageTaken, 5.0f * float(s.gun->shotsFired));
}

TEST(SoldierFire, StopsFiringWhenItsTargetDiesAndSpreadCanMiss) {
    engine::World w;
    MakeFloor();
    Soldier s = MakeSoldier("Enemy", {0, 0, 0}, 1);
    s.attack->reactionTime = 0;
    s.attack->inaccuracy = 0.5f;  // wild: most shots go wide at 15 m
    auto target = MakeDummy("Player", {0, 0, 15}, 0);
    w.Step(240);
    int fired = s.gun->shotsFired;
    EXPECT_GT(fired, 5);
    EXPECT_LT(target->hits, fired) << "a wide spread misses some";
    // Only the Combatant is switched off. The capsule stays in the world, so the firing has to end
    // because the fighter is disabled, not because there is nothing left to hit.
    target->fighter->setEnabled(false);  // the player is down
    w.Step(120);
    EXPECT_EQ(s.gun->shotsFired, fired);
}

TEST(SoldierFire, SameSeedSameFight) {
    auto fight = [](uint64_t seed) {
        // Each run builds its own world from the seed, so nothing carries over from the first
        // fight to the second.
        engine::World w({seed});
        MakeFloor();
        Soldier s = MakeSoldier("Enemy", {0, 0, 0}, 1);
        s.attack->reactionTime = 0;
        s.attack->inaccuracy = 0.3f;
        auto target = MakeDummy("Player", {0, 0, 15}, 0);
        w.Step(600);
        return std::make_pair(s.gun->shotsFired, target->hits);
    };
    EXPECT_EQ(fight(7), fight(7));
}

// Whether p is inside the box (grown by `margin`) on the ground plane.
bool InsideWall(engine::Vector3 p, float margin) {
    // Half the size of the 12 by 1 wall used below, centred on the origin. A margin of 0.3 gives
    // |x| < 6.3 and |z| < 0.8, and a point exactly on the edge counts as outside.
    return std::fabs(p.x) < 6 + margin && std::fabs(p.z) < 0.5f + margin;
}

TEST(SoldierMove, GoesWhereItLastSawItsTargetFindsItRoundTheWallAndStopsInRange) {
    engine::World w;
    MakeFloor();
    MakeBox("Wall", {0, 1.5f, 0}, {12, 3, 1});  // x from -6 to 6, across the way
    // The wall has to stand before the mesh is built, or the paths would lead straight through it.
    BuildNavigation();
    Soldier s = MakeSoldier("Enemy", {1, 0, -8}, 1);
    s.attack->range = 5;
    // Longer than the roughly 20 s the test runs, so no shot is fired.
    s.attack->reactionTime = 100;  // this test is about walking
    auto target = MakeDummy("Player", {10, 0, -2}, 0);
    for (int i = 0; i < 30 && !s.mind->seesTarget(); ++i) w.Step();
    ASSERT_TRUE(s.mind->seesTarget());
    // The player ducks behind the wall, out of its sight.
    target->root->transform()->setPosition({1, 0, 8});
    // Moves the player's collider along with its transform before the next sight ray is cast.
    engine::Physics::SyncTransforms();
    bool lostSight = false;
    engine::Vector3 last = s.root->transform()->position();
    for (int i = 0; i < 60 * 20; ++i) {
        w.Step();
        engine::Vector3 p = s.root->transform()->position();
        EXPECT_FALSE(InsideWall(p, 0.3f)) << "walked into the wall at frame " << i;
        EXPECT_LE(Flat(p, last), s.mind->chaseSpeed / 60 + 1e-3f) << "faster than it walks";
        last = p;
        // Remembered in a flag because sight must be lost on the way and yet be back by the last
        // frame.
        if (!s.mind->seesTarget()) lostSight = true;
    }
    EXPECT_TRUE(lostSight);
    EXPECT_TRUE(s.mind->seesTarget()) << "found again";
    float d = Flat(s.root->transform()->position(), target->root->transform()->position());
    EXPECT_LE(d, 5.0f + 1e-3f);
    EXPECT_GT(d, 3.5f) << "it stops at its range, not on top of the player";
    EXPECT_GT(s.root->transform()->position().z, 0.5f) << "round the wall";
}

}  // namespace

namespace {

using namespace aitest;

TEST(SoldierMove, SidesOutOfEachOthersSightFindEachOtherAndTradeFire) {
    engine::World w;
    MakeFloor();
    MakeBox("Wall", {0, 1.5f, 0}, {12, 3, 1});
    BuildNavigation();
    Soldier enemy = MakeSoldier("EnemyBot", {-2, 0, -9}, 1);
    Soldier friendBot = MakeSoldier("FriendlyBot", {2, 0, 9}, 0);
    for (Soldier* s : {&enemy, &friendBot}) {
        // Far above the default 50, so that neither dies early. It is wired before the first step
        // because the starting health is taken then.
        s->health->hooks.maxHealth.Wire([] { return 1000.0f; });
        s->attack->reactionTime = 0.3f;
    }
    w.Step();
    // Looks at once rather than waiting for the next timed check. The line from (-2, -9) to (2, 9)
    // crosses the wall at x = 0.
    enemy.mind->LookForTarget();
    ASSERT_FALSE(enemy.mind->seesTarget()) << "the wall hides them from each other at first";
    w.Step(60 * 20);
    EXPECT_GT(enemy.gun->shotsFired, 0);
    EXPECT_GT(friendBot.gun->shotsFired, 0);
    EXPECT_LT(enemy.health->health, 1000);
    EXPECT_LT(friendBot.health->health, 1000);
}

TEST(Squad, AMemberWithNothingToFightTakesItsPlaceBesideItsLeader) {
    engine::World w;
    MakeFloor();
    BuildNavigation();
    Soldier leader = MakeSoldier("Captain", {0, 0, 0}, 0);
    Soldier member = MakeSoldier("Member", {10, 0, 10}, 0);
    auto* squad = leader.root->AddComponent<ai::SquadLeader>();
    auto* place = member.root->AddComponent<ai::SquadMember>();
    // The empty entry is dropped, and the call also gives the member its leader.
    squad->SetMembers({place, nullptr});
    ASSERT_EQ(squad->members().size(), 1u);
    EXPECT_EQ(place->leader.get(), squad);
    w.Step(60 * 8);
    // The leader stands at the origin facing +z, so this place is 2 m to its right and 2 m behind.
    // The member starts about 14 m away.
    EXPECT_LE(Flat(member.root->transform()->position(), {2, 0, -2}), place->keepWithin + 0.1f);
    // Without its leader it stays where it is.
    w.Destroy(leader.root);
    w.Step();
    engine::Vector3 where;
    EXPECT_FALSE(place->Place(where));
}

}  // namespace
