/*
 * Blends the width and height ratios as a weighted geometric mean.
 */
#include "engine/CanvasScaler.h"

#include <cmath>

namespace engine {

float CanvasScaler::ScaleFactor(Vector2 screen) const {
    // Written as negated comparisons so that NaN also gives 1.
    if (!(referenceResolution.x > 0) || !(referenceResolution.y > 0) || !(screen.x > 0) || !(screen.y > 0)) return 1;
    const float m = Clamp01(matchWidthOrHeight);
    const float logW = std::log2(screen.x / referenceResolution.x);
    const float logH = std::log2(screen.y / referenceResolution.y);
    // A 780x844 screen at 0.5 has logs 1 and 0, giving about 1.41.
    return std::exp2(logW * (1 - m) + logH * m);
}

}  // namespace engine
