/*
 * Turns the JSON screen layouts of a scene into plain data, then writes that data onto the objects
 * of the current world. SceneLayout::Load picks the files by scene name and checks and collects
 * their canvases, rects and groups without touching an object; ApplyLayout later looks the objects
 * up by path and sets their components. The two halves treat errors differently: malformed data is
 * refused through DataNode's Fail while reading, whereas a path that names no object is logged
 * while applying and that entry is skipped. The objects must therefore exist before ApplyLayout
 * runs, since it adds components but creates no objects.
 */
#include "scenes/Layout.h"

#include <cmath>
#include <map>
#include <set>

#include "engine/DataFile.h"
#include "engine/Engine.h"
#include "game/state/DataMemo.h"

namespace scenes {

namespace {

using engine::DataNode;
using engine::RectValues;
using engine::Vector2;

// Menu screens and map screens, one file per group of screens.
const std::vector<std::string> kMenuLayoutFiles = {
    "layout/menu_home.json",   "layout/menu_settings.json", "layout/menu_profile.json",
    "layout/menu_guns.json",   "layout/menu_levels.json",   "layout/menu_lobby.json",
    "layout/menu_outfits.json", "layout/menu_store.json",   "layout/menu_popups.json",
};
const std::vector<std::string> kMapLayoutFiles = {
    "layout/map_hud.json", "layout/map_objective.json", "layout/map_panels.json", "layout/map_tdm.json",
};

// [x, y] at `key` of `parent`. A layout has thousands of pairs: the ones that
// are right are read straight from the JSON, and only a wrong one goes the
// way that names it in the message.
Vector2 LayoutPair(const DataNode& parent, const char* key) {
    if (!parent.Has(key)) (void)parent[key];  // refused: the field is missing
    const nlohmann::json& j = parent.json().at(key);
    // The usual case: both numbers are checked here without building a DataNode for the pair.
    // Whatever fails a test falls through to the slower reading below.
    if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) {
        const double x = j[0].get<double>(), y = j[1].get<double>();
        if (std::isfinite(x) && std::isfinite(y)) return {float(x), float(y)};
    }
    // Reading each element through its own DataNode lets the error point at the element that is
    // wrong, not just at the pair.
    const DataNode n = parent[key];
    if (n.Size() != 2) n.Fail("expected two numbers [x, y]");
    return {n[0].Float(), n[1].Float()};
}

// Both ends are allowed: [0.5, 1] passes, while [50, 0], a percentage by mistake, is refused.
Vector2 LayoutAnchor(const DataNode& parent, const char* key) {
    const Vector2 a = LayoutPair(parent, key);
    if (a.x < 0 || a.x > 1 || a.y < 0 || a.y > 1) parent[key].Fail("expected fractions of the parent from 0 to 1");
    return a;
}

// The keys of a rectangle that `n` names, over `base`.
RectValues LayoutValues(const DataNode& n, RectValues v) {
    // The list also holds keys this function does not read, such as fontSize and place. An entry
    // of "rects" passes through here whole, and an unlisted key would be refused. Callers that
    // allow fewer keys have to turn the extra ones away themselves.
    static const std::set<std::string, std::less<>> kKeys = {"anchor",    "anchorMin", "anchorMax",       "pivot",
                                                             "sizeDelta", "anchoredPosition", "landscape", "fontSize",
                                                             "align",     "backdrop",  "place"};
    if (!n.json().is_object()) n.Fail("expected an object");
    for (auto it = n.json().begin(); it != n.json().end(); ++it)
        if (!kKeys.count(it.key())) n[it.key()].Fail("not a key of a rectangle (anchorMin, pivot, sizeDelta, ...)");
    // The short form for an unstretched rectangle: one point serves as both corners. Combined with
    // anchorMin or anchorMax it would be unclear which one counts, so the mix is refused.
    if (n.Has("anchor")) {
        if (n.Has("anchorMin") || n.Has("anchorMax")) n["anchor"].Fail("give anchor or anchorMin and anchorMax, not both");
        v.anchorMin = v.anchorMax = LayoutAnchor(n, "anchor");
    }
    if (n.Has("anchorMin")) v.anchorMin = LayoutAnchor(n, "anchorMin");
    if (n.Has("anchorMax")) v.anchorMax = LayoutAnchor(n, "anchorMax");
    // Compares the merged values, not just the keys given here. Over a base whose anchorMax.x is
    // 0.5, a landscape block that gives only an anchorMin with x 0.8 is refused.
    if (v.anchorMin.x > v.anchorMax.x || v.anchorMin.y > v.anchorMax.y)
        n.Fail("anchorMin must not be above anchorMax");
    if (n.Has("pivot")) v.pivot = LayoutPair(n, "pivot");
    if (n.Has("sizeDelta")) v.sizeDelta = LayoutPair(n, "sizeDelta");
    if (n.Has("anchoredPosition")) v.anchoredPosition = LayoutPair(n, "anchoredPosition");
    return v;
}

// The match is exact and case-sensitive. No value is returned after Fail, so this relies on Fail
// not returning.
engine::TextAlignment LayoutAlign(const DataNode& n) {
    const std::string a = n.String();
    if (a == "left") return engine::TextAlignment::Left;
    if (a == "center") return engine::TextAlignment::Center;
    if (a == "right") return engine::TextAlignment::Right;
    n.Fail("expected \"left\", \"center\" or \"right\"");
}

// Refuses empty names anywhere in a path, because LayoutFinder splits at the first slash and looks
// up the part before it as a root. "Canvas/HUD" passes; "", "/HUD", "Canvas/" and "Canvas//HUD" do
// not. The node serves only to place the error.
std::string LayoutPath(const DataNode& n, const std::string& path) {
    if (path.empty() || path.front() == '/' || path.back() == '/' || path.find("//") != std::string::npos)
        n.Fail("expected a path of object names such as \"Canvas/HUD\"");
    return path;
}

LayoutRect ReadLayoutRect(const std::string& file, const std::string& path, const DataNode& n) {
    LayoutRect r;
    r.file = file;
    r.path = LayoutPath(n, path);
    r.values = LayoutValues(n, RectValues{});
    // Landscape values start from the portrait ones just read, so the block names only what
    // differs. With a portrait sizeDelta of [400, 100], a block holding just anchoredPosition
    // keeps 400 by 100.
    if (n.Has("landscape")) {
        const DataNode l = n["landscape"];
        if (l.Has("landscape") || l.Has("fontSize") || l.Has("align") || l.Has("backdrop") || l.Has("place"))
            l.Fail("a landscape rectangle holds only anchors, pivot, size and position");
        r.landscape = LayoutValues(l, r.values);
    }
    // The font size and alignment stay unset when the file leaves them out, which tells
    // ApplyLayout to leave the text as it is.
    if (n.Has("fontSize")) {
        r.fontSize = n["fontSize"].Int();
        if (*r.fontSize < 1 || *r.fontSize > 200) n["fontSize"].Fail("expected a size from 1 to 200");
    }
    if (n.Has("align")) r.align = LayoutAlign(n["align"]);
    if (n.Has("place")) r.place = n["place"].Bool();
    if (n.Has("backdrop")) {
        const DataNode c = n["backdrop"];
        if (c.Size() != 4) c.Fail("expected a colour [red, green, blue, alpha]");
        float v[4];
        for (size_t i = 0; i < 4; ++i) {
            v[i] = c[i].Float();
            if (v[i] < 0 || v[i] > 1) c[i].Fail("expected a fraction from 0 to 1");
        }
        r.backdrop = engine::Color{v[0], v[1], v[2], v[3]};
    }
    return r;
}

float LayoutNonNegative(const DataNode& n) {
    const float v = n.Float();
    if (v < 0) n.Fail("expected a number of 0 or more");
    return v;
}

// Reads one list or grid. "kind" and "cellSize" are fetched without a Has test, as they are
// required; the other keys keep the defaults of LayoutGroupData when absent.
LayoutGroupData ReadLayoutGroup(const std::string& file, const std::string& path, const DataNode& n) {
    static const std::set<std::string> kKeys = {"kind", "padding", "spacing", "cellSize", "columns",
                                                "clip", "scrollbar", "childRects"};
    if (!n.json().is_object()) n.Fail("expected an object");
    for (auto it = n.json().begin(); it != n.json().end(); ++it)
        if (!kKeys.count(it.key())) n[it.key()].Fail("not a key of a group (kind, cellSize, spacing, ...)");
    LayoutGroupData g;
    g.file = file;
    g.path = LayoutPath(n, path);
    const DataNode kind = n["kind"];
    const std::string k = kind.String();
    if (k == "vertical") g.kind = engine::LayoutGroup::Kind::Vertical;
    else if (k == "horizontal") g.kind = engine::LayoutGroup::Kind::Horizontal;
    else if (k == "grid") g.kind = engine::LayoutGroup::Kind::Grid;
    else kind.Fail("expected \"vertical\", \"horizontal\" or \"grid\"");
    // The order left, right, top, bottom must match the indices ApplyLayout copies from.
    if (n.Has("padding")) {
        const DataNode p = n["padding"];
        if (p.Size() != 4) p.Fail("expected four numbers [left, right, top, bottom]");
        for (size_t i = 0; i < 4; ++i) g.padding[i] = LayoutNonNegative(p[i]);
    }
    if (n.Has("spacing")) {
        const DataNode s = n["spacing"];
        if (s.Size() != 2) s.Fail("expected two numbers [x, y]");
        g.spacing = {LayoutNonNegative(s[0]), LayoutNonNegative(s[1])};
    }
    const DataNode cell = n["cellSize"];
    if (cell.Size() != 2) cell.Fail("expected two numbers [width, height]");
    g.cellSize = {LayoutNonNegative(cell[0]), LayoutNonNegative(cell[1])};
    // A column may span the list's width and a row its height; the other side needs a size.
    const bool widthNeeded = g.kind != engine::LayoutGroup::Kind::Vertical;
    // A vertical list accepts [0, 80] and a horizontal one [120, 0], but a grid needs both sides
    // above 0. The test is written as "not above 0" so that a NaN would fail it too.
    const bool heightNeeded = g.kind != engine::LayoutGroup::Kind::Horizontal;
    if ((widthNeeded && !(g.cellSize.x > 0)) || (heightNeeded && !(g.cellSize.y > 0)))
        cell.Fail("an item needs a size above 0 along its list");
    if (n.Has("columns")) {
        g.columns = n["columns"].Int();
        if (g.columns < 0 || g.columns > 100) n["columns"].Fail("expected 0 (as many as fit) to 100");
    }
    if (n.Has("clip")) g.clip = n["clip"].Bool();
    // This path starts at a root object, like the group's own path, and is not relative to the
    // group. The keys of childRects, in contrast, start below an item.
    if (n.Has("scrollbar")) g.scrollbar = LayoutPath(n["scrollbar"], n["scrollbar"].String());
    if (n.Has("childRects")) {
        const DataNode rects = n["childRects"];
        if (!rects.json().is_object()) rects.Fail("expected an object of paths below an item");
        for (auto it = rects.json().begin(); it != rects.json().end(); ++it) {
            const DataNode r = rects[it.key()];
            if (r.Has("landscape") || r.Has("fontSize") || r.Has("align") || r.Has("backdrop") || r.Has("place"))
                r.Fail("a rectangle inside an item holds only anchors, pivot, size and position");
            g.childRects[LayoutPath(r, it.key())] = LayoutValues(r, RectValues{});
        }
    }
    return g;
}

// Appends the contents of one file to `out`. The two path sets are shared by all files of a scene,
// so each call also sees what earlier files have claimed.
void ReadLayoutFile(const std::string& file, SceneLayout& out, std::set<std::string>& rectPaths,
                    std::set<std::string>& groupPaths) {
    const auto json = game::LoadDataMemo(file);
    const DataNode root(*json, file);
    if (!json->is_object()) root.Fail("expected an object");
    // An unknown section is refused rather than skipped; otherwise a misspelt "rect" would quietly
    // leave its whole block unapplied.
    for (auto it = json->begin(); it != json->end(); ++it)
        if (it.key() != "canvases" && it.key() != "rects" && it.key() != "groups")
            root[it.key()].Fail("not a key of a layout file (canvases, rects, groups)");
    if (root.Has("canvases")) {
        const DataNode list = root["canvases"];
        for (size_t i = 0; i < list.Size(); ++i) {
            const DataNode c = list[i];
            LayoutCanvas canvas{file, LayoutPath(c["path"], c["path"].String()), LayoutPair(c, "referenceResolution"),
                                c["match"].Float()};
            if (canvas.path.find('/') != std::string::npos) c["path"].Fail("a canvas is a root object");
            if (!(canvas.referenceResolution.x > 0) || !(canvas.referenceResolution.y > 0))
                c["referenceResolution"].Fail("expected a width and a height above 0");
            if (canvas.match < 0 || canvas.match > 1) c["match"].Fail("expected 0 (width) to 1 (height)");
            out.canvases.push_back(canvas);
        }
    }
    if (root.Has("rects")) {
        const DataNode rects = root["rects"];
        if (!rects.json().is_object()) rects.Fail("expected an object of paths");
        for (auto it = rects.json().begin(); it != rects.json().end(); ++it) {
            const DataNode r = rects[it.key()];
            // Catches a path laid out in two files of the same scene, where the later entry would
            // otherwise overwrite the earlier one. Groups use a separate set, so one object may
            // have both a rectangle and a group.
            if (!rectPaths.insert(it.key()).second) r.Fail("the object is laid out twice");
            out.rects.push_back(ReadLayoutRect(file, it.key(), r));
        }
    }
    if (root.Has("groups")) {
        const DataNode groups = root["groups"];
        if (!groups.json().is_object()) groups.Fail("expected an object of paths");
        for (auto it = groups.json().begin(); it != groups.json().end(); ++it) {
            const DataNode g = groups[it.key()];
            if (!groupPaths.insert(it.key()).second) g.Fail("the object has a group twice");
            out.groups.push_back(ReadLayoutGroup(file, it.key(), g));
        }
    }
}

// Finds the objects the entries name. A scene has a thousand objects and its
// layout a few hundred paths: the roots are looked up once, not once a path.
class LayoutFinder {
public:
    // The roots are captured once, so a root object added later is not found by this finder. A
    // multimap is used because several roots may share a name.
    LayoutFinder() {
        for (engine::GameObject* root : engine::World::current().roots()) roots_.emplace(root->name(), root);
    }

    // For "Canvas/HUD/Fire" this takes the roots named "Canvas" and asks each for "HUD/Fire" until
    // one has it. A path without a slash gives the first root of that name. Returns null when
    // nothing matches.
    engine::GameObject* Find(const std::string& path) const {
        const size_t slash = path.find('/');
        const auto [from, to] = roots_.equal_range(path.substr(0, slash));
        for (auto it = from; it != to; ++it) {
            if (slash == std::string::npos) return it->second;
            if (engine::Transform* t = it->second->transform()->Find(path.substr(slash + 1))) return t->gameObject();
        }
        return nullptr;
    }

    // Find with a logged error for a miss; callers still have to check for null. The section name
    // only serves the message.
    engine::GameObject* Target(const std::string& file, const std::string& section, const std::string& path) const {
        engine::GameObject* obj = Find(path);
        if (!obj) engine::Debug::LogError(file + ": " + section + "." + path + ": no object at that path");
        return obj;
    }

private:
    std::multimap<std::string, engine::GameObject*> roots_;
};

// Reuses a component already there, so applying a layout again does not stack a second one on the
// object.
template <typename T>
T* LayoutEnsure(engine::GameObject* obj) {
    T* c = obj->GetComponent<T>();
    return c ? c : obj->AddComponent<T>();
}

}  // namespace

// Every name other than "MainMenu" gets the map files, including a name that is no known scene.
std::vector<std::string> LayoutFilesOf(const std::string& scene) {
    return scene == "MainMenu" ? kMenuLayoutFiles : kMapLayoutFiles;
}

// The path sets live here, outside the loop, so that duplicates are found across files and
// forgotten between loads.
SceneLayout SceneLayout::Load(const std::string& scene) {
    SceneLayout out;
    out.files = LayoutFilesOf(scene);
    std::set<std::string> rectPaths, groupPaths;
    for (const std::string& file : out.files) ReadLayoutFile(file, out, rectPaths, groupPaths);
    return out;
}

void ApplyLayout(const SceneLayout& layout) {
    const LayoutFinder finder;
    for (const LayoutCanvas& c : layout.canvases) {
        engine::GameObject* obj = finder.Target(c.file, "canvases", c.path);
        if (!obj) continue;
        auto* scaler = LayoutEnsure<engine::CanvasScaler>(obj);
        scaler->referenceResolution = c.referenceResolution;
        scaler->matchWidthOrHeight = c.match;
    }
    for (const LayoutRect& r : layout.rects) {
        engine::GameObject* obj = finder.Target(r.file, "rects", r.path);
        if (!obj) continue;
        auto* rt = LayoutEnsure<engine::RectTransform>(obj);
        // Replaces the whole rectangle. A key missing from the file therefore takes its RectValues
        // default, not the value the object had before.
        rt->values = r.values;
        rt->landscape = r.landscape;
        rt->listed = r.place;
        // The colour is used only for an image added here; an existing image keeps its own. Either
        // way the image becomes a raycast target.
        if (r.backdrop) {
            engine::Image* image = obj->GetComponent<engine::Image>();
            if (!image) {
                image = obj->AddComponent<engine::Image>();
                image->color = *r.backdrop;
            }
            image->raycastTarget = true;
        }
        if (r.fontSize || r.align) {
            // A button's caption is its child "Text".
            engine::Text* text = obj->GetComponent<engine::Text>();
            if (!text)
                if (engine::Transform* caption = obj->transform()->Find("Text"))
                    text = caption->gameObject()->GetComponent<engine::Text>();
            // By now the rectangle and backdrop are already applied, so a missing text costs the
            // entry only its font size and alignment.
            if (!text) {
                engine::Debug::LogError(r.file + ": rects." + r.path + ": a font size or alignment needs a text there");
                continue;
            }
            if (r.fontSize) text->fontSize = *r.fontSize;
            if (r.align) text->alignment = *r.align;
        }
    }
    for (const LayoutGroupData& g : layout.groups) {
        engine::GameObject* obj = finder.Target(g.file, "groups", g.path);
        if (!obj) continue;
        auto* group = LayoutEnsure<engine::LayoutGroup>(obj);
        group->kind = g.kind;
        group->paddingLeft = g.padding[0];
        group->paddingRight = g.padding[1];
        group->paddingTop = g.padding[2];
        group->paddingBottom = g.padding[3];
        group->spacing = g.spacing;
        group->cellSize = g.cellSize;
        group->constraintCount = g.columns;
        group->clip = g.clip;
        group->childRects = g.childRects;
        // Without a scrollbar path the group's present link is left alone. With a path that leads
        // to no scroll bar the link is set to null.
        if (!g.scrollbar.empty()) {
            engine::GameObject* bar = finder.Target(g.file, "groups", g.scrollbar);
            engine::Scrollbar* scrollbar = bar ? bar->GetComponent<engine::Scrollbar>() : nullptr;
            // Tests `bar` as well because Target has already logged a missing object; this message
            // is for an object that exists but has no Scrollbar.
            if (bar && !scrollbar)
                engine::Debug::LogError(g.file + ": groups." + g.path + ".scrollbar: no scroll bar at that path");
            group->scrollbar = scrollbar;
        }
    }
}

}  // namespace scenes
