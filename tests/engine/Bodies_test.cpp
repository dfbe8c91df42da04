// Bodies moved by the physics step, and the walkers' mover.
#include <gtest/gtest.h>

#include "WorldFixture.h"

using namespace engine;
using enginetest::MakeBall;
using enginetest::MakeBox;
using enginetest::MakeFloor;
using enginetest::PhysicsTest;

namespace {

// Steps a world of boxes, balls and walkers and checks where they come to rest. The first tests
// give Rigidbody objects a velocity or a height and let world.Step do the moving. The MoverTest
// ones drive a CharacterMover, which needs a Move call after each Step; Walk pairs the two.
// Expected positions are a face plus or minus a radius: a ball's position is its centre, so it
// rests at y = radius, while a walker's is at its feet, so it stands at y = 0.
TEST_F(PhysicsTest, AGrenadeThrownAtAWallBouncesBackAndComesToRestOnTheFloor) {
    MakeFloor();
    MakeBox("Wall", {0, 2, 6}, {10, 4, 1});  // near face at z = 5.5
    auto* grenade = MakeBall("Grenade", {0, 1.5f, 0}, 0.1f);
    auto* body = grenade->gameObject()->AddComponent<Rigidbody>();
    body->setVelocity({0, 2, 12});
    float nearest = 100;
    bool cameBack = false;
    for (int i = 0; i < 600; ++i) {
        world.Step();
        Vector3 p = grenade->transform()->position();
        // Gap from the ball's centre to the wall's face, kept at its smallest over all steps. It
        // equals the radius, 0.1, at contact and would turn negative inside the wall.
        nearest = std::min(nearest, 5.5f - p.z);
        if (body->velocity().z < -1) cameBack = true;
    }
    Vector3 p = grenade->transform()->position();
    EXPECT_TRUE(cameBack);
    EXPECT_GE(nearest, 0.1f - 1e-3f) << "went into the wall";
    // 5.5 - 0.1 = 5.4 is where the centre is when the ball touches the wall, so it must have ended
    // clear of it.
    EXPECT_LT(p.z, 5.4f);
    EXPECT_NEAR(p.y, 0.1f, 0.01f) << "not on the floor";
    EXPECT_LT(body->velocity().magnitude(), 0.05f) << "still moving";
    // At rest it stays put.
    world.Step(60);
    EXPECT_NEAR(grenade->transform()->position().z, p.z, 1e-4);
}

TEST_F(PhysicsTest, ADroppedCapsuleLandsAndFrozenOrKinematicBodiesStayPut) {
    MakeFloor();
    auto* gun = GameObject::Create("Gun");
    gun->transform()->setPosition({0, 3, 0});
    auto* cap = gun->AddComponent<CapsuleCollider>();
    cap->radius = 0.1f;
    cap->height = 0.8f;
    // On its side the capsule rests at its radius, y = 0.1; standing up it would rest at half its
    // height, 0.4.
    cap->direction = 0;  // lying along x
    gun->AddComponent<Rigidbody>();
    struct Case {
        const char* name;
        bool kinematic;
        uint32_t constraints;
        float x, y;
    };
    auto* held = MakeBall("Held", {5, 3, 0}, 0.2f);
    held->gameObject()->AddComponent<Rigidbody>()->isKinematic = true;
    auto* post = MakeBall("Post", {-5, 3, 0}, 0.2f);
    auto* frozen = post->gameObject()->AddComponent<Rigidbody>();
    // Clearing one bit of FreezeAll leaves y as the only free axis, so the sideways velocity set
    // next must have no effect while gravity still does.
    frozen->constraints = RigidbodyConstraints::FreezeAll & ~uint32_t(RigidbodyConstraints::FreezePositionY);
    frozen->setVelocity({4, 0, 0});
    world.Step(180);
    EXPECT_NEAR(gun->transform()->position().y, 0.1f, 0.01f);
    EXPECT_EQ(held->transform()->position(), (Vector3{5, 3, 0}));
    EXPECT_NEAR(post->transform()->position().x, -5, 1e-5) << "moved along a frozen axis";
    EXPECT_NEAR(post->transform()->position().y, 0.2f, 0.01f) << "the free axis still falls";
}

class MoverTest : public PhysicsTest {
protected:
    CharacterMover* MakeWalker(Vector3 at) {
        auto* g = GameObject::Create("Walker");
        g->transform()->setPosition(at);
        auto* m = g->AddComponent<CharacterMover>();
        m->radius = 0.4f;
        m->height = 1.8f;
        return m;
    }
    // Walks `step` per frame for `frames` frames.
    void Walk(CharacterMover* m, Vector3 step, int frames) {
        for (int i = 0; i < frames; ++i) {
            // The step comes first, then the walker's move for that frame. The move is a distance
            // per frame, not a speed, and is made even when it is zero, as the falling test needs.
            world.Step();
            m->Move(step);
        }
    }
};

TEST_F(MoverTest, SlidesAlongAWallMetAtAnAngle) {
    MakeFloor();
    MakeBox("Wall", {0, 1.5f, 5}, {20, 3, 1});  // face at z = 4.5
    auto* m = MakeWalker({0, 0, 0});
    // Each axis gets 0.1 * 0.707 = 0.0707 per frame, about 8.5 over 120 frames. The wall stops z
    // at 4.5 - 0.4 = 4.1 after some 58 frames, yet x must still pass 8.
    Walk(m, Vector3{1, 0, 1}.normalized() * 0.1f, 120);
    Vector3 p = m->transform()->position();
    EXPECT_NEAR(p.z, 4.1f, 0.02f) << "should stand against the wall";
    // It kept the part of its walk along the wall.
    EXPECT_GT(p.x, 8.0f);
    EXPECT_TRUE(m->isGrounded());
    EXPECT_NEAR(p.y, 0, 1e-4);
}

TEST_F(MoverTest, DoesNotPassThroughACornerOfTwoWalls) {
    MakeFloor();
    MakeBox("North", {0, 1.5f, 5}, {10, 3, 1});   // z from 4.5
    MakeBox("East", {5, 1.5f, 0}, {1, 3, 10});    // x from 4.5
    auto* m = MakeWalker({0, 0, 0});
    // About 0.21 per axis and frame reaches the corner in some 20 frames; the other 100 keep
    // pushing into it, where a leak would show.
    Walk(m, Vector3{1, 0, 1}.normalized() * 0.3f, 120);
    Vector3 p = m->transform()->position();
    EXPECT_NEAR(p.x, 4.1f, 0.02f);
    EXPECT_NEAR(p.z, 4.1f, 0.02f);
}

TEST_F(MoverTest, StepsOntoLowBoxesButNotHighOnes) {
    MakeFloor();
    MakeBox("Step", {0, 0.15f, 3}, {4, 0.3f, 2});   // 0.3 m high, z 2 to 4
    MakeBox("Crate", {6, 0.5f, 3}, {4, 1, 2});      // 1 m high
    auto* low = MakeWalker({0, 0, 0});
    // 30 frames of 0.1 end at z = 3, the middle of the step's top.
    Walk(low, {0, 0, 0.1f}, 30);
    EXPECT_NEAR(low->transform()->position().y, 0.3f, 1e-3) << "did not climb the step";
    EXPECT_TRUE(low->isGrounded());
    // Off the far side it walks down again.
    Walk(low, {0, 0, 0.1f}, 20);
    EXPECT_NEAR(low->transform()->position().y, 0, 1e-3);
    auto* high = MakeWalker({6, 0, 0});
    high->gameObject()->setName("High");
    Walk(high, {0, 0, 0.1f}, 30);
    // The crate's near face is at z = 2, less the radius of 0.4. At 1 m it is too high to climb,
    // where 0.3 m was not.
    EXPECT_NEAR(high->transform()->position().z, 1.6f, 0.02f) << "should be stopped by the crate";
    EXPECT_NEAR(high->transform()->position().y, 0, 1e-3);
}

TEST_F(MoverTest, FallsUnderGravityUntilItStandsOnAFloor) {
    MakeFloor();
    auto* m = MakeWalker({0, 3, 0});
    world.Step();
    // A zero move, so any change of height comes from falling; one frame is too short to cover the
    // 3 m.
    m->Move({});
    EXPECT_FALSE(m->isGrounded());
    Walk(m, {}, 90);
    EXPECT_TRUE(m->isGrounded());
    EXPECT_NEAR(m->transform()->position().y, 0, 1e-4);
    // Off the edge of the floor there is nothing to stand on.
    m->transform()->setPosition({30, 0, 0});
    Walk(m, {}, 10);
    EXPECT_FALSE(m->isGrounded());
    EXPECT_LT(m->transform()->position().y, -0.1f);
}

}  // namespace
