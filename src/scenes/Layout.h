#pragma once
// Where every widget of a scene sits on screen, from data/layout/*.json: the
// root canvases' scalers, the rectangles of objects by path, and the list
// groups that place the items the game makes at run time. Read and checked
// with the scene's other data, before its first object; put on the objects
// once the scene is built.
//
// A file:
//   {"canvases": [{"path": "Canvas", "referenceResolution": [390, 844], "match": 0.5}],
//    "rects": {"Canvas/NavBar": {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
//                                "sizeDelta": [0, 64], "anchoredPosition": [0, 0],
//                                "landscape": {"sizeDelta": [0, 48]}, "fontSize": 20, "align": "left",
//                                "backdrop": [0, 0, 0, 0.6], "place": true}},
//    "groups": {"Canvas/LevelPanel/LevelScrollView/Levels": {"kind": "grid", "cellSize": [72, 72],
//                "spacing": [8, 8], "padding": [8, 8, 8, 8], "columns": 0, "clip": true,
//                "scrollbar": "Canvas/LevelPanel/LevelScrollView/Scrollbar",
//                "childRects": {"Label": {…}}}}}
// Every key of a rectangle may be left out ("anchor" sets both anchors at
// once); "landscape" changes only the keys it names, for screens wider than tall.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/LayoutGroup.h"
#include "engine/RectTransform.h"
#include "engine/UI.h"

namespace scenes {

struct LayoutRect {
    std::string file, path;
    engine::RectValues values;
    std::optional<engine::RectValues> landscape;
    std::optional<int> fontSize;
    std::optional<engine::TextAlignment> align;
    // A panel that hides what lies behind it gets a plain image of this colour
    // (when it has no image of its own) that catches touches: a front end
    // draws it, and a touch on it stops there.
    std::optional<engine::Color> backdrop;
    // A plain object listed in the snapshot as a "panel" all the same, for its place.
    bool place = false;
};

struct LayoutGroupData {
    std::string file, path;
    engine::LayoutGroup::Kind kind = engine::LayoutGroup::Kind::Vertical;
    float padding[4] = {0, 0, 0, 0};  // left, right, top, bottom
    engine::Vector2 spacing, cellSize{100, 100};
    int columns = 0;
    bool clip = false;
    std::string scrollbar;  // a path, or empty
    std::map<std::string, engine::RectValues> childRects;
};

struct LayoutCanvas {
    std::string file, path;
    engine::Vector2 referenceResolution;
    float match = 0.5f;
};

struct SceneLayout {
    std::vector<std::string> files;
    std::vector<LayoutCanvas> canvases;
    std::vector<LayoutRect> rects;
    std::vector<LayoutGroupData> groups;

    // Reads and checks the layout files of `scene` ("MainMenu", or any map scene).
    static SceneLayout Load(const std::string& scene);
};

// The layout files a scene reads, below data/.
std::vector<std::string> LayoutFilesOf(const std::string& scene);

// Puts the layout on the built scene. A path that names no object is an error
// line of the log naming the file's entry, and the rest still applies.
void ApplyLayout(const SceneLayout& layout);

}  // namespace scenes
