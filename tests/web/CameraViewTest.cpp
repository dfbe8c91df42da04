// The camera the page draws with: the intro's while the cut scene runs, then
// the player's own view turning with the look area, the ragdoll's camera
// while a deathmatch death lasts, and none in the menu.
#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "WebSceneFixture.h"
#include "packages/player/WeaponInventory.h"
#include "packages/player/WeaponSlots.h"
#include "web/core/CameraView.h"
#include "web/core/StateView.h"

namespace {

using webtest::RecordOf;
using webtest::Records;

class CameraViewTest : public webtest::WebSceneTest {
protected:
    web::CameraView camera{web::ViewSettings{}};

    // The fixture's settings exist by now, so the camera is rebuilt from them; the lens checks
    // below compare with the same settings.
    CameraViewTest() { camera = web::CameraView(settings); }

    struct Shot {
        engine::Vector3 position;
        engine::Quaternion rotation;
        float fov = 0, nearPlane = 0, farPlane = 0;
        int flags = 0;
    };
    // Unpacks the camera's row of floats: position at 0 to 2, rotation at 3 to 6, then field of
    // view, near and far plane, and at 10 the flags, a bit set carried as a float. The values are
    // copied, so an earlier Shot can be compared after a later Fill.
    Shot Read() {
        const float* c = camera.Fill(w);
        return {{c[0], c[1], c[2]}, {c[3], c[4], c[5], c[6]}, c[7], c[8], c[9], int(c[10])};
    }
    void ExpectAt(const Shot& s, const engine::Transform& t, const char* what) {
        webtest::ExpectNear(s.position, t.position(), what);
        webtest::ExpectNear(s.rotation, t.rotation(), what);
    }
};

TEST_F(CameraViewTest, TheIntroFilmsFirstThenThePlayersViewTurnsWithTheLook) {
    game::GameManager* g = Mission(game::GameMode::LevelBased, 0, 1);
    ASSERT_TRUE(g);
    w.Step();
    Shot s = Read();
    // Compared whole, so a stray zoom or death bit fails too.
    EXPECT_EQ(s.flags, web::kCameraExists | web::kCameraIntro);
    ExpectAt(s, *Find("CutScene/IntroCamera")->transform(), "the intro's camera");

    ASSERT_TRUE(StepUntil([&] { return !Active("CutScene"); }, 20)) << "the cut scene never ended";
    w.Step();
    g->DisableObjectiveWindow();
    w.Step();
    s = Read();
    EXPECT_EQ(s.flags, web::kCameraExists) << "the player's own view, not zoomed";
    ExpectAt(s, *Player().view, "the player's view");
    EXPECT_FLOAT_EQ(s.fov, settings.fieldOfView);
    EXPECT_FLOAT_EQ(s.nearPlane, settings.nearPlane);
    EXPECT_FLOAT_EQ(s.farPlane, settings.farPlane);

    web::StateView state;
    const float yawBefore = nlohmann::json::parse(state.Json(w))["player"]["yaw"].get<float>();
    const engine::Quaternion before = s.rotation;
    // A drag to the right across the look area.
    for (int f = 0; f < 20; ++f) {
        touch::TouchInput::current()->SetAxis("Mouse X", 2);
        w.Step();
    }
    touch::TouchInput::current()->SetAxis("Mouse X", 0);
    w.Step(10);
    s = Read();
    ExpectAt(s, *Player().view, "still the player's view");
    // This angle has no sign and only shows that the view moved; the yaw check at the end shows
    // which way.
    EXPECT_GT(engine::Quaternion::Angle(before, s.rotation), 5) << "the view did not turn";
    const engine::Vector3 look = Player().viewDirection();
    const float yaw = nlohmann::json::parse(state.Json(w))["player"]["yaw"].get<float>();
    // With x before z, the yaw is 0 looking along +z and 90 along +x.
    EXPECT_NEAR(yaw, std::atan2(look.x, look.z) * engine::kRad2Deg, 1e-3);
    // A plain subtraction would fail across the wrap: from 350 to 10 is a turn of 20, not -340.
    EXPECT_GT(engine::DeltaAngle(yawBefore, yaw), 5) << "a drag to the right turns the yaw up";
}

TEST_F(CameraViewTest, ADeathmatchDeathLooksThroughTheRagdollsCameraUntilTheReturn) {
    game::GameManager* g = Deathmatch();
    ASSERT_TRUE(g);
    ASSERT_TRUE(StepUntil([&] { return !Active("CutScene"); }, 20)) << "the cut scene never ended";
    player::PlayerController& pc = Player();
    // Cleared first so that the hit counts; it is one point above what is left and so kills at
    // once.
    pc.invulnerable = false;
    pc.TakeDamage(pc.hitPoints + 1);
    ASSERT_TRUE(pc.isDead());
    w.Step();
    Shot s = Read();
    EXPECT_EQ(s.flags, web::kCameraExists | web::kCameraDeath);
    ExpectAt(s, *g->RagdollCamera->transform(), "the ragdoll's camera");

    web::FrameView view(settings);
    view.Fill(w);
    const auto all = Records(view);
    const auto ragdoll = RecordOf(all, g->PlayerRagdoll.get());
    ASSERT_TRUE(ragdoll);
    EXPECT_EQ(ragdoll->kind, int(web::ViewKind::Player));
    EXPECT_TRUE(ragdoll->has(web::kDead));
    EXPECT_TRUE(ragdoll->has(web::kVisible));
    EXPECT_FALSE(RecordOf(all, pc.gameObject())) << "the body is hidden while the ragdoll lies there";

    // The wait allows 1 beyond the respawn delay, so a return that never comes fails here instead
    // of stepping on.
    ASSERT_TRUE(StepUntil([&] { return !pc.isDead(); }, pc.respawnDelay + 1)) << "no return";
    w.Step();
    s = Read();
    EXPECT_EQ(s.flags, web::kCameraExists);
    ExpectAt(s, *pc.view, "back behind the player's eyes");
}

TEST_F(CameraViewTest, TheSniperRiflesScopeNarrowsTheLensAsFarAsTheZoomGoes) {
    ASSERT_NE(Mission(game::GameMode::LevelBased, 1, 5), nullptr);  // a sniper level: the rifle in hand
    ASSERT_TRUE(StepUntil([&] { return Player().weapons->currentWeapon == player::kSniperSlot; }, 5));
    // Waits for the bare flag: the intro's bit must be gone, or the cases below would read the
    // intro's view.
    ASSERT_TRUE(StepUntil([&] { return Read().flags == web::kCameraExists; }, 20)) << "never behind the player's eyes";
    // The lens follows the zoom in a straight line: with 60 unzoomed and 20 zoomed, a zoom of 0.5
    // would give 40. The zoomed flag is already up at the halfway case, not just at full zoom.
    const struct {
        float zoom;
        float fov;
        int flags;
    } cases[] = {
        {0, settings.fieldOfView, web::kCameraExists},
        {0.5f, (settings.fieldOfView + settings.zoomedFieldOfView) / 2, web::kCameraExists | web::kCameraZoomed},
        {1, settings.zoomedFieldOfView, web::kCameraExists | web::kCameraZoomed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zoom);
        touch::TouchInput::current()->SetAxis("Zoom", c.zoom);
        w.Step();
        const Shot s = Read();
        EXPECT_FLOAT_EQ(s.fov, c.fov);
        EXPECT_EQ(s.flags, c.flags);
    }
}

TEST_F(CameraViewTest, TheMenuHasNoCameraAndTheLensStaysAsSet) {
    scenes::RegisterMainMenuScene();
    engine::SceneManager::LoadScene("MainMenu");
    w.Step(2);
    const Shot s = Read();
    EXPECT_EQ(s.flags, 0);
    // Without a camera the row must still hold usable numbers: an all-zero quaternion is no
    // rotation, while the identity has w at 1.
    EXPECT_FLOAT_EQ(s.rotation.w, 1) << "an identity rotation, not a zero one";
    EXPECT_FLOAT_EQ(s.fov, settings.fieldOfView);
}

}  // namespace
