#pragma once
// The rectangles of a canvas's objects on a screen of a given size, in screen
// (CSS) pixels with the origin at the top left, as a front end draws them. A
// root object is a canvas; its CanvasScaler (if any) sets the canvas units per
// pixel, its RectTransforms and LayoutGroups place everything below it.
#include <functional>
#include <optional>

#include "engine/Math.h"
#include "engine/RectTransform.h"

namespace engine {

class GameObject;

struct ScreenRect {
    float x = 0, y = 0, w = 0, h = 0;
    bool operator==(const ScreenRect&) const = default;
};

// Screen pixels per canvas unit for the canvas at the root of `obj`.
float CanvasScaleOf(const GameObject& obj, Vector2 screen);

// Visits the canvas `root` and every object below it that is active in the
// hierarchy, parents before children, siblings in order, with its rectangle.
// An item a clipping list hides is left out with everything inside it.
void WalkCanvas(const GameObject& root, Vector2 screen,
                const std::function<void(const GameObject&, const ScreenRect&)>& visit);

// The rectangle of one object, found by walking down from its root canvas:
// nothing when it is not active in the hierarchy or a clipping list hides it.
std::optional<ScreenRect> ScreenRectOf(const GameObject& obj, Vector2 screen);

}  // namespace engine
