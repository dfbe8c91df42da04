// The crosshair's parameters for each mix of fire button, enemy under the aim,
// slot-11 weapon in hand, stick and crosshair scale, one frame each.
#include <gtest/gtest.h>

#include <memory>

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "game/controls/CrosshairAnimation.h"
#include "game/controls/CrosshairAnimation_Auto.h"
#include "game/controls/returnBoolean.h"
#include "game/mission/GameManager.h"
#include "game/state/PlaySelection.h"
#include "packages/player/PlayerRig.h"
#include "packages/player/WeaponInventory.h"
#include "packages/touch/TouchInput.h"

namespace {

// Checks how the two crosshair components turn input and aim state into the animator flags shoot
// and up. Each case holds the inputs, the flags' values before the frame and the values wanted
// after it. CrosshairRun builds a fresh world for a case, lets everything start, writes the inputs
// and steps once, so the result comes from a single update. The rows that expect no change preset
// values that a pulse, a walk or a settling would overwrite, so a wrong write shows up.
struct CrosshairCase {
    const char* what;
    bool fire, enemy, slot11, moving;
    float scale;
    bool shootBefore, upBefore;
    bool shoot, up;  // after the frame
};

// A world with the touch controls, the player's weapons and a crosshair
// carrying the component `C`, set up as the case says and stepped once.
template <typename C>
void CrosshairRun(const CrosshairCase& c) {
    // Enemy_Detected is static and outlives the world, so the process state is reset before the
    // case and again after it; otherwise one row could decide the next.
    game::ResetProcessState();
    engine::World w;
    auto* controls = engine::GameObject::Create("TouchControls")->AddComponent<touch::TouchInput>();
    player::PlayerRig rig = player::BuildPlayerRig();
    engine::GameObject* cross = engine::GameObject::Create("CrossHair");
    auto* anim = cross->AddComponent<engine::Animator>();
    auto* crosshair = cross->AddComponent<C>();
    // Lets one helper serve both components: the assignment is compiled just for a type that has a
    // weapons member.
    if constexpr (requires { crosshair->weapons; }) crosshair->weapons = rig.inventory;
    w.Step();  // starts: the loadout takes its gun in hand
    rig.inventory->weapon(game::CrosshairAnimation::kNoPulseSlot)->gameObject()->SetActive(c.slot11);
    controls->SetButton("Fire", c.fire);
    controls->SetAxis("Joystick Move X", c.moving ? 0.5f : 0);
    game::GameManager::Enemy_Detected = c.enemy;  // no mission wires the player's own flag here
    // The scale tells the component whether the crosshair is already spread or settled: walking at
    // 1.0 spreads but at 1.5 does not, standing at 1.2 settles but at 1.0 does not.
    cross->transform()->localScale = {c.scale, c.scale, 1};
    // The flags are preset after the first step because that step already runs the crosshair and
    // could change them.
    anim->SetBool("shoot", c.shootBefore);
    anim->SetBool("up", c.upBefore);
    w.Step();
    EXPECT_EQ(anim->GetBool("shoot"), c.shoot) << c.what << ": shoot";
    EXPECT_EQ(anim->GetBool("up"), c.up) << c.what << ": up";
    game::ResetProcessState();
}

// Slot 11 blocks the pulse, not the walk. With an enemy nothing changes, while firing at nothing
// falls through to the stick, so the moving row ends like plain walking and the standing row at
// scale 1.2 like plain settling.
TEST(Crosshair, ThePlayersCrosshairFollowsFireEnemyAndTheSlot11Weapon) {
    //  what                                      fire   enemy  slot11 moving scale  shoot0 up0    shoot  up
    const CrosshairCase cases[] = {
        {"firing pulses",                           true,  false, false, false, 1.0f, false, false, true,  false},
        {"an enemy under the aim pulses",           false, true,  false, false, 1.0f, false, false, true,  false},
        {"slot 11 with an enemy: no change",        false, true,  true,  false, 1.2f, false, true,  false, true},
        {"slot 11 firing at an enemy: no change",   true,  true,  true,  false, 1.2f, false, true,  false, true},
        {"slot 11 firing at nothing: walks",        true,  false, true,  true,  1.0f, true,  false, false, true},
        {"slot 11 firing standing: settles",        true,  false, true,  false, 1.2f, true,  true,  false, false},
        {"walking spreads",                         false, false, false, true,  1.0f, true,  false, false, true},
        {"walking, already spread: no change",      false, false, false, true,  1.5f, true,  false, true,  false},
        {"standing settles",                        false, false, false, false, 1.2f, true,  true,  false, false},
        {"standing, already settled: no change",    false, false, false, false, 1.0f, true,  true,  true,  true},
    };
    // The helper uses non-fatal checks, so a failing row is reported with its text and the later
    // rows still run.
    for (const CrosshairCase& c : cases) CrosshairRun<game::CrosshairAnimation>(c);
}

// Two differences from the player's crosshair: fire alone does not pulse, and walking leaves shoot
// true where the other turns it false. An enemy wins over the walk, since the first row moves at
// scale 1.0 and still ends with up false.
TEST(Crosshair, TheAutomaticFiresCrosshairPulsesOnlyOnAnEnemy) {
    //  what                                      fire   enemy  slot11 moving scale  shoot0 up0    shoot  up
    const CrosshairCase cases[] = {
        {"an enemy pulses, slot 11 or not",         false, true,  true,  true,  1.0f, false, false, true,  false},
        {"firing alone: only the walk counts",      true,  false, false, false, 1.0f, false, true,  false, true},
        {"walking spreads, the pulse untouched",    false, false, false, true,  1.0f, true,  false, true,  true},
        {"walking, already spread: no change",      false, false, false, true,  1.6f, true,  false, true,  false},
        {"standing settles and stops the pulse",    false, false, false, false, 1.2f, true,  true,  false, false},
    };
    for (const CrosshairCase& c : cases) CrosshairRun<game::CrosshairAnimation_Auto>(c);
}

// RayChek is static, hence the reset at both ends. It is read one step after each change, so both
// press and release must reach it within a frame.
TEST(Crosshair, TheHeldControlFlagFollowsItsButton) {
    game::ResetProcessState();
    engine::World w;
    auto* controls = engine::GameObject::Create("TouchControls")->AddComponent<touch::TouchInput>();
    engine::GameObject::Create("FireButton")->AddComponent<game::returnBoolean>();
    w.Step();
    EXPECT_FALSE(game::returnBoolean::RayChek);
    controls->SetButton("Fire", true);
    w.Step();
    EXPECT_TRUE(game::returnBoolean::RayChek);
    controls->SetButton("Fire", false);
    w.Step();
    EXPECT_FALSE(game::returnBoolean::RayChek);
    game::ResetProcessState();
}

}  // namespace
