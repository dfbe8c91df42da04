#pragma once
// The on-screen weapon switch of the touch controls, read for the player: a
// press of "SwitchWeapon" takes the next owned, selectable weapon in hand
// (the knife and the grenades of a knife-and-grenade mission, the guns
// carried otherwise). Without touch controls in the scene it does nothing.
// Sits on the player's body beside its controller.
#include "engine/Component.h"
#include "engine/Object.h"

namespace player {

class PlayerController;

class TouchWeaponSwitch : public engine::Component {
public:
    static constexpr const char* kSwitchButton = "SwitchWeapon";

    engine::Ref<PlayerController> controller;  // found on the same object when unset

    void Awake() override;
    void Update() override;
};

}  // namespace player
