/*
 * Adds to the yaw read back from the transform, so turns made elsewhere carry over; a curve value
 * of 2 at speed 3 adds 6 degrees.
 */
#include "game/props/Rotator.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace game {

void Rotator::Update() {
    time += engine::Time::deltaTime();
    const float yaw = transform()->eulerAngles().y + curve.Evaluate(time) * speed;
    transform()->setEulerAngles({0, yaw, 0});
}

}  // namespace game
