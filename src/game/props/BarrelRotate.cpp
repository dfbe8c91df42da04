/*
 * Spins the object about its z axis while fire is held, with `speed` as a rate per second.
 */
#include "game/props/BarrelRotate.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "packages/touch/TouchInput.h"

namespace game {

void BarrelRotate::Update() {
    if (!touch::TouchInput::GetButton(kFireButton)) return;
    transform()->Rotate({0, 0, speed * engine::Time::deltaTime()});
}

}  // namespace game
