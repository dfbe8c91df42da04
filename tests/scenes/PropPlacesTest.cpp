// The scene props where the scenes put them: in the menu the turning squad
// and the offer's late close button; in the map scenes the minigun's barrel,
// the rifle's lens, the zoom hint, the weather round the player, the rain on
// the lens, the intro animator and the ledge tripwire.
#include <gtest/gtest.h>

#include <algorithm>

#include "MainMenuFixture.h"
#include "MapSceneFixture.h"
#include "MenuTap.h"
#include "engine/Engine.h"
#include "game/props/BarrelRotate.h"
#include "game/props/MaterialSwaper.h"
#include "game/props/Rotate.h"
#include "game/props/rainDropsHandler.h"
#include "packages/player/WeaponInventory.h"
#include "packages/player/WeaponSlots.h"
#include "packages/player/WeaponUnit.h"
#include "packages/touch/TouchInput.h"

namespace {

using engine::GameObject;
using game::GameMode;
using testsupport::MainMenuFixture;
using testsupport::Tap;

class PropPlacesMenu : public MainMenuFixture {};

TEST_F(PropPlacesMenu, TheSquadOnShowTurnsOnItsTurntable) {
    Returning();
    Start();
    GameObject* shown = nullptr;
    // Each model needs the turning component, whether or not it is on show. The angle is then
    // measured on the active one, or on the last of them if several are active.
    for (GameObject* model : Obj("MenuEnvironment/SquadDisplay")->children()) {
        EXPECT_NE(model->GetComponent<game::Rotate>(), nullptr) << model->name();
        if (model->activeInHierarchy()) shown = model;
    }
    ASSERT_NE(shown, nullptr);
    const float before = shown->transform()->eulerAngles().y;
    Seconds(0.5);
    // Wraps the difference into 0 to 360, so passing the full turn does no harm. From 340 to 30
    // degrees gives 30 - 340 + 720 = 410, and the remainder is 50.
    const float turned = std::fmod(shown->transform()->eulerAngles().y - before + 720.0f, 360.0f);
    // 50 degrees in half a second is a rate of 100 degrees per second. The tolerance absorbs
    // rounding to whole frames.
    EXPECT_NEAR(turned, 50, 0.5f);
}

// The button must be hidden first and shown within the limit of 5, so both a button that is there
// from the start and one that never comes fail.
TEST_F(PropPlacesMenu, TheOffersCloseButtonComesOutAfterAMomentAndClosesIt) {
    Returning();
    Start();
    const std::string promo = "Canvas/MainMenuPanel/PromotionPanel";
    ASSERT_TRUE(Obj(promo)->activeInHierarchy());
    EXPECT_FALSE(Shown(promo + "/CloseBtn"));
    ASSERT_TRUE(StepUntil([&] { return Shown(promo + "/CloseBtn"); }, 5));
    Tap(promo + "/CloseBtn");
    EXPECT_FALSE(Shown(promo));
    EXPECT_EQ(Errors(), 0) << ErrorLines();
}

// ---------------------------------------------------------------- map scenes

class PropPlacesMap : public maptest::MapSceneTest {
protected:
    // Looked up on each call, so no pointer from before a scene load is kept.
    static player::WeaponInventory* Weapons() { return engine::FindObjectOfType<player::WeaponInventory>(); }
    static touch::TouchInput* Controls() { return touch::TouchInput::current(); }
};

TEST_F(PropPlacesMap, TheMinigunsBarrelSpinsWhileFireIsHeld) {
    FromMenu(GameMode::MiniGun, 0, 2);
    ASSERT_NE(Weapons(), nullptr);
    ASSERT_TRUE(Weapons()->SelectWeapon(player::kMinigunSlot));
    GameObject* gun = Weapons()->weapon(player::kMinigunSlot)->gameObject();
    engine::Transform* barrel = gun->transform()->Find("Barrel");
    ASSERT_NE(barrel, nullptr);
    ASSERT_NE(barrel->gameObject()->GetComponent<game::BarrelRotate>(), nullptr);
    // A copy, not a reference: the barrel's own rotation changes in the steps below and is
    // compared with this one.
    const engine::Quaternion still = barrel->localRotation;
    Controls()->SetButton("Fire", true);
    // Fire has to be held while the frames run, as the barrel turns during them. Three frames are
    // enough to pass the small threshold below.
    w.Step(3);
    Controls()->SetButton("Fire", false);
    EXPECT_GT(engine::Quaternion::Angle(still, barrel->localRotation), 1.0f);
}

TEST_F(PropPlacesMap, AtTheSniperPostTheLensLightsAndTheZoomHintWaitsForTheZoom) {
    FromMenu(GameMode::LevelBased, 1, 10);
    // The rest of the test depends on this level being a sniper post, so it stops here if the
    // level's setup changes.
    ASSERT_TRUE(game::PlaySelection::Get().sniperOn);
    GameObject* rifle = Weapons()->weapon(player::kSniperSlot)->gameObject();
    auto* lens = rifle->transform()->Find("Scope")->gameObject()->GetComponent<engine::Renderer>();
    const auto lit = rifle->GetComponent<game::MaterialSwaper>()->scopeMaterials;
    ASSERT_TRUE(rifle->activeInHierarchy()) << "the rifle is in hand at the post";
    // The lens is compared after 2.2 s. The test fixes what it must look like by then, not the
    // moment at which it changes.
    w.Step(Frames(2.2f));
    EXPECT_EQ(lens->materials, lit);

    ASSERT_TRUE(Active("Canvas/HUD/SniperZoom/ZoomHint"));
    // Half a minute without touching the zoom shows that the hint doesn't go away on a timer.
    w.Step(Frames(30));
    EXPECT_TRUE(Active("Canvas/HUD/SniperZoom/ZoomHint"));
    // Half of the axis is enough, and a single frame must hide the hint.
    Controls()->SetAxis("Zoom", 0.5f);
    w.Step();
    EXPECT_FALSE(Active("Canvas/HUD/SniperZoom/ZoomHint"));
}

TEST_F(PropPlacesMap, TheWeatherGoesWithThePlayerAndRainRunsItsDropsOnTheLens) {
    FromMenu(GameMode::LevelBased, 0, 7);
    GameObject* player = Find("PlayerRig/Player");
    ASSERT_NE(player, nullptr);
    // The weather takes the player's position during a frame, so one must run before the two are
    // compared. They must match exactly, with no offset.
    w.Step();
    EXPECT_EQ(Find("/Weather")->transform()->position(), player->transform()->position());

    GameObject* rain = Find("Weather/HeavyRain");
    ASSERT_NE(rain, nullptr);
    auto* drops = rain->transform()->Find("RainDrops")->gameObject()->GetComponent<game::rainDropsHandler>();
    ASSERT_NE(drops, nullptr);
    EXPECT_EQ(Find("Weather/ClearAir")->transform()->Find("RainDrops"), nullptr) << "clear air has no rain";
    rain->SetActive(true);  // as the controller shows the drawn weather
    // Keeps the highest number of drops seen in any one frame. The cap alone would also hold if no
    // drop ever appeared, so the peak must be above zero at the end.
    int most = 0;
    for (int i = 0; i < Frames(8); ++i) {
        w.Step();
        int showing = 0;
        // Counts the drops that are switched on in this frame. The cap is checked every frame,
        // since a brief excess would be missed by a check at the end.
        for (const auto& d : drops->rainDrops) showing += d->activeSelf() ? 1 : 0;
        most = std::max(most, showing);
        ASSERT_LE(showing, drops->max_DropsOnScreen);
    }
    EXPECT_GT(most, 0);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(PropPlacesMap, TheIntroAnimatorStopsWithTheObjectiveWindowsOk) {
    FromMenu(GameMode::LevelBased, 0, 2);
    auto* intro = Find("CutScene/IntroCamera")->GetComponent<engine::Animator>();
    ASSERT_NE(intro, nullptr);
    EXPECT_TRUE(intro->enabled()) << "on with its cut scene";
    // Runs until the objective window opens, for at most 30 s. The assertion after the loop tells
    // a window that opened from a loop that ran out.
    for (int i = 0; i < Frames(30) && !Active("Canvas/MissionDialogue"); ++i) w.Step();
    ASSERT_TRUE(Active("Canvas/MissionDialogue"));
    Tap("Canvas/MissionDialogue/CloseButton");
    EXPECT_FALSE(intro->enabled());
}

TEST_F(PropPlacesMap, SteppingOntoTheLedgeByTheSniperPostOpensItsClimbZone) {
    FromMenu(GameMode::LevelBased, 0, 2);
    auto* climb = Find("LedgeClimbZone")->GetComponent<engine::BoxCollider>();
    EXPECT_FALSE(climb->enabled());
    GameObject* walker = GameObject::Create("Walker");
    // The tripwire needs a collider to notice. A plain sphere will do, so the test doesn't have to
    // walk the player there.
    walker->AddComponent<engine::SphereCollider>()->radius = 0.3f;
    walker->transform()->setPosition(Find("LedgeTripwire")->transform()->position());
    w.Step(2);
    EXPECT_TRUE(climb->enabled());
    // Moving far away shows that the zone stays open once it has been tripped: leaving the wire
    // doesn't close it again.
    walker->transform()->setPosition({1000, 1000, 1000});
    w.Step(2);
    EXPECT_TRUE(climb->enabled());
}

}  // namespace
