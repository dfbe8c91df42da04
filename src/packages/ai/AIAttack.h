#pragma once
// How a soldier fights once it has a target in range: a reaction delay after
// it first sees it, then bursts of shots at a fire rate with a pause between
// bursts, each shot spread by `inaccuracy`. The game sets these from data and
// may strengthen them (the parachute rule sets damage and inaccuracy).
#include "engine/Component.h"

namespace ai {

class AIAttack : public engine::Component {
public:
    float damage = 0;            // per shot; the gun's own damage counts when that is higher
    float inaccuracy = 0.1f;     // spread of a shot: a random offset of up to this, per metre of flight
    float reactionTime = 0.6f;   // seconds from first seeing a target to the first shot
    int burstLength = 3;         // shots per burst
    float fireRate = 6;          // shots per second inside a burst
    float burstPause = 1.0f;     // seconds between bursts
    float range = 18;            // it stops and fires from this distance
};

}  // namespace ai
