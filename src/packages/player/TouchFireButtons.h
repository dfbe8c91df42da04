#pragma once
// The on-screen fire and weapon buttons of the touch controls, read for the
// player: while "Fire" is held the weapon in hand is asked to fire every frame
// (the weapon decides whether a shot leaves), and a press of "SwitchWeapon"
// takes the next owned, selectable weapon in hand. Without touch controls in
// the scene it does nothing. Sits on the player's body beside its controller.
#include "engine/Component.h"
#include "engine/Object.h"

namespace player {

class PlayerController;

class TouchFireButtons : public engine::Component {
public:
    static constexpr const char* kFireButton = "Fire";
    static constexpr const char* kSwitchButton = "SwitchWeapon";

    engine::Ref<PlayerController> controller;  // found on the same object when unset

    void Awake() override;
    void Update() override;
};

}  // namespace player
