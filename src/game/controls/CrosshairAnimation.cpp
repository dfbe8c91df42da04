/*
 * Turns the touch axes, the enemy flag and the weapon in hand into the animator's "up" and "shoot"
 * bools. Firing and a detected enemy are handled first, so walking counts only in frames they
 * leave open. The scale on x, read back from the transform, then tells whether a change is still
 * due.
 */
#include "game/controls/CrosshairAnimation.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "game/mission/GameManager.h"
#include "packages/player/WeaponInventory.h"
#include "packages/touch/TouchInput.h"

namespace game {

bool CrosshairMoving() {
    return touch::TouchInput::GetAxis("Joystick Move X") != 0 || touch::TouchInput::GetAxis("Joystick Move Y") != 0;
}

void CrosshairAnimation::Start() {
    if (!anim) anim = GetComponent<engine::Animator>();
}

// A missing inventory or an empty slot counts as not active, so the pulse stays allowed.
bool CrosshairAnimation::NoPulseWeaponActive() const {
    const player::WeaponInventory* inv = weapons.get();
    const player::WeaponUnit* unit = inv ? inv->weapon(kNoPulseSlot) : nullptr;
    return unit && unit->gameObject()->activeSelf();
}

void CrosshairAnimation::Update() {
    engine::Animator* a = anim.get();
    if (!a) return;
    const bool firing = touch::TouchInput::GetAxis("Fire") != 0;
    if (firing || GameManager::Enemy_Detected) {
        const bool noPulse = NoPulseWeaponActive();
        if (firing && !noPulse) {
            a->SetBool("shoot", true);
            return;
        }
        // An enemy ends the frame even with the slot-11 weapon active, which leaves both bools as
        // they were.
        if (GameManager::Enemy_Detected) {
            if (!noPulse) a->SetBool("shoot", true);
            return;
        }
        // Firing the slot-11 weapon at nothing: the crosshair only walks.
    }
    const float scale = transform()->localScale.x;
    if (CrosshairMoving()) {
        if (scale < kCrosshairSpreadBelow) {
            a->SetBool("up", true);
            a->SetBool("shoot", false);
        }
    } else if (scale > kCrosshairSettleAbove) {
        a->SetBool("up", false);
        a->SetBool("shoot", false);
    }
}

}  // namespace game
