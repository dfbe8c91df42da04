/*
 * Awake records the authored pose, and each Play jumps to the start pose and leaves the way back
 * to a Tween, kept in running_ so that a replay can cancel it.
 */
#include "packages/tween/InAnimation.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace tween {

void InAnimation::Awake() {
    // The authored layout is where every run ends, however often the panel opens.
    restScale_ = transform()->localScale;
    restPosition_ = transform()->localPosition;
}

void InAnimation::OnEnable() {
    if (playOnEnable) Play();
}

void InAnimation::Play() {
    if (running_) running_->Cancel();
    Tween* t = nullptr;
    if (style == Style::Scale) {
        // The position is reset too, in case a cancelled slide left it partway. The start pose is
        // written now because the tween writes nothing until its delay is over.
        transform()->localPosition = restPosition_;
        transform()->localScale = fromScale;
        t = &Tweener::Scale(gameObject(), restScale_, duration);
    } else {
        transform()->localScale = restScale_;
        transform()->localPosition = restPosition_ + offset;
        t = &Tweener::MoveLocal(gameObject(), restPosition_, duration);
    }
    t->setEase(ease).setDelay(delay).setIgnoreTimeScale(ignoreTimeScale);
    if (onComplete) t->setOnComplete(onComplete);
    running_ = t;
}

}  // namespace tween
