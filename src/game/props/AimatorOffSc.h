#pragma once
// Switches one animator on when its object is shown, and another off when
// the scene asks (an animation's last event, a control): an intro that hands
// over to a still pose.
#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace game {

class AimatorOffSc : public engine::Component {
public:
    engine::Ref<engine::Animator> OnAnim, OffAnim;

    void OnEnable() override;
    void OffAnimator();
};

}  // namespace game
