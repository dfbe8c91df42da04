#pragma once
// Checks of a laid-out screen through the UI snapshot a front end draws: every
// widget has a size and lies on the screen, the buttons a player can press now
// do not overlap, and texts stay inside their parent.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "scenes/LayoutSnapshot.h"
#include "scenes/TapRule.h"

namespace layouttest {

struct Screen {
    const char* name;
    engine::Vector2 size;
};
inline const Screen kPortrait{"portrait", {390, 844}};
inline const Screen kLandscape{"landscape", {844, 390}};
inline const Screen kScreens[] = {kPortrait, kLandscape};

inline engine::GameObject* LayoutCheckObject(engine::World& w, uint32_t id) {
    for (const auto& obj : w.objects())
        if (obj->instanceId() == id) return obj.get();
    return nullptr;
}

struct LayoutCheckBox {
    float x0, y0, x1, y1;
};

inline LayoutCheckBox LayoutCheckBoxOf(const nlohmann::json& e) {
    const float x = e["x"], y = e["y"], w = e["w"], h = e["h"];
    return {x, y, x + w, y + h};
}

// Overlapping by more than a rounding error.
inline bool LayoutCheckOverlap(const LayoutCheckBox& a, const LayoutCheckBox& b) {
    constexpr float kSlack = 0.5f;
    return a.x0 < b.x1 - kSlack && b.x0 < a.x1 - kSlack && a.y0 < b.y1 - kSlack && b.y0 < a.y1 - kSlack;
}

inline bool LayoutCheckInside(const LayoutCheckBox& inner, const engine::ScreenRect& outer) {
    constexpr float kSlack = 0.5f;
    return inner.x0 >= outer.x - kSlack && inner.y0 >= outer.y - kSlack && inner.x1 <= outer.x + outer.w + kSlack &&
           inner.y1 <= outer.y + outer.h + kSlack;
}

// The checks for the screen as it is now; `what` names it in failures.
// Returns the snapshot's widgets.
inline nlohmann::json CheckScreen(engine::World& w, const Screen& screen, const std::string& what) {
    const nlohmann::json snap = scenes::UiSnapshot(w, screen.size);
    const std::string where = what + " (" + screen.name + ")";
    const engine::ScreenRect whole{0, 0, screen.size.x, screen.size.y};
    // The buttons a tap reaches: a full-screen widget that takes touches (a
    // pop-up's shade, a panel's backdrop) hides everything drawn before it.
    std::vector<const nlohmann::json*> pressable;
    for (const nlohmann::json& e : snap["widgets"]) {
        const std::string path = e["path"];
        const LayoutCheckBox b = LayoutCheckBoxOf(e);
        EXPECT_GT(float(e["w"]), 0.5f) << where << ": " << path << " has no width";
        EXPECT_GT(float(e["h"]), 0.5f) << where << ": " << path << " has no height";
        EXPECT_TRUE(LayoutCheckInside(b, whole))
            << where << ": " << path << " leaves the screen: " << e["x"] << "," << e["y"] << " " << e["w"] << "x" << e["h"];
        engine::GameObject* obj = LayoutCheckObject(w, e["id"]);
        if (!obj) {
            ADD_FAILURE() << where << ": " << path << " is no object of the world";
            continue;
        }
        if (e["type"] == "text" && obj->parent()) {
            const auto parent = engine::ScreenRectOf(*obj->parent(), screen.size);
            EXPECT_TRUE(parent && LayoutCheckInside(b, *parent)) << where << ": the text " << path << " leaves its parent";
        }
        const bool wholeScreen =
            b.x0 <= 0.5f && b.y0 <= 0.5f && b.x1 >= screen.size.x - 0.5f && b.y1 >= screen.size.y - 0.5f;
        const bool stopsTaps = e["type"] == "button" || e["blocker"] == true || e.value("stopsTaps", false);
        if (wholeScreen && stopsTaps) pressable.clear();
        else if ((e["type"] == "button" || e["type"] == "toggle") &&
                 scenes::WhyNotPressable(obj, true) == scenes::TapRefusal::None)
            pressable.push_back(&e);
    }
    for (size_t i = 0; i < pressable.size(); ++i)
        for (size_t j = i + 1; j < pressable.size(); ++j)
            EXPECT_FALSE(LayoutCheckOverlap(LayoutCheckBoxOf(*pressable[i]), LayoutCheckBoxOf(*pressable[j])))
                << where << ": " << (*pressable[i])["path"] << " and " << (*pressable[j])["path"] << " overlap";
    return snap["widgets"];
}

// Both orientations.
inline void CheckScreens(engine::World& w, const std::string& what) {
    for (const Screen& s : kScreens) CheckScreen(w, s, what);
}

// Whether a widget with that path is in the snapshot's list.
inline bool Lists(const nlohmann::json& widgets, const std::string& path) {
    for (const nlohmann::json& e : widgets)
        if (e["path"] == path) return true;
    return false;
}

}  // namespace layouttest
