// Layout files are checked when read: a refused file names the file and the
// field; a path the scene does not have is an error line, and the rest applies.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/DataFile.h"
#include "engine/Engine.h"
#include "game/state/DataMemo.h"
#include "scenes/Layout.h"
#include "scenes/LayoutSnapshot.h"
#include "scenes/Widgets.h"

namespace {

// Runs the layout loader on files held in memory and checks both what it refuses and what a loaded
// layout does to a tree of objects. The constructor hands the world a source in which each file
// LayoutFilesOf names for MainMenu is an empty object, so a test writes just the file it is about.
// Refusal turns a failed load into its message, while the apply test builds its objects by hand
// and compares them with the layout. The snapshot test uses no layout file and varies the screen
// size instead.
class LayoutData : public testing::Test {
protected:
    engine::World w;
    // Borrowed, not owned: the world takes the source over in SetData, and this pointer stays only
    // so that tests can change files afterwards.
    engine::MemoryDataSource* files = nullptr;

    LayoutData() {
        auto src = std::make_unique<engine::MemoryDataSource>();
        files = src.get();
        w.SetData(std::move(src));
        // An empty object is a valid file that lays out nothing, so a refusal can come only from
        // the text a test put in.
        for (const std::string& f : scenes::LayoutFilesOf("MainMenu")) files->files[f] = "{}";
    }
    // The memo is cleared by a free function, not by the world, so what was loaded here must be
    // dropped before the next test loads its own files under the same names.
    ~LayoutData() override { game::ForgetDataMemo(); }

    // The message a load of the menu's layout gives with `text` as its home file.
    std::string Refusal(const std::string& text) {
        // The text stays in the source after the call, and the next call overwrites it. The memo
        // is not cleared in between, so the cases rely on a refused file being read afresh.
        files->files["layout/menu_home.json"] = text;
        try {
            scenes::SceneLayout::Load("MainMenu");
        } catch (const engine::DataError& e) {
            return e.what();
        }
        // None of the expected messages contains this, so a bad file that loads without complaint
        // fails the checks and shows up by name in the output.
        return "<taken>";
    }
};

// No object is made here, so each refusal has to come from the text alone, before any path is
// looked up in a scene.
TEST_F(LayoutData, ARefusedFileNamesTheFieldAndWhy) {
    // Each text holds one fault, so one message can be expected. A bound may hang on the kind of
    // group: a cell width of 0 is refused in a grid, yet the vertical group with cellSize [0, 40]
    // gets past it and is refused for its spacing. For anchors one axis is enough: 0.6 above 0.4
    // in x is refused although y runs properly from 0 to 1.
    const struct {
        const char* text;
        const char* message;  // part of the refusal
    } cases[] = {
        {R"({"rects": {"Canvas/A": {"anchor": [1.5, 0]}}})", "rects.Canvas/A.anchor: expected fractions of the parent"},
        {R"({"rects": {"Canvas/A": {"anchorMin": [0.6, 0], "anchorMax": [0.4, 1]}}})",
         "rects.Canvas/A: anchorMin must not be above anchorMax"},
        {R"({"rects": {"Canvas/A": {"sizeDelta": [10]}}})", "rects.Canvas/A.sizeDelta: expected two numbers"},
        {R"({"rects": {"Canvas/A": {"pivot": ["x", 0]}}})", "rects.Canvas/A.pivot[0]: expected a number"},
        {R"({"rects": {"Canvas/A": {"size": [10, 10]}}})", "rects.Canvas/A.size: not a key of a rectangle"},
        {R"({"rects": {"Canvas/A": {"landscape": {"fontSize": 9}}}})", "rects.Canvas/A.landscape: a landscape rectangle"},
        {R"({"rects": {"Canvas/A": {"fontSize": 0}}})", "rects.Canvas/A.fontSize: expected a size from 1 to 200"},
        {R"({"rects": {"Canvas/A": {"align": "middle"}}})", "rects.Canvas/A.align: expected \"left\""},
        {R"({"rects": {"Canvas/A": {"backdrop": [0, 0, 2, 1]}}})", "rects.Canvas/A.backdrop[2]: expected a fraction"},
        {R"({"rects": {"Canvas//A": {}}})", "rects.Canvas//A: expected a path of object names"},
        {R"({"groups": {"Canvas/L": {"kind": "circle", "cellSize": [1, 1]}}})", "groups.Canvas/L.kind: expected \"vertical\""},
        {R"({"groups": {"Canvas/L": {"kind": "grid", "cellSize": [0, 40]}}})",
         "groups.Canvas/L.cellSize: an item needs a size above 0"},
        {R"({"groups": {"Canvas/L": {"kind": "grid"}}})", "groups.Canvas/L.cellSize: the field is missing"},
        {R"({"groups": {"Canvas/L": {"kind": "vertical", "cellSize": [0, 40], "spacing": [-1, 0]}}})",
         "groups.Canvas/L.spacing[0]: expected a number of 0 or more"},
        {R"({"canvases": [{"path": "Canvas/Inner", "referenceResolution": [390, 844], "match": 0.5}]})",
         "canvases[0].path: a canvas is a root object"},
        {R"({"canvases": [{"path": "Canvas", "referenceResolution": [0, 844], "match": 0.5}]})",
         "canvases[0].referenceResolution: expected a width and a height above 0"},
        {R"({"screens": {}})", "layout/menu_home.json: screens: not a key of a layout file"},
        {R"({"rects": [1]})", "rects: expected an object of paths"},
        {"{", "not valid JSON"},
    };
    for (const auto& c : cases) {
        const std::string got = Refusal(c.text);
        // A part of the message is looked for, so its wording may grow around the field's path.
        // The next check wants the file's name too, even where the JSON cannot be parsed and there
        // is no field to name.
        EXPECT_NE(got.find(c.message), std::string::npos) << c.text << "\n  gave: " << got;
        EXPECT_NE(got.find("layout/menu_home.json"), std::string::npos) << got;
    }
    // The same object in two files of one scene.
    files->files["layout/menu_guns.json"] = R"({"rects": {"Canvas/A": {}}})";
    // Each file is fine by itself, so this fault shows only when the scene's files are put
    // together. The message names menu_guns.json, which also fixes the file that gets the blame.
    EXPECT_NE(Refusal(R"({"rects": {"Canvas/A": {}}})").find("layout/menu_guns.json: rects.Canvas/A: the object is laid out twice"),
              std::string::npos);
}

// Two of the paths are wrong on purpose: Canvas/Gone does not exist, and the list's scrollbar
// names Canvas/Panel, which exists but carries no scroll bar.
TEST_F(LayoutData, AppliedByPathWithAMissingObjectLoggedAndTheRestApplied) {
    files->files["layout/menu_home.json"] = R"({
        "canvases": [{"path": "Canvas", "referenceResolution": [400, 800], "match": 1}],
        "rects": {"Canvas/Gone": {},
                  "Canvas/Panel": {"anchor": [0, 1], "pivot": [0, 1], "sizeDelta": [200, 100],
                                   "landscape": {"sizeDelta": [300, 50]}, "backdrop": [0, 0, 0, 0.5],
                                   "place": true},
                  "Canvas/Panel/Ok": {"anchor": [1, 0], "pivot": [1, 0], "sizeDelta": [80, 40], "fontSize": 30,
                                      "align": "right"}},
        "groups": {"Canvas/List": {"kind": "grid", "cellSize": [50, 50], "scrollbar": "Canvas/Panel"}}})";
    // Loading comes before any object exists and still succeeds; paths are resolved in
    // ApplyLayout, so the tree has to be complete by that call.
    const scenes::SceneLayout layout = scenes::SceneLayout::Load("MainMenu");
    engine::GameObject* canvas = scenes::MakeObject("Canvas", nullptr);
    engine::GameObject* panel = scenes::MakeObject("Panel", canvas);
    engine::Button* ok = scenes::MakeButton("Ok", panel, "OK");
    scenes::MakeObject("List", canvas);
    scenes::ApplyLayout(layout);

    // Lines of other levels are left out. The comparison also fixes the order, with the complaint
    // about a rectangle before the one about a group.
    std::vector<std::string> errors;
    for (const auto& line : w.log().lines())
        if (line.level == engine::LogLevel::Error) errors.push_back(line.text);
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "layout/menu_home.json: rects.Canvas/Gone: no object at that path",
                          "layout/menu_home.json: groups.Canvas/List.scrollbar: no scroll bar at that path"}));
    // The test adds no scaler itself, so finding one shows that the canvases entry put it there.
    auto* scaler = canvas->GetComponent<engine::CanvasScaler>();
    ASSERT_NE(scaler, nullptr);
    EXPECT_EQ(scaler->matchWidthOrHeight, 1);
    auto* rt = panel->GetComponent<engine::RectTransform>();
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->values.sizeDelta, (engine::Vector2{200, 100}));
    ASSERT_TRUE(rt->landscape);
    EXPECT_EQ(rt->landscape->sizeDelta, (engine::Vector2{300, 50}));
    // The landscape block names just sizeDelta. Its anchor (0, 1) comes from the upright
    // rectangle, where the short key "anchor" had set it.
    EXPECT_EQ(rt->landscape->anchorMin, (engine::Vector2{0, 1})) << "a landscape rectangle keeps what it does not name";
    // The "place" key arrives as this flag, which makes the snapshot list an object that draws
    // nothing.
    EXPECT_TRUE(rt->listed);
    ASSERT_NE(panel->GetComponent<engine::Image>(), nullptr) << "the backdrop";
    // One half has an exact binary value, so comparing for equality is sound here.
    EXPECT_EQ(panel->GetComponent<engine::Image>()->color.a, 0.5f);
    EXPECT_TRUE(panel->GetComponent<engine::Image>()->raycastTarget) << "a backdrop stops the touches on it";
    const engine::Text* caption = ok->gameObject()->transform()->Find("Text")->gameObject()->GetComponent<engine::Text>();
    EXPECT_EQ(caption->fontSize, 30) << "a button's size and alignment go to its caption";
    EXPECT_EQ(caption->alignment, engine::TextAlignment::Right);
    EXPECT_NE(canvas->transform()->Find("List")->gameObject()->GetComponent<engine::LayoutGroup>(), nullptr);
    // Laid out: matched by height, 800 high on an 800-high screen is one unit a pixel.
    const auto r = engine::ScreenRectOf(*ok->gameObject(), {400, 800});
    ASSERT_TRUE(r);
    // The panel hangs from the top left corner and covers 0 to 200 across and 0 to 100 down. The
    // button sits in its bottom right corner, so x is 200 - 80 = 120 and y is 100 - 40 = 60. The
    // screen is upright, so the landscape size of 300 by 50 plays no part.
    EXPECT_EQ(*r, (engine::ScreenRect{120, 60, 80, 40}));
}

TEST_F(LayoutData, ASnapshotForAScreenWithoutASizeStaysFinite) {
    engine::GameObject* canvas = scenes::MakeObject("Canvas", nullptr);
    canvas->AddComponent<engine::CanvasScaler>();
    scenes::MakeText("Title", canvas, "x");
    // No size, a negative side, a side that is not a number, and sides whose product is beyond the
    // range of a float: each would upset a scale worked out by plain division or multiplication.
    for (engine::Vector2 screen : {engine::Vector2{0, 0}, engine::Vector2{-5, 10}, engine::Vector2{std::nanf(""), 10},
                                   engine::Vector2{1e30f, 1e30f}}) {
        // Going through the text matters: the JSON library writes infinity and NaN as null, so
        // after parsing, is_number tells a finite value from a broken one.
        const nlohmann::json snap = nlohmann::json::parse(scenes::UiSnapshotJson(w, screen));
        for (const char* k : {"x", "y", "w", "h", "fontSize"})
            EXPECT_TRUE(snap["widgets"][0][k].is_number()) << k << " for " << screen.x << "x" << screen.y;
    }
}

}  // namespace
