/*
 * Turns a world's canvases into a flat JSON list of widgets and applies the touches sent back for
 * them. UiSnapshot walks each root that has a CanvasScaler, and SnapshotEntry makes one entry per
 * object or null for those with nothing to list. The entry's "id" is what UiPress, UiSetValue and
 * UiSetText take to find the object again. These three ask the tap rule first and change the
 * widget only when it gives no refusal. Each call makes the given world current while it runs.
 */
#include "scenes/LayoutSnapshot.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "scenes/TapRule.h"
#include "scenes/Widgets.h"

namespace scenes {

namespace {

using engine::GameObject;

// The world the calls act in is current while they run: the widgets' events
// and the tap rule reach the game through the current world.
class SnapshotWorldScope {
public:
    // The initializer reads the old current world before the body replaces it; the other way
    // round, previous_ would be w itself.
    explicit SnapshotWorldScope(engine::World& w) : previous_(engine::World::currentOrNull()) { w.MakeCurrent(); }
    ~SnapshotWorldScope() {
        // When no world was current before, there is nothing to put back and w stays current.
        if (previous_) previous_->MakeCurrent();
    }
    // A copy would switch worlds a second time when it is destroyed, so the scope cannot be
    // copied.
    SnapshotWorldScope(const SnapshotWorldScope&) = delete;
    SnapshotWorldScope& operator=(const SnapshotWorldScope&) = delete;

private:
    engine::World* previous_;
};

// Null for a missing component and for a disabled one alike, so callers need a single test.
template <typename T>
T* SnapshotLive(const GameObject& obj) {
    T* c = obj.GetComponent<T>();
    return c && c->enabled() ? c : nullptr;
}

// A caption or placeholder belongs to its control's entry.
bool SnapshotFolded(const GameObject& obj) {
    const GameObject* parent = obj.parent();
    if (!parent || !obj.GetComponent<engine::Text>()) return false;
    // Folding needs a live control: under a disabled button the "Text" child is not folded and can
    // get an entry of its own.
    if (obj.name() == "Text") return SnapshotLive<engine::Button>(*parent) || SnapshotLive<engine::Toggle>(*parent);
    return obj.name() == "Placeholder" && SnapshotLive<engine::InputField>(*parent);
}

// The first match in child order wins; inactive children and disabled texts are passed over.
const engine::Text* SnapshotChildText(const GameObject& obj, const char* name) {
    for (const GameObject* c : obj.children())
        if (c->name() == name && c->activeInHierarchy())
            if (const engine::Text* t = SnapshotLive<engine::Text>(*c)) return t;
    return nullptr;
}

nlohmann::json SnapshotColor(const engine::Color& c) { return {c.r, c.g, c.b, c.a}; }

const char* SnapshotAlignName(engine::TextAlignment a) {
    switch (a) {
        case engine::TextAlignment::Left: return "left";
        case engine::TextAlignment::Right: return "right";
        case engine::TextAlignment::Center: break;
    }
    // Center shares this return with values outside the enum, so the result is never null.
    return "center";
}

const char* SnapshotFillName(engine::FillMethod m) {
    switch (m) {
        case engine::FillMethod::Vertical: return "vertical";
        case engine::FillMethod::Radial: return "radial";
        case engine::FillMethod::Horizontal: break;
    }
    return "horizontal";
}

// Climbs from the object to its root, putting each parent in front: HomeBtn, then NavBar/HomeBtn,
// then Canvas/NavBar/HomeBtn.
std::string SnapshotPath(const GameObject& obj) {
    std::string path = obj.name();
    for (const GameObject* p = obj.parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

// Font sizes are multiplied by the canvas scale to match the entry's rectangle: size 20 at scale
// 0.5 is written as 10.
void SnapshotPutText(nlohmann::json& e, const engine::Text& t, float scale) {
    e["text"] = t.text;
    e["fontSize"] = float(t.fontSize) * scale;
    e["color"] = SnapshotColor(t.color);
    e["align"] = SnapshotAlignName(t.alignment);
}

// The entry of one object, or null when it carries no widget to draw.
nlohmann::json SnapshotEntry(const GameObject& obj, const engine::ScreenRect& r, float scale) {
    if (SnapshotFolded(obj)) return nullptr;
    const auto* button = SnapshotLive<engine::Button>(obj);
    const auto* toggle = SnapshotLive<engine::Toggle>(obj);
    const auto* slider = SnapshotLive<engine::Slider>(obj);
    const auto* scrollbar = SnapshotLive<engine::Scrollbar>(obj);
    const auto* input = SnapshotLive<engine::InputField>(obj);
    const auto* text = SnapshotLive<engine::Text>(obj);
    const auto* image = SnapshotLive<engine::Image>(obj);
    const bool blocker = obj.CompareTag(kInputBlockerTag);
    const auto* rect = obj.GetComponent<engine::RectTransform>();
    const bool place = rect && rect->listed;
    // The first match names the type, so a button that also has an image is a "button". "panel"
    // comes last and applies only to objects without any of the live widgets above.
    const char* type = button      ? "button"
                       : toggle    ? "toggle"
                       : slider    ? "slider"
                       : scrollbar ? "scrollbar"
                       : input     ? "input"
                       : text      ? "text"
                       : image     ? "image"
                       : blocker || place ? "panel"
                                          : nullptr;
    if (!type) return nullptr;
    nlohmann::json e = {{"id", obj.instanceId()}, {"path", SnapshotPath(obj)}, {"type", type},
                        {"x", r.x},  {"y", r.y},  {"w", r.w}, {"h", r.h}, {"blocker", blocker}};
    // The blocks from here on add keys whatever the type is, so a button with an image also gets
    // "sprite" and "fill". Their order matters where they share a key: "color" from a text or
    // caption replaces the image's.
    if (image) {
        e["sprite"] = image->sprite.name;
        e["fill"] = image->fillAmount();
        e["fillMethod"] = SnapshotFillName(image->fillMethod);
        e["color"] = SnapshotColor(image->color);
        e["stopsTaps"] = image->raycastTarget;
    }
    if (text) SnapshotPutText(e, *text, scale);
    if (button) {
        e["interactable"] = button->interactable;
        if (const engine::Text* caption = SnapshotChildText(obj, "Text")) SnapshotPutText(e, *caption, scale);
    }
    if (toggle) {
        e["interactable"] = toggle->interactable;
        e["on"] = toggle->isOn();
        if (const engine::Text* caption = SnapshotChildText(obj, "Text")) SnapshotPutText(e, *caption, scale);
    }
    if (slider) {
        e["value"] = slider->value();
        e["min"] = slider->minValue;
        e["max"] = slider->maxValue;
        e["wholeNumbers"] = slider->wholeNumbers;
    }
    if (scrollbar) {
        e["value"] = scrollbar->value();
        e["size"] = scrollbar->size;
    }
    if (input) {
        e["text"] = input->text();
        e["characterLimit"] = input->characterLimit;
        // Used when no live placeholder is shown; otherwise the placeholder's own size replaces it
        // below.
        e["fontSize"] = 14 * scale;
        if (const engine::Text* placeholder = SnapshotChildText(obj, "Placeholder")) {
            e["placeholder"] = placeholder->text;
            e["fontSize"] = float(placeholder->fontSize) * scale;
        }
    }
    return e;
}

// Searches the whole object list. An id from an older snapshot may be gone or destroyed, which
// gives null, so callers must let the tap rule refuse it before they dereference.
GameObject* SnapshotObjectById(engine::World& w, uint32_t id) {
    for (const auto& obj : w.objects())
        if (obj->instanceId() == id) return obj->destroyed() ? nullptr : obj.get();
    return nullptr;
}

}  // namespace

nlohmann::json UiSnapshot(engine::World& w, engine::Vector2 screen) {
    SnapshotWorldScope scope(w);
    // A page not laid out yet reports 0 x 0; a size that is not a number
    // would make every rectangle one.
    for (float* side : {&screen.x, &screen.y}) *side = std::isfinite(*side) ? std::clamp(*side, 1.0f, 100000.0f) : 1.0f;
    nlohmann::json widgets = nlohmann::json::array();
    for (GameObject* root : w.roots()) {
        if (!root->GetComponent<engine::CanvasScaler>()) continue;
        const float scale = engine::CanvasScaleOf(*root, screen);
        engine::WalkCanvas(*root, screen, [&](const GameObject& obj, const engine::ScreenRect& r) {
            nlohmann::json e = SnapshotEntry(obj, r, scale);
            if (e.is_null()) return;
            // Taken after the null check and before the push, so numbers have no gaps and run on
            // across canvases: three widgets on the first get 0 to 2, the next canvas starts at 3.
            e["z"] = widgets.size();
            widgets.push_back(std::move(e));
        });
    }
    return {{"w", screen.x}, {"h", screen.y}, {"widgets", std::move(widgets)}};
}

std::string UiSnapshotJson(engine::World& w, engine::Vector2 screen) {
    // With the default strict handler, dump throws on invalid UTF-8, and one bad text would cost
    // the whole snapshot.
    return UiSnapshot(w, screen).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool UiPress(engine::World& w, uint32_t instanceId) {
    SnapshotWorldScope scope(w);
    GameObject* obj = SnapshotObjectById(w, instanceId);
    if (WhyNotPressable(obj, true) != TapRefusal::None) return false;
    // The else branch dereferences the toggle unchecked: it relies on the rule returning None only
    // for an object with a button or a toggle.
    if (auto* button = obj->GetComponent<engine::Button>())
        button->Press();
    else
        obj->GetComponent<engine::Toggle>()->Press();
    return true;
}

bool UiSetValue(engine::World& w, uint32_t instanceId, float value) {
    SnapshotWorldScope scope(w);
    // NaN and infinity are refused before the lookup, so they never reach a widget's value or its
    // listeners.
    if (!std::isfinite(value)) return false;
    GameObject* obj = SnapshotObjectById(w, instanceId);
    if (WhyNotTouchable(obj) != TapRefusal::None) return false;
    // Slider before scroll bar, the same precedence SnapshotEntry uses for the type.
    if (auto* slider = SnapshotLive<engine::Slider>(*obj)) {
        slider->setValue(value);
        return true;
    }
    if (auto* bar = SnapshotLive<engine::Scrollbar>(*obj)) {
        bar->setValue(value);
        return true;
    }
    return false;
}

bool UiSetText(engine::World& w, uint32_t instanceId, const std::string& text, bool endEdit) {
    SnapshotWorldScope scope(w);
    GameObject* obj = SnapshotObjectById(w, instanceId);
    if (WhyNotTouchable(obj) != TapRefusal::None) return false;
    auto* field = SnapshotLive<engine::InputField>(*obj);
    if (!field) return false;
    field->setText(text);
    // The text is set first, so whatever ending the edit triggers finds the final text in the
    // field.
    if (endEdit) field->EndEdit();
    return true;
}

}  // namespace scenes
