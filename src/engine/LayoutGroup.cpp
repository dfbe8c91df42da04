/*
 * Works out an item's rectangle from its index, the item count and the list's rectangle, keeping
 * nothing between calls. ItemRect takes the scroll shift from scrollOffset and, except in a row,
 * the cell's column and line from columns, which scrollOffset also uses. y grows upward, so lines
 * step down from yMax and scrolling adds to y.
 */
#include "engine/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/UI.h"

namespace engine {

int LayoutGroup::columns(const CanvasRect& list) const {
    if (kind == Kind::Vertical) return 1;
    if (kind == Kind::Grid && constraintCount > 0) return constraintCount;
    if (kind == Kind::Horizontal) return 1 << 30;
    const float inner = list.w - paddingLeft - paddingRight;
    const float step = cellSize.x + spacing.x;
    if (!(step > 0)) return 1;
    // n cells need n * cell + (n - 1) * spacing, so inner 320, cells of 100 and spacing 10 give
    // 330 / 110 = 3. The 1e-4 keeps an exact fit from losing a column to rounding.
    return std::max(1, int(std::floor((inner + spacing.x) / step + 1e-4f)));
}

float LayoutGroup::scrollOffset(const CanvasRect& list, int count) const {
    const Scrollbar* bar = scrollbar.get();
    if (!bar || count <= 0) return 0;
    if (kind == Kind::Horizontal) {
        const float content = paddingLeft + paddingRight + float(count) * cellSize.x + float(count - 1) * spacing.x;
        return bar->value() * std::max(0.0f, content - list.w);
    }
    const int cols = columns(list);
    // Rounds up to count a part-filled last row: 7 items in 3 columns make 3 rows.
    const int rows = (count + cols - 1) / cols;
    const float content = paddingTop + paddingBottom + float(rows) * cellSize.y + float(rows - 1) * spacing.y;
    return bar->value() * std::max(0.0f, content - list.h);
}

CanvasRect LayoutGroup::ItemRect(const CanvasRect& list, int index, int count) const {
    const float innerW = list.w - paddingLeft - paddingRight;
    const float innerH = list.h - paddingTop - paddingBottom;
    const float scroll = scrollOffset(list, count);
    CanvasRect r;
    if (kind == Kind::Horizontal) {
        r.w = cellSize.x;
        r.h = cellSize.y > 0 ? cellSize.y : innerH;
        r.x = list.x + paddingLeft + float(index) * (cellSize.x + spacing.x) - scroll;
        r.y = list.y + paddingBottom + (innerH - r.h) / 2;
        return r;
    }
    const int cols = columns(list);
    const int col = index % cols, row = index / cols;
    r.w = kind == Kind::Vertical && !(cellSize.x > 0) ? innerW : cellSize.x;
    r.h = cellSize.y;
    // Fewer items than columns are centred as a narrower block; a short last row below full ones
    // keeps their left edge.
    const int used = std::min(cols, count);
    const float rowWidth = float(used) * r.w + float(used - 1) * spacing.x;
    r.x = list.x + paddingLeft + (innerW - rowWidth) / 2 + float(col) * (r.w + spacing.x);
    const float top = list.yMax() - paddingTop - float(row) * (cellSize.y + spacing.y) + scroll;
    r.y = top - r.h;
    return r;
}

bool LayoutGroup::Shows(const CanvasRect& list, const CanvasRect& item) const {
    if (!clip) return true;
    // Absorbs float rounding, so an item flush with the edge still shows.
    constexpr float kSlack = 0.01f;
    return item.x >= list.x - kSlack && item.y >= list.y - kSlack && item.xMax() <= list.xMax() + kSlack &&
           item.yMax() <= list.yMax() + kSlack;
}

}  // namespace engine
