// The player walks with the touch stick through the world's mover.
#include "PlayerTestSupport.h"
#include "packages/touch/TouchInput.h"

namespace {

using namespace player;

// Builds a solid box that reaches half its size to each side of the centre.
engine::GameObject* Wall(engine::Vector3 center, engine::Vector3 size) {
    auto* g = engine::GameObject::Create("Wall");
    g->transform()->setPosition(center);
    g->AddComponent<engine::BoxCollider>()->size = size;
    return g;
}

TEST(JoystickWalk, TheStickSlidesThePlayerAlongAWallWithoutPassingThrough) {
    engine::World w;
    auto* controls = engine::GameObject::Create("TouchControls")->AddComponent<touch::TouchInput>();
    Wall({0, 1.5f, 2}, {20, 3, 1});  // its near face at z = 1.5
    PlayerRig rig = BuildPlayerRig();
    // 0.6 and 0.8 make a vector of length 1, so the stick is fully out and the sideways share is
    // exactly 0.6.
    controls->SetAxis("Joystick Move X", 0.6f);
    controls->SetAxis("Joystick Move Y", 0.8f);  // full stick, mostly into the wall
    float lastZ = 0;
    for (int i = 0; i < 120; ++i) {
        w.Step();
        float z = rig.body->transform()->position().z;
        // The body's centre has to stay 0.4 in front of the wall's face, so z may not pass 1.1.
        // Checking every frame also catches a brief dip into the wall.
        EXPECT_LE(z, 1.5f - 0.4f + 1e-3f) << "into the wall at frame " << i;
        lastZ = z;
    }
    engine::Vector3 p = rig.body->transform()->position();
    EXPECT_NEAR(lastZ, 1.1f, 0.05f) << "pressed against the wall";
    // Along the wall it keeps its sideways share of the walking speed.
    EXPECT_GT(p.x, 0.6f * 4 * 2 - 0.3f);
    // 120 frames are 2 s, and 0.6 of a speed of 4 gives 4.8. The lower bound leaves 0.3 for lost
    // ground.
    EXPECT_LT(p.x, 0.6f * 4 * 2 + 1e-3f);
    // The stick let go: it stands.
    controls->SetAxis("Joystick Move X", 0);
    controls->SetAxis("Joystick Move Y", 0);
    w.Step(30);
    EXPECT_EQ(rig.body->transform()->position(), p);
}

TEST(JoystickWalk, TheStickIsReadOnlyWhileTheControllerReadsTouchAndGarbageStandsStill) {
    engine::World w;
    auto* controls = engine::GameObject::Create("TouchControls")->AddComponent<touch::TouchInput>();
    PlayerRig rig = BuildPlayerRig();
    rig.controller->readTouch = false;
    rig.controller->moveInput = {0, 0, 1};  // the autopilot's stick
    // The stick pulls backwards while the driver walks forwards. Reaching z = 4 after one second
    // shows that only the driver's input counted.
    controls->SetAxis("Joystick Move Y", -1);
    w.Step(60);
    EXPECT_NEAR(rig.body->transform()->position().z, 4, 1e-3);
    rig.controller->readTouch = true;
    // An infinite axis has to count as no input. The driver's earlier forward input must not stay
    // in force either, or z would pass 4.
    controls->SetAxis("Joystick Move Y", std::numeric_limits<float>::infinity());
    w.Step(60);
    EXPECT_NEAR(rig.body->transform()->position().z, 4, 1e-3);
}

TEST(PlayerHits, HitPointsFallToZeroAndTheGameHearsEachHit) {
    engine::World w;
    PlayerRig rig = BuildPlayerRig();
    std::vector<float> heard;
    rig.controller->hooks.reducePlayerHealth.Wire([&](float d) { heard.push_back(d); });
    rig.controller->TakeDamage(30);
    // A hit of zero is not passed on, which is why only two values are heard.
    rig.controller->TakeDamage(0);
    rig.controller->TakeDamage(90);
    EXPECT_EQ(rig.controller->hitPoints, 0);
    // The hook receives the full 90 although the hit points stop at zero.
    EXPECT_EQ(heard, (std::vector<float>{30, 90}));
}

}  // namespace
