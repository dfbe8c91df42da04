#pragma once
// Easing curves: map a tween's linear progress 0..1 to the fraction of the way
// the value has gone. Every curve starts at 0 and ends at 1; the back curve
// overshoots on both ends, which is the point of it.

namespace tween {

enum class Ease {
    Linear,
    EaseInOutBack,
};

float Evaluate(Ease ease, float t);

}  // namespace tween
