#pragma once
// A widget's rectangle inside its parent's, the way phone UI toolkits place
// one: the anchors are fractions of the parent's rectangle (min and max equal
// pin a point, apart stretch with the parent), the pivot a fraction of the
// widget's own rectangle, the size delta what the rectangle adds to the span
// between the anchors, the anchored position where the pivot sits from the
// anchors' reference point. Canvas units, y up, (0, 0) the parent's bottom left.
// An object without one fills its parent.
#include <optional>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

struct RectValues {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100, 100};
    Vector2 anchoredPosition{0, 0};
    bool operator==(const RectValues&) const = default;

    // Fills the parent: anchors at its corners, no size added.
    static constexpr RectValues Stretch() { return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}; }
};

// A rectangle in canvas units, y up: its bottom-left corner and its size.
struct CanvasRect {
    float x = 0, y = 0, w = 0, h = 0;
    float xMax() const { return x + w; }
    float yMax() const { return y + h; }
    bool operator==(const CanvasRect&) const = default;
};

// Where `v` puts a rectangle inside `parent`.
CanvasRect PlaceRect(const CanvasRect& parent, const RectValues& v);

class RectTransform : public Component {
public:
    RectValues values;
    // Used instead of `values` while the screen is wider than tall: a phone
    // turned on its side has a third of the height, and a column of buttons
    // that fits upright needs another place then.
    std::optional<RectValues> landscape;

    // A plain object whose place a front end wants although it draws nothing
    // of the game's there: where the HUD keeps the stick and the fire button
    // the page draws itself.
    bool listed = false;

    const RectValues& valuesFor(bool landscapeScreen) const {
        return landscapeScreen && landscape ? *landscape : values;
    }
};

}  // namespace engine
