#pragma once
// Brings `PickUps` out `delay` game seconds after its own object is shown, so
// pickups appear a while into a fight rather than at its first frame.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace game {

class delayOn : public engine::Component {
public:
    float delay = 10;
    engine::Ref<engine::GameObject> PickUps;

    void OnEnable() override;

private:
    engine::Routine ShowLater();
};

}  // namespace game
