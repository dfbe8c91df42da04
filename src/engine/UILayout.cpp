/*
 * Turns the widget tree under a canvas root into screen rectangles. Rectangles are worked out from
 * parent to child in canvas units with y up, and converted to screen units with y down only when
 * handed out. WalkCanvas visits the whole tree, parents before children, while ScreenRectOf
 * follows one object's chain of ancestors. Both place each step through ChildRect and number shown
 * siblings alike, so they agree on where an object sits.
 */
#include "engine/UILayout.h"

#include <string>
#include <vector>

#include "engine/CanvasScaler.h"
#include "engine/GameObject.h"
#include "engine/LayoutGroup.h"

namespace engine {

namespace {

// What an object inside a list's item takes its rectangle from when it has none of its own.
struct UILayoutItemScope {
    const LayoutGroup* group = nullptr;
    std::string path;  // below the item; empty at the item itself
};

struct UILayoutCanvas {
    float scale = 1;
    float height = 0;  // in canvas units
    bool landscape = false;

    // The top edge becomes the screen y: with height 800 and scale 2, a rectangle at y 100 of
    // height 50 lands at (800 - 150) * 2 = 1300.
    ScreenRect ToScreen(const CanvasRect& r) const {
        return {r.x * scale, (height - r.yMax()) * scale, r.w * scale, r.h * scale};
    }
};

UILayoutCanvas CanvasFor(const GameObject& root, Vector2 screen, CanvasRect& rect) {
    UILayoutCanvas c;
    if (const CanvasScaler* scaler = root.GetComponent<CanvasScaler>()) c.scale = scaler->ScaleFactor(screen);
    // A square screen counts as upright.
    c.landscape = screen.x > screen.y;
    rect = {0, 0, screen.x / c.scale, screen.y / c.scale};
    c.height = rect.h;
    return c;
}

// A disabled group counts as none, so its children fall back to their own rectangles.
const LayoutGroup* GroupOf(const GameObject& obj) {
    const LayoutGroup* g = obj.GetComponent<LayoutGroup>();
    return g && g->enabled() ? g : nullptr;
}

// The children of `parent` that are active in the hierarchy.
std::vector<const GameObject*> ShownChildren(const GameObject& parent) {
    // Hidden children take no index, so a list leaves no gap for them.
    std::vector<const GameObject*> out;
    for (const GameObject* c : parent.children())
        if (c->activeInHierarchy() && !c->destroyed()) out.push_back(c);
    return out;
}

// The rectangle of `child`, item `index` of `count` shown children of `parent`;
// false when a clipping list hides it. `scope` comes in as the parent's and
// leaves as the child's.
bool ChildRect(const GameObject& parent, const CanvasRect& parentRect, const GameObject& child, int index, int count,
               bool landscape, UILayoutItemScope& scope, CanvasRect& out) {
    // A list's placement wins over the item's own RectTransform. The scope restarts here, so a
    // list nested in another replaces the outer one for everything below.
    if (const LayoutGroup* group = GroupOf(parent)) {
        out = group->ItemRect(parentRect, index, count);
        scope = {group, ""};
        return group->Shows(parentRect, out);
    }
    // The path grows even when the child has its own rectangle, because deeper objects may still
    // need it: Icon under Row in an item is looked up as "Row/Icon".
    if (scope.group) scope.path = scope.path.empty() ? child.name() : scope.path + "/" + child.name();
    if (const RectTransform* rt = child.GetComponent<RectTransform>()) {
        out = PlaceRect(parentRect, rt->valuesFor(landscape));
        return true;
    }
    if (scope.group) {
        auto it = scope.group->childRects.find(scope.path);
        if (it != scope.group->childRects.end()) {
            out = PlaceRect(parentRect, it->second);
            return true;
        }
    }
    out = parentRect;
    return true;
}

void WalkBelow(const GameObject& node, const CanvasRect& rect, const UILayoutItemScope& scope,
               const UILayoutCanvas& canvas,
               const std::function<void(const GameObject&, const ScreenRect&)>& visit) {
    const std::vector<const GameObject*> shown = ShownChildren(node);
    for (size_t i = 0; i < shown.size(); ++i) {
        // A fresh copy for each sibling, since ChildRect extends the path in place.
        UILayoutItemScope childScope = scope;
        CanvasRect r;
        // Skipping a clipped item skips its whole subtree too.
        if (!ChildRect(node, rect, *shown[i], int(i), int(shown.size()), canvas.landscape, childScope, r)) continue;
        visit(*shown[i], canvas.ToScreen(r));
        WalkBelow(*shown[i], r, childScope, canvas, visit);
    }
}

const GameObject& RootOf(const GameObject& obj) {
    const GameObject* g = &obj;
    while (g->parent()) g = g->parent();
    return *g;
}

}  // namespace

float CanvasScaleOf(const GameObject& obj, Vector2 screen) {
    CanvasRect rect;
    return CanvasFor(RootOf(obj), screen, rect).scale;
}

void WalkCanvas(const GameObject& root, Vector2 screen,
                const std::function<void(const GameObject&, const ScreenRect&)>& visit) {
    if (!root.activeInHierarchy() || root.destroyed()) return;
    CanvasRect rect;
    const UILayoutCanvas canvas = CanvasFor(root, screen, rect);
    visit(root, canvas.ToScreen(rect));
    WalkBelow(root, rect, {}, canvas, visit);
}

std::optional<ScreenRect> ScreenRectOf(const GameObject& obj, Vector2 screen) {
    if (!obj.activeInHierarchy() || obj.destroyed()) return std::nullopt;
    std::vector<const GameObject*> chain;
    for (const GameObject* g = &obj; g; g = g->parent()) chain.insert(chain.begin(), g);
    CanvasRect rect;
    const UILayoutCanvas canvas = CanvasFor(*chain.front(), screen, rect);
    UILayoutItemScope scope;
    // Here one scope is carried down the chain, as there are no siblings to keep apart. An
    // ancestor clipped by its list hides the object as well.
    for (size_t depth = 1; depth < chain.size(); ++depth) {
        const GameObject& parent = *chain[depth - 1];
        const std::vector<const GameObject*> shown = ShownChildren(parent);
        int index = 0;
        while (shown[size_t(index)] != chain[depth]) ++index;
        CanvasRect r;
        if (!ChildRect(parent, rect, *chain[depth], index, int(shown.size()), canvas.landscape, scope, r))
            return std::nullopt;
        rect = r;
    }
    return canvas.ToScreen(rect);
}

}  // namespace engine
