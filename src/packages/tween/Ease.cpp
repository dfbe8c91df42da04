#include "packages/tween/Ease.h"

namespace tween {

namespace {
// The usual overshoot of a back curve (about 10 %), widened for the in-out form
// so each half overshoots as much as the one-sided curve would.
constexpr float kBack = 1.70158f * 1.525f;
}  // namespace

float Evaluate(Ease ease, float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::EaseInOutBack: {
            float u = t * 2;
            if (u < 1) return 0.5f * (u * u * ((kBack + 1) * u - kBack));
            u -= 2;
            return 0.5f * (u * u * ((kBack + 1) * u + kBack) + 2);
        }
    }
    return t;
}

}  // namespace tween
