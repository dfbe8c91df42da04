#pragma once
// A tripwire: the first thing to enter this object's trigger switches on
// `triggerToActivate` (the climb zone of a ledge), which then stays on.
#include "engine/BoxCollider.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace game {

class EdgeClimbTriggerActivate : public engine::Component {
public:
    engine::Ref<engine::BoxCollider> triggerToActivate;

    void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace game
