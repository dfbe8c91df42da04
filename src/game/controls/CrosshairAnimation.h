#pragma once
// The crosshair's two animation states: "up" spreads it while the player walks,
// "shoot" pulses it while firing or while the aim rests on an enemy. With the
// slot-11 weapon in hand neither firing nor an enemy pulses it. The scale
// thresholds (spread below 1.5, settle above 1.0) keep the parameters from
// being set again once the animation has reached its end state.
#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace player {
class WeaponInventory;
}

namespace game {

// The stick is pushed: the crosshair spreads.
bool CrosshairMoving();
// Below this scale on x the crosshair may still spread, above the other it may still settle.
inline constexpr float kCrosshairSpreadBelow = 1.5f;
inline constexpr float kCrosshairSettleAbove = 1.0f;

class CrosshairAnimation : public engine::Component {
public:
    static constexpr int kNoPulseSlot = 11;

    engine::Ref<engine::Animator> anim;  // taken from its own object at start when unset
    engine::Ref<player::WeaponInventory> weapons;

    void Start() override;
    void Update() override;

private:
    bool NoPulseWeaponActive() const;
};

}  // namespace game
