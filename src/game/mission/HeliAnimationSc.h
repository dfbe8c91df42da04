#pragma once
// A helicopter of a sniper level: its gunner aboard is shown a second after it
// appears; when the gunner dies the helicopter stops, its wreck replaces the
// flying model and 5 s later the crash destroys it.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace vehicle {
class VehicleDamage;
}

namespace game {

class HeliAnimationSc : public engine::Component {
public:
    engine::Ref<vehicle::VehicleDamage> heliScript;
    engine::Ref<engine::GameObject> OrionalHeli, DummyHeli, wings, EnemyOn;

    void OnEnable() override;
    // The crew has died: the crash sequence.
    void DummyHeliFunctoin();
    void DamageEffect();
};

}  // namespace game
