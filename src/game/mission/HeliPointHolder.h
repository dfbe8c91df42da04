#pragma once
// A helicopter start point of a sniper level: the path a helicopter starting
// here flies (an object whose children are the waypoints, in order), whether
// the path is flown as a closed loop, and the helicopter made here.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace game {

class HeliPointHolder : public engine::Component {
public:
    engine::Ref<engine::GameObject> wayPoint;
    bool Loop = false;
    engine::Ref<engine::GameObject> Heli;  // none until one is made here
};

}  // namespace game
