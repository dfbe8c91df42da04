#pragma once
// A panel's in-animation: the panel grows from a small scale, or slides in from
// an offset, to the place and size it was authored with. It plays each time the
// panel is switched on (unless `playOnEnable` is off) and whenever Play is called.
#include <functional>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "packages/tween/Tweener.h"

namespace tween {

class InAnimation : public engine::Component {
public:
    enum class Style { Scale, Slide };

    Style style = Style::Scale;
    engine::Vector3 fromScale = engine::Vector3::zero();  // Scale: the size it grows from
    engine::Vector3 offset;                                // Slide: local offset it comes in from
    float duration = 0.3f;
    float delay = 0;
    Ease ease = Ease::EaseInOutBack;
    bool ignoreTimeScale = false;
    bool playOnEnable = true;
    std::function<void()> onComplete;

    // Starts over from the first frame, cancelling a run still under way.
    void Play();
    bool playing() const { return running_ && running_->running(); }

    void Awake() override;
    void OnEnable() override;

private:
    engine::Vector3 restScale_ = engine::Vector3::one();
    engine::Vector3 restPosition_;
    engine::Ref<Tween> running_;
};

}  // namespace tween
