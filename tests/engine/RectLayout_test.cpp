// Widget rectangles: anchors, pivots, nesting, the canvas scaler and the list groups.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/Engine.h"

namespace {

using engine::CanvasRect;
using engine::GameObject;
using engine::LayoutGroup;
using engine::RectValues;
using engine::ScreenRect;
using engine::Vector2;

// The checks are non-fatal, so one call can report several wrong sides. A failure is reported at a
// line in this helper, so `what` is the only thing that tells which case it came from.
void RectLayoutExpect(const ScreenRect& got, const ScreenRect& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
    EXPECT_NEAR(got.w, want.w, 1e-3f) << what;
    EXPECT_NEAR(got.h, want.h, 1e-3f) << what;
}

TEST(RectLayout, AnchorsPivotAndOffsetsPlaceARectangleInItsParent) {
    // The parent's origin is not zero, so a placement that forgets to add it fails. In this space
    // y grows upwards: the top right anchor is (210, 120), and a 40 x 20 box hung there by its own
    // top right corner, moved by (-5, -5), starts at 210 - 5 - 40 = 165 and 120 - 5 - 20 = 95.
    const CanvasRect parent{10, 20, 200, 100};
    const struct {
        const char* what;
        // The pairs are, in order: lower anchor, upper anchor, pivot, size, offset. The size is
        // added to the span between the anchors, so with stretched anchors -20 gives 200 - 20 =
        // 180 wide, while with both anchors on one point it is the size itself.
        RectValues v;
        CanvasRect want;
    } cases[] = {
        {"pinned at the centre", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {40, 20}, {0, 0}}, {90, 60, 40, 20}},
        {"pinned top right by its top right corner", {{1, 1}, {1, 1}, {1, 1}, {40, 20}, {-5, -5}}, {165, 95, 40, 20}},
        {"pinned bottom left, pivot at the centre", {{0, 0}, {0, 0}, {0.5f, 0.5f}, {40, 20}, {20, 10}}, {10, 20, 40, 20}},
        {"stretched over the parent", RectValues::Stretch(), {10, 20, 200, 100}},
        {"stretched, inset 10 each side", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {0, 0}}, {20, 30, 180, 80}},
        {"a band across the top, 30 high", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 30}, {0, 0}}, {10, 90, 200, 30}},
        {"the right half, moved up 5", {{0.5f, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 5}}, {110, 25, 100, 100}},
    };
    for (const auto& c : cases) {
        const CanvasRect r = engine::PlaceRect(parent, c.v);
        // Both rectangles are repacked only to share the helper; no axis is turned over here.
        RectLayoutExpect({r.x, r.y, r.w, r.h}, {c.want.x, c.want.y, c.want.w, c.want.h}, c.what);
    }
}

TEST(RectLayout, TheScalerFitsTheReferenceToTheScreenByWidthHeightOrBetween) {
    engine::World w;
    auto* scaler = GameObject::Create("Canvas")->AddComponent<engine::CanvasScaler>();
    scaler->referenceResolution = {390, 844};
    // The expected factor is (width ratio)^(1 - match) * (height ratio)^match. For 844 x 390
    // against 390 x 844 at 0.5, the two ratios are reciprocal and cancel to 1; at 0 only the width
    // counts, at 1 only the height.
    const struct {
        float match;
        Vector2 screen;
        float want;
    } cases[] = {
        {0.5f, {390, 844}, 1},      {0.5f, {844, 390}, 1},       {0.5f, {780, 1688}, 2},
        {0, {780, 844}, 2},         {1, {780, 844}, 1},          {0, {844, 390}, 844.0f / 390},
        {1, {844, 390}, 390.0f / 844}, {0.5f, {360, 800}, std::sqrt(360.0f / 390 * 800 / 844)},
    };
    for (const auto& c : cases) {
        // One scaler serves all the cases, so a new match value has to take effect on the very
        // next call.
        scaler->matchWidthOrHeight = c.match;
        EXPECT_NEAR(scaler->ScaleFactor(c.screen), c.want, 1e-4f) << "match " << c.match << " on " << c.screen.x << "x"
                                                                  << c.screen.y;
    }
    EXPECT_EQ(scaler->ScaleFactor({0, 0}), 1) << "a screen without a size scales nothing";
}

class RectTree : public testing::Test {
protected:
    // Must stay the first member: members are initialised in declaration order, and the
    // initialisers below create objects in this world.
    engine::World w;
    GameObject* canvas = GameObject::Create("Canvas");
    engine::CanvasScaler* scaler = canvas->AddComponent<engine::CanvasScaler>();

    // Match is left at the component's default, and the expected numbers rest on that being 0.5.
    // On a 400 x 800 screen the scale is 1, so canvas units equal pixels.
    RectTree() { scaler->referenceResolution = {400, 800}; }

    // Gives the object a rectangle of its own. Tests call GameObject::Create directly when they
    // want one without, which then fills its parent or is placed by a layout group.
    static GameObject* Child(const std::string& name, GameObject* parent, RectValues v) {
        GameObject* g = GameObject::Create(name, parent);
        g->AddComponent<engine::RectTransform>()->values = v;
        return g;
    }
    static ScreenRect At(const GameObject* g, Vector2 screen) {
        auto r = engine::ScreenRectOf(*g, screen);
        EXPECT_TRUE(r) << g->name() << " has no rectangle";
        // ASSERT macros can't be used in a function that returns a value, so an absent rectangle
        // yields a negative-sized one instead; it matches no expected value, and the empty
        // optional is never dereferenced.
        return r.value_or(ScreenRect{-1, -1, -1, -1});
    }
};

TEST_F(RectTree, NestedRectanglesComeOutInScreenPixelsFromTheTopLeft) {
    // A panel filling the top half, inset 20; a button at its bottom right.
    GameObject* panel = Child("Panel", canvas, {{0, 0.5f}, {1, 1}, {0.5f, 0.5f}, {-40, -40}, {0, 0}});
    // Screen y is counted from the top. In canvas units the panel's bottom right is (380, 420), so
    // the button spans x 270 to 370 and y 430 to 480, and its top lands at 800 - 480 = 320.
    GameObject* button = Child("Button", panel, {{1, 0}, {1, 0}, {1, 0}, {100, 50}, {-10, 10}});
    GameObject* caption = GameObject::Create("Text", button);  // no rectangle: fills the button
    RectLayoutExpect(At(panel, {400, 800}), {20, 20, 360, 360}, "panel");
    RectLayoutExpect(At(button, {400, 800}), {270, 320, 100, 50}, "button");
    RectLayoutExpect(At(caption, {400, 800}), {270, 320, 100, 50}, "caption");
    // Twice the pixels: everything doubles.
    RectLayoutExpect(At(button, {800, 1600}), {540, 640, 200, 100}, "button on a screen twice as dense");
    // On its side (match 0.5 keeps the scale at 1): the panel is the top half of 800 x 400.
    RectLayoutExpect(At(panel, {800, 400}), {20, 20, 760, 160}, "panel on its side");
}

TEST_F(RectTree, ALandscapeRectangleIsUsedOnlyOnScreensWiderThanTall) {
    GameObject* g = Child("Box", canvas, {{0, 1}, {0, 1}, {0, 1}, {100, 40}, {0, 0}});
    // Replaces the anchors and the size together: a 60 x 30 box in the bottom right corner of 800
    // x 400 starts at (740, 370).
    g->GetComponent<engine::RectTransform>()->landscape = RectValues{{1, 0}, {1, 0}, {1, 0}, {60, 30}, {0, 0}};
    RectLayoutExpect(At(g, {400, 800}), {0, 0, 100, 40}, "upright");
    RectLayoutExpect(At(g, {800, 400}), {740, 370, 60, 30}, "on its side");
    const float s = std::sqrt(0.5f);  // 400 x 400 against 400 x 800, matched half way
    RectLayoutExpect(At(g, {400, 400}), {0, 0, 100 * s, 40 * s}, "square counts as upright");
}

TEST_F(RectTree, AnObjectSwitchedOffHasNoRectangle) {
    GameObject* panel = Child("Panel", canvas, RectValues::Stretch());
    GameObject* inner = GameObject::Create("Inner", panel);
    panel->SetActive(false);
    // Inner is itself still switched on; its parent being off is enough.
    EXPECT_FALSE(engine::ScreenRectOf(*inner, {400, 800}));
}

class RectGroup : public RectTree {
protected:
    // A list 200 x 300 at the canvas's top left with `n` items.
    GameObject* list = Child("List", canvas, {{0, 1}, {0, 1}, {0, 1}, {200, 300}, {0, 0}});
    LayoutGroup* group = list->AddComponent<LayoutGroup>();
    std::vector<GameObject*> items;

    // Items get no rectangle of their own, so the group alone places them. Names count from 0 on
    // each call, so a second call in a test would repeat them.
    void Items(int n) {
        for (int i = 0; i < n; ++i) items.push_back(GameObject::Create("Item" + std::to_string(i), list));
    }
    ScreenRect Item(int i) { return At(items[size_t(i)], {400, 800}); }
};

TEST_F(RectGroup, AColumnStacksItemsFromTheTopAcrossTheInnerWidth) {
    group->kind = LayoutGroup::Kind::Vertical;
    // A cell size of 0 across the stacking direction means the full inner width, 200 - 5 - 15 =
    // 180. Tops follow 20 + i * (40 + 10), which puts the third item at 120.
    group->cellSize = {0, 40};
    group->spacing = {0, 10};
    group->paddingLeft = 5, group->paddingRight = 15, group->paddingTop = 20;
    Items(3);
    RectLayoutExpect(Item(0), {5, 20, 180, 40}, "first");
    RectLayoutExpect(Item(2), {5, 120, 180, 40}, "third");
    // An item switched off leaves no gap; its own rectangle is not used.
    items[1]->AddComponent<engine::RectTransform>()->values = {{1, 1}, {1, 1}, {1, 1}, {7, 7}, {0, 0}};
    RectLayoutExpect(Item(1), {5, 70, 180, 40}, "second, whatever its own rectangle says");
    items[1]->SetActive(false);
    RectLayoutExpect(Item(2), {5, 70, 180, 40}, "third moves up over the hidden second");
}

TEST_F(RectGroup, ARowRunsFromTheLeftCentredDownTheHeight) {
    group->kind = LayoutGroup::Kind::Horizontal;
    group->cellSize = {50, 100};
    group->spacing = {10, 0};
    Items(3);
    // Centred down the height: (300 - 100) / 2 = 100.
    RectLayoutExpect(Item(0), {0, 100, 50, 100}, "first");
    RectLayoutExpect(Item(2), {120, 100, 50, 100}, "third");
    group->cellSize = {50, 0};
    RectLayoutExpect(Item(1), {60, 0, 50, 300}, "a height of 0 spans the row");
}

TEST_F(RectGroup, AGridFitsColumnsToTheWidthOrTakesAFixedCount) {
    group->kind = LayoutGroup::Kind::Grid;
    group->cellSize = {60, 60};
    group->spacing = {10, 10};
    Items(7);
    // 200 wide holds 3 columns of 60 with 10 between (200 = 3*60 + 2*10), centred with nothing to spare.
    RectLayoutExpect(Item(0), {0, 0, 60, 60}, "first");
    RectLayoutExpect(Item(2), {140, 0, 60, 60}, "end of the first row");
    RectLayoutExpect(Item(3), {0, 70, 60, 60}, "start of the second row");
    // Until this is set, the number of columns comes from the width.
    group->constraintCount = 2;
    // Two columns are 130 wide: centred, 35 from each side.
    RectLayoutExpect(Item(0), {35, 0, 60, 60}, "two columns, first");
    RectLayoutExpect(Item(3), {105, 70, 60, 60}, "two columns, fourth");
    // The seventh item is alone in the fourth row (3 * 70 = 210) and keeps the first column's x;
    // the columns are centred as a block, not each row by itself.
    RectLayoutExpect(Item(6), {35, 210, 60, 60}, "two columns, last");
}

TEST_F(RectGroup, AClippingListScrollsByItsBarAndHidesItemsOutsideIt) {
    group->kind = LayoutGroup::Kind::Vertical;
    group->cellSize = {0, 100};
    group->clip = true;
    Items(6);  // 600 high in a view of 300
    auto* bar = GameObject::Create("Bar", canvas)->AddComponent<engine::Scrollbar>();
    group->scrollbar = bar;
    GameObject* label = GameObject::Create("Label", items[4]);
    // This item spans 200 to 300 and just touches the lower edge of the view, which still counts
    // as inside.
    EXPECT_TRUE(engine::ScreenRectOf(*items[2], {400, 800}));
    EXPECT_FALSE(engine::ScreenRectOf(*items[3], {400, 800})) << "below the view";
    EXPECT_FALSE(engine::ScreenRectOf(*label, {400, 800})) << "inside a hidden item";
    // The bar's value from 0 to 1 scales the hidden length, here 600 - 300 = 300.
    bar->setValue(1);  // scrolled to the end: the last three show
    EXPECT_FALSE(engine::ScreenRectOf(*items[2], {400, 800}));
    RectLayoutExpect(Item(3), {0, 0, 200, 100}, "fourth at the top");
    RectLayoutExpect(Item(5), {0, 200, 200, 100}, "last at the bottom");
    bar->setValue(0.5f);  // half way: 150 down, so items 2 and 3 are cut and hidden
    // Scrolled by 150, items[1] spans -50 to 50 and items[4] spans 250 to 350. Each is half in
    // view, but an item that crosses an edge is dropped whole rather than cut.
    EXPECT_FALSE(engine::ScreenRectOf(*items[1], {400, 800}));
    EXPECT_FALSE(engine::ScreenRectOf(*items[4], {400, 800}));
    RectLayoutExpect(Item(2), {0, 50, 200, 100}, "third");
}

TEST_F(RectGroup, ItemsMadeAtRunTimeTakeTheirInsidesFromTheGroup) {
    group->kind = LayoutGroup::Kind::Vertical;
    group->cellSize = {0, 50};
    group->childRects["Name"] = {{0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
    // Keys are paths below the item, not bare names. The icon is centred on the right edge of a
    // 200 x 50 row starting at y 50: x = 200 - 20, y = 50 + 25 - 10.
    group->childRects["Badge/Icon"] = {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {20, 20}, {0, 0}};
    Items(2);
    GameObject* name = GameObject::Create("Name", items[1]);
    // Badge has neither a rectangle nor an entry of its own, so it fills the item, and the icon's
    // anchors refer to that full area.
    GameObject* icon = GameObject::Create("Icon", GameObject::Create("Badge", items[1]));
    GameObject* other = GameObject::Create("Other", items[1]);
    RectLayoutExpect(At(name, {400, 800}), {0, 50, 100, 50}, "the left half of the row");
    RectLayoutExpect(At(icon, {400, 800}), {180, 65, 20, 20}, "by its path below the item");
    RectLayoutExpect(At(other, {400, 800}), {0, 50, 200, 50}, "not named: fills the item");
    // Its own rectangle wins.
    name->AddComponent<engine::RectTransform>()->values = {{0, 0}, {0, 0}, {0, 0}, {10, 10}, {0, 0}};
    RectLayoutExpect(At(name, {400, 800}), {0, 90, 10, 10}, "its own rectangle");
}

TEST_F(RectGroup, TheWalkVisitsWhatScreenRectOfFindsInDrawOrder) {
    group->kind = LayoutGroup::Kind::Grid;
    group->cellSize = {60, 60};
    group->clip = true;
    Items(20);
    GameObject::Create("Label", items[1]);
    std::vector<std::string> seen;
    // The walk and the single lookup must agree on each rectangle. The name is recorded before the
    // ASSERT, which leaves only this callback, so the walk goes on and the count below stays
    // meaningful.
    engine::WalkCanvas(*canvas, {400, 800}, [&](const GameObject& g, const ScreenRect& r) {
        seen.push_back(g.name());
        const auto alone = engine::ScreenRectOf(g, {400, 800});
        ASSERT_TRUE(alone) << g.name();
        RectLayoutExpect(r, *alone, g.name());
    });
    // 3 columns x 5 rows of 60 fit in 200 x 300: items 0-14 show, 15-19 do not.
    ASSERT_EQ(seen.size(), 1u + 1u + 15u + 1u);
    // The fatal size check above keeps these indexes in range. Label hangs under Item1, which is
    // at index 3, so it comes before Item2.
    EXPECT_EQ(seen[0], "Canvas");
    EXPECT_EQ(seen[1], "List");
    EXPECT_EQ(seen[2], "Item0");
    EXPECT_EQ(seen[4], "Label") << "children right after their parent";
    EXPECT_EQ(seen.back(), "Item14");
}

}  // namespace
