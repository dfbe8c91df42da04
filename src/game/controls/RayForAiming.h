#pragma once
// The aim-assist lock: a ray from the player's right-side aim point that rests
// on an enemy's lock zone (an object tagged "lock") locks that enemy for the
// camera's pull (SmoothMouseLook). Locked, the fire buttons keep their touches
// to themselves; a lock lost onto another surface waits 2 s before a new one,
// a lock lost onto nothing (the sky) is free again at once.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Physics.h"

namespace player {
class PlayerController;
}

namespace game {

class RayForAiming : public engine::Component {
public:
    static constexpr float kRelockDelay = 2;
    static constexpr float kRayLength = 1000;

    engine::Ref<player::PlayerController> controller;  // holds the lock
    int layr = engine::kAllLayers;                      // what the ray meets (lock zones are triggers: it meets those too)
    engine::RaycastHit hit;                             // the last thing the ray met

    void Update() override;

private:
    void SetFireButtonsSharing(bool shared);
};

}  // namespace game
