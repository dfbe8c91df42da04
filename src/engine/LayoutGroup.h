#pragma once
// Lays out the active children of its object in a column, a row or a grid, for
// lists the game fills at run time (level buttons, gun and outfit items, lobby
// and kill-feed rows): each child's rectangle comes from its place in the list,
// whatever its own RectTransform says. Items are centred across the list and
// run from the top (rows: from the left).
#include <map>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"

namespace engine {

class Scrollbar;

class LayoutGroup : public Component {
public:
    enum class Kind { Vertical, Horizontal, Grid };
    Kind kind = Kind::Vertical;
    float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
    Vector2 spacing;
    // An item's size. In a column a width of 0 spans the list's inner width,
    // in a row a height of 0 its inner height.
    Vector2 cellSize{100, 100};
    // Grid columns; 0 fits as many as the width takes (at least one).
    int constraintCount = 0;
    // A list longer than its rectangle scrolls by this bar's value (0 the start).
    Ref<Scrollbar> scrollbar;
    // A list inside a view shows only the items wholly inside it.
    bool clip = false;
    // Rectangles for the objects inside each item, by their path below the
    // item ("Name", "Avatar/Frame"): items are made from templates at run
    // time, so their insides cannot be placed one by one.
    std::map<std::string, RectValues> childRects;

    // The rectangle of item `index` of `count` inside the list's rectangle.
    CanvasRect ItemRect(const CanvasRect& list, int index, int count) const;
    // Whether `item` (a rectangle ItemRect gave) shows when the list clips.
    bool Shows(const CanvasRect& list, const CanvasRect& item) const;

private:
    int columns(const CanvasRect& list) const;
    float scrollOffset(const CanvasRect& list, int count) const;
};

}  // namespace engine
