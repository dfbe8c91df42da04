/*
 * Keeps its own running angles and writes all three each frame, so a rotation set elsewhere is
 * overwritten; a 0.02 s frame adds 2 degrees.
 */
#include "game/props/Rotate.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace game {

void Rotate::Start() { angle = transform()->eulerAngles(); }

void Rotate::Update() {
    angle.y += kDegreesPerSecond * engine::Time::deltaTime();
    transform()->setEulerAngles(angle);
}

}  // namespace game
