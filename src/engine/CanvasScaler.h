#pragma once
// Sits on a root canvas: the canvas is authored for a reference resolution and
// scaled to the screen, by its width, its height or between the two.
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class CanvasScaler : public Component {
public:
    Vector2 referenceResolution{390, 844};
    // 0 scales by the width, 1 by the height, between blends the two (in
    // log space, so a screen twice as wide and half as tall scales by 1 at 0.5).
    float matchWidthOrHeight = 0.5f;

    // Screen pixels per canvas unit on a screen of `screen` pixels.
    float ScaleFactor(Vector2 screen) const;
};

}  // namespace engine
