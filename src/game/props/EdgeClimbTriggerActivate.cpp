/*
 * Enables the collider whoever enters, since the entering one is not looked at; repeat entries
 * change nothing.
 */
#include "game/props/EdgeClimbTriggerActivate.h"

namespace game {

void EdgeClimbTriggerActivate::OnTriggerEnter(engine::Collider*) {
    if (triggerToActivate) triggerToActivate->setEnabled(true);
}

}  // namespace game
