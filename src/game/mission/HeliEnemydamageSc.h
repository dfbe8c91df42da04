#pragma once
// On a part of a helicopter: damage here starts the crash of the helicopter
// it belongs to.
#include "engine/Component.h"

namespace game {

class HeliEnemydamageSc : public engine::Component {
public:
    void DamageHere();
};

}  // namespace game
