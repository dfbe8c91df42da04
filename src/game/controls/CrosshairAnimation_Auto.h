#pragma once
// The crosshair of the automatic fire: pulses ("shoot") only while the aim rests
// on an enemy, whatever the weapon and the fire button, and spreads ("up")
// while the player walks, as CrosshairAnimation does.
#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace game {

class CrosshairAnimation_Auto : public engine::Component {
public:
    engine::Ref<engine::Animator> anim;  // taken from its own object at start when unset

    void Start() override;
    void Update() override;
};

}  // namespace game
