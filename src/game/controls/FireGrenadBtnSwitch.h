#pragma once
// On a weapon of the player's rig: brought out, it puts the fire button that
// suits it on screen, the grenade-throw button for a grenade, the normal fire
// button for anything else.
#include "engine/Component.h"

namespace game {

class FireGrenadBtnSwitch : public engine::Component {
public:
    bool _isGrenad = false;

    void OnEnable() override;
};

}  // namespace game
