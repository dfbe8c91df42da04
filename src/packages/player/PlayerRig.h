#pragma once
// Builds the player rig a map scene places: "PlayerRig", its body "Player"
// (tagged "Player", with the controller and a rigid body), and below the body
// "Weapons" with one object per weapon slot, in slot order, all put away until
// the start-up loadout takes one in hand.
#include "engine/GameObject.h"

namespace player {

class PlayerController;
class WeaponInventory;

struct PlayerRig {
    engine::GameObject* rig = nullptr;
    engine::GameObject* body = nullptr;
    PlayerController* controller = nullptr;
    WeaponInventory* inventory = nullptr;
};

// The rig is wired before it wakes; `active` false builds it hidden, for a
// mission controller that shows it at setup.
PlayerRig BuildPlayerRig(engine::GameObject* parent = nullptr, bool active = true);

}  // namespace player
