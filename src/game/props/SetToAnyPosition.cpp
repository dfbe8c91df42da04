/*
 * Copies the target's position every frame; with no target the object stays put.
 */
#include "game/props/SetToAnyPosition.h"

#include "engine/GameObject.h"

namespace game {

void SetToAnyPosition::Update() {
    if (SetPositionToObject) transform()->setPosition(SetPositionToObject->position());
}

}  // namespace game
