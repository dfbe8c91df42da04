#pragma once
// The fields the player shares with the game's camera look: the accumulated
// look angles, this frame's turn, the pending weapon kick and the camera modes.
// The game's look component carries them (it derives from this struct, so the
// names are its own) and hands itself to the controller through
// `PlayerHooks::smoothMouseLook`; without one the player never turns.
//
// Who writes what:
//   the look      rotationX, rotationY, horizontalDelta, inputY, sensitivityAmt,
//                 originalRotation; it folds recoilX / recoilY in and clears them
//   the player    recoilX / recoilY (a weapon kicks), dzAiming, thirdPerson, and
//                 rotationX, rotationY, horizontalDelta, playerMovedTime when it
//                 re-places the view itself (a respawn)
#include "engine/Math.h"

namespace player {

struct LookContract {
    float sensitivityAmt = 4;      // multiplier on the look input
    float rotationX = 0;           // accumulated yaw, degrees
    float rotationY = 0;           // accumulated pitch, degrees; up is positive
    float inputY = 0;              // pitch with the pending vertical kick
    float horizontalDelta = 0;     // this frame's yaw change, signed, degrees
    float recoilX = 0, recoilY = 0;  // pending kick, degrees
    double playerMovedTime = 0;    // game time the player last re-placed the view
    bool dzAiming = false;         // look input leaves the angles alone
    bool thirdPerson = false;      // the angles update but the camera is not turned
    // The orientation the angles count from (the camera's parent at start, no roll).
    engine::Quaternion originalRotation = engine::Quaternion::identity();
};

}  // namespace player
