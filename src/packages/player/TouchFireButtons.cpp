#include "packages/player/TouchFireButtons.h"

#include "packages/player/PlayerController.h"
#include "packages/player/WeaponInventory.h"
#include "packages/touch/TouchInput.h"

namespace player {

void TouchFireButtons::Awake() {
    if (!controller) controller = GetComponent<PlayerController>();
}

void TouchFireButtons::Update() {
    PlayerController* pc = controller.get();
    if (!pc || pc->isDead()) return;
    // A paused game (time stopped under a panel) takes no shots: the button
    // stays held under the finger, but nothing moves until time runs again.
    if (world().timeScale() <= 0) return;
    if (touch::TouchInput::GetButtonDown(kSwitchButton))
        if (WeaponInventory* inv = pc->weapons.get()) inv->SelectNextWeapon();
    if (touch::TouchInput::GetButton(kFireButton)) pc->Fire();
}

}  // namespace player
