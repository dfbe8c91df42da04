#include "packages/player/TouchWeaponSwitch.h"

#include "engine/World.h"

#include "packages/player/PlayerController.h"
#include "packages/player/WeaponInventory.h"
#include "packages/touch/TouchInput.h"

namespace player {

void TouchWeaponSwitch::Awake() {
    if (!controller) controller = GetComponent<PlayerController>();
}

void TouchWeaponSwitch::Update() {
    PlayerController* pc = controller.get();
    if (!pc || pc->isDead() || !pc->readTouch) return;
    // Time stopped under a panel: the tap reaches the panel, not the weapons.
    if (world().timeScale() <= 0) return;
    if (touch::TouchInput::GetButtonDown(kSwitchButton))
        if (WeaponInventory* inv = pc->weapons.get()) inv->SelectNextWeapon();
}

}  // namespace player
