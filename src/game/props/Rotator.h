#pragma once
// A swaying spinner: each frame its yaw grows by the curve's value at the
// time since it began, times `speed`, and it stands upright (no pitch or roll).
// The curve gives degrees per frame, not per second, so it turns faster where
// frames come faster.
#include "engine/AnimationCurve.h"
#include "engine/Component.h"

namespace game {

class Rotator : public engine::Component {
public:
    engine::AnimationCurve curve;
    float speed = 1;
    float time = 0;  // game seconds since it began

    void Update() override;
};

}  // namespace game
