#include "engine/RectTransform.h"

namespace engine {

CanvasRect PlaceRect(const CanvasRect& parent, const RectValues& v) {
    const float ax0 = parent.x + parent.w * v.anchorMin.x, ax1 = parent.x + parent.w * v.anchorMax.x;
    const float ay0 = parent.y + parent.h * v.anchorMin.y, ay1 = parent.y + parent.h * v.anchorMax.y;
    CanvasRect r;
    r.w = ax1 - ax0 + v.sizeDelta.x;
    r.h = ay1 - ay0 + v.sizeDelta.y;
    // The pivot sits at its own fraction of the anchors' span, moved by the anchored position.
    const float px = ax0 + (ax1 - ax0) * v.pivot.x + v.anchoredPosition.x;
    const float py = ay0 + (ay1 - ay0) * v.pivot.y + v.anchoredPosition.y;
    r.x = px - r.w * v.pivot.x;
    r.y = py - r.h * v.pivot.y;
    return r;
}

}  // namespace engine
