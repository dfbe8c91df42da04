// The player's body walks, unless the body's frozen axes hold it.
#include "PlayerTestSupport.h"

namespace {

using namespace player;

struct WalkCase {
    const char* name;
    uint32_t constraints;
    engine::Vector3 stick;
    engine::Vector3 afterOneSecond;  // walking at 4 m/s from the origin, facing +z
};

const WalkCase kWalkCases[] = {
    {"Forward", engine::RigidbodyConstraints::None, {0, 0, 1}, {0, 0, 4}},
    {"StrafeRight", engine::RigidbodyConstraints::None, {1, 0, 0}, {4, 0, 0}},
    // A full diagonal is no faster than straight ahead.
    {"DiagonalAtWalkingSpeed", engine::RigidbodyConstraints::None, {1, 0, 1}, {2.8284f, 0, 2.8284f}},
    // The sniper post: everything frozen but the vertical position.
    {"SniperPost",
     engine::RigidbodyConstraints::FreezeAll & ~uint32_t(engine::RigidbodyConstraints::FreezePositionY),
     {1, 0, 1}, {0, 0, 0}},
    {"FrozenSideways", engine::RigidbodyConstraints::FreezePositionX, {1, 0, 1}, {0, 0, 2.8284f}},
};

void PrintTo(const WalkCase& c, std::ostream* os) { *os << c.name; }

class PlayerWalk : public ::testing::TestWithParam<WalkCase> {};

TEST_P(PlayerWalk, MovesAtWalkingSpeedAlongItsFreeAxes) {
    const WalkCase& c = GetParam();
    engine::World w;
    PlayerRig rig = BuildPlayerRig();
    rig.controller->body->constraints = c.constraints;
    rig.controller->moveInput = c.stick;

    w.Step(60);  // the controller starts and walks in the first frame already

    engine::Vector3 p = rig.body->transform()->position();
    EXPECT_NEAR(p.x, c.afterOneSecond.x, 1e-3f);
    EXPECT_NEAR(p.y, c.afterOneSecond.y, 1e-3f);
    EXPECT_NEAR(p.z, c.afterOneSecond.z, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Player, PlayerWalk, ::testing::ValuesIn(kWalkCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
