// The UI snapshot a front end draws and the touches it hands back by id, on a
// small hand-made canvas.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "scenes/LayoutSnapshot.h"
#include "scenes/Widgets.h"

namespace {

using engine::GameObject;
using scenes::UiPress;
using scenes::UiSetText;
using scenes::UiSetValue;

// Builds a few widgets on a canvas in code and checks both directions of the front end's traffic:
// what the snapshot says about them, and what a press, a value or a text sent back by id does to
// them. Paths gives the listed widgets in order, EntryOf the entry of one object. The ids come
// from the objects themselves, as a front end would have them from the snapshot. The tests on
// input put something in the way and expect a refusal that leaves the widget as it was.
class LayoutSnapshot : public testing::Test {
protected:
    engine::World w;
    // Declared after the world because members are built in that order: MakeObject is given no
    // world, so one has to exist by then.
    GameObject* canvas = scenes::MakeObject("Canvas", nullptr);

    // The reference size equals the screen the helpers ask for, so one unit is one pixel and
    // positions can be worked out by hand.
    LayoutSnapshot() { canvas->AddComponent<engine::CanvasScaler>()->referenceResolution = {390, 844}; }

    std::vector<std::string> Paths() {
        std::vector<std::string> out;
        const nlohmann::json snap = scenes::UiSnapshot(w, {390, 844});
        for (const auto& e : snap["widgets"]) out.push_back(e["path"]);
        return out;
    }
    // Reads the snapshot back from its text, unlike Paths, so the values have been through writing
    // and parsing. An object that is not listed gives a JSON null, which equals none of the
    // expected values.
    nlohmann::json EntryOf(const GameObject* g) {
        const nlohmann::json snap = nlohmann::json::parse(scenes::UiSnapshotJson(w, {390, 844}));
        for (const auto& e : snap["widgets"])
            if (e["id"] == g->instanceId()) return e;
        return nullptr;
    }
};

// Starts with widgets that must be left out for different reasons next to ones that must be
// listed; comparing the whole list also catches extra entries and a wrong order.
TEST_F(LayoutSnapshot, ListsExactlyTheShownWidgetsOfCanvasesInDrawOrder) {
    GameObject* panel = scenes::MakePanel("Panel", canvas);
    scenes::MakeText("Title", panel, "Hello");
    scenes::MakeButton("Ok", panel, "OK");                          // its caption is part of it
    scenes::MakeImage("Hidden", panel, {}, false);                  // switched off
    scenes::MakeText("InHidden", scenes::MakePanel("Closed", canvas, false), "x");  // parent off
    scenes::MakeText("Disabled", panel, "y")->setEnabled(false);    // its widget off
    scenes::MakeObject("Plain", panel);                             // nothing to draw
    scenes::MakeObject("Laid", panel)->AddComponent<engine::RectTransform>();  // a rectangle, still nothing
    scenes::MakeInputField("Name", panel, "Your name");             // placeholder is part of it
    scenes::MakeSlider("Volume", panel, 0, 1);
    scenes::MakeToggle("Music", panel, true);
    // Switched off at first, so the same object can be seen to be absent and then, once active, to
    // be listed.
    GameObject* blocker = scenes::MakeObject("Blocker", canvas, false);
    blocker->setTag(scenes::kInputBlockerTag);
    scenes::MakeText("World", scenes::MakeObject("NotACanvas", nullptr), "z");  // a root without a scaler
    EXPECT_EQ(Paths(), (std::vector<std::string>{"Canvas/Panel/Title", "Canvas/Panel/Ok", "Canvas/Panel/Name",
                                                  "Canvas/Panel/Volume", "Canvas/Panel/Music"}));
    // A plain object the layout lists for its place (a control the page draws).
    engine::GameObject* stick = scenes::MakeObject("Stick", canvas);
    // The object still has no widget of its own; this flag alone brings it into the list, where
    // the plain rectangle "Laid" stays out.
    stick->AddComponent<engine::RectTransform>()->listed = true;
    EXPECT_EQ(Paths().back(), "Canvas/Stick");
    EXPECT_EQ(EntryOf(stick)["type"], "panel");
    blocker->SetActive(true);
    // The blocker takes its place before the stick although it was switched on later: the order
    // follows the tree, not the time of activation.
    EXPECT_EQ(Paths(), (std::vector<std::string>{"Canvas/Panel/Title", "Canvas/Panel/Ok", "Canvas/Panel/Name",
                                                  "Canvas/Panel/Volume", "Canvas/Panel/Music", "Canvas/Blocker",
                                                  "Canvas/Stick"}));
    const nlohmann::json e = EntryOf(blocker);
    EXPECT_EQ(e["type"], "panel");
    EXPECT_EQ(e["blocker"], true);
    EXPECT_EQ(e["z"], 5);
}

TEST_F(LayoutSnapshot, EntriesCarryWhatTheirWidgetShows) {
    engine::Button* ok = scenes::MakeButton("Ok", canvas, "OK");
    ok->gameObject()->AddComponent<engine::Image>()->sprite = {"green"};
    ok->interactable = false;
    auto* rt = ok->gameObject()->AddComponent<engine::RectTransform>();
    // Tied to the bottom right corner, 120 by 50, moved 10 to the left and 10 up. The right edge
    // is at 380 and the bottom edge at 834, as y counts downwards in the snapshot but upwards in
    // the offset.
    rt->values = {{1, 0}, {1, 0}, {1, 0}, {120, 50}, {-10, 10}};
    engine::Image* bar = scenes::MakeImage("Bar", canvas, {"fill"});
    // A quarter has an exact binary value, so it survives the trip through JSON text and can be
    // compared for equality.
    bar->setFillAmount(0.25f);
    bar->fillMethod = engine::FillMethod::Vertical;
    engine::Text* title = scenes::MakeText("Title", canvas, "Hi");
    title->fontSize = 20;
    title->alignment = engine::TextAlignment::Left;
    engine::InputField* name = scenes::MakeInputField("Name", canvas, "Your name");
    // The text is set while the placeholder stays, and the entry has to carry both, each under its
    // own key.
    name->SetTextWithoutNotify("Ace");

    nlohmann::json e = EntryOf(ok->gameObject());
    EXPECT_EQ(e["type"], "button");
    EXPECT_EQ(e["text"], "OK");
    EXPECT_EQ(e["sprite"], "green");
    EXPECT_EQ(e["interactable"], false);
    EXPECT_EQ(e["x"], 260);  // 390 - 10 - 120
    EXPECT_EQ(e["y"], 784);  // 844 - 10 - 50
    EXPECT_EQ(e["w"], 120);
    EXPECT_EQ(e["h"], 50);
    e = EntryOf(bar->gameObject());
    EXPECT_EQ(e["fill"], 0.25f);
    EXPECT_EQ(e["fillMethod"], "vertical");
    EXPECT_EQ(e["stopsTaps"], false);
    e = EntryOf(title->gameObject());
    EXPECT_EQ(e["align"], "left");
    EXPECT_EQ(e["fontSize"], 20);
    e = EntryOf(name->gameObject());
    EXPECT_EQ(e["type"], "input");
    EXPECT_EQ(e["text"], "Ace");
    EXPECT_EQ(e["placeholder"], "Your name");
    // On a screen twice as dense the type is twice as big.
    bool seen = false;
    // Both sides are double the reference size, so the scale is 2 whichever side it is matched by,
    // and a type of 20 becomes 40.
    const nlohmann::json dense = scenes::UiSnapshot(w, {780, 1688});
    for (const auto& entry : dense["widgets"]) {
        if (entry["id"] != title->gameObject()->instanceId()) continue;
        seen = true;
        EXPECT_EQ(entry["fontSize"], 40);
    }
    // The size is compared only inside the loop, so without this flag a title that is not listed
    // would pass unnoticed.
    EXPECT_TRUE(seen);
}

TEST_F(LayoutSnapshot, TextsComeOutAsTheSameCharacters) {
    const std::string name = "<img src=x onerror=alert(1)> \"quoted\" 'single' & \\ \xC3\xA9";
    engine::Text* t = scenes::MakeText("Name", canvas, name);
    EXPECT_EQ(EntryOf(t->gameObject())["text"], name);
    // Bytes that are not UTF-8 do not break the document.
    t->text = "bad \xFF byte";
    // The lone byte is replaced by the three bytes of U+FFFD. By default the JSON library throws
    // on text that is not UTF-8, so one such name could otherwise cost the front end the whole
    // snapshot.
    EXPECT_EQ(EntryOf(t->gameObject())["text"], "bad \xEF\xBF\xBD byte");
}

// Starts from presses that work, so that each later refusal can be put down to the one thing that
// was changed.
TEST_F(LayoutSnapshot, APressDoesWhatATapDoesAndIsRefusedWhereATapIs) {
    int presses = 0;
    engine::Button* ok = scenes::MakeButton("Ok", canvas, "OK");
    ok->onClick.AddListener({ok, "count"}, [&] { ++presses; });
    engine::Toggle* music = scenes::MakeToggle("Music", canvas, false);
    GameObject* blocker = scenes::MakeObject("Blocker", canvas, false);
    blocker->setTag(scenes::kInputBlockerTag);
    GameObject* cover = scenes::MakeObject("Results", canvas, false);
    cover->setTag(scenes::kCoverPanelTag);
    engine::Button* next = scenes::MakeButton("Next", cover, "Next");
    // Kept in a variable because the last check presses it again when the button is gone and can
    // no longer be asked for its id.
    const uint32_t id = ok->gameObject()->instanceId();

    EXPECT_TRUE(UiPress(w, id));
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(UiPress(w, music->gameObject()->instanceId()));
    EXPECT_TRUE(music->isOn());
    // Calling set with true puts the obstacle up, with false it takes it away, whatever way round
    // the property behind it works.
    const struct {
        const char* what;
        std::function<void(bool)> set;
    } refusals[] = {
        {"not interactable", [&](bool on) { ok->interactable = !on; }},
        {"switched off", [&](bool on) { ok->gameObject()->SetActive(!on); }},
        {"disabled", [&](bool on) { ok->setEnabled(!on); }},
        {"behind a blocker", [&](bool on) { blocker->SetActive(on); }},
        {"under a cover panel", [&](bool on) { cover->SetActive(on); }},
    };
    for (const auto& r : refusals) {
        r.set(true);
        EXPECT_FALSE(UiPress(w, id)) << r.what;
        // The return value alone would not do: a press could be refused and still reach the
        // listener. The count staying at 1 shows that it did not.
        EXPECT_EQ(presses, 1) << r.what;
        // Undone before the next case, so that each refusal has a single cause; the successful
        // press near the end confirms that nothing was left in the way.
        r.set(false);
    }
    // The panel that blocks "Ok" must not block its own children, or a results screen could never
    // be left.
    cover->SetActive(true);
    EXPECT_TRUE(UiPress(w, next->gameObject()->instanceId())) << "a cover panel's own button";
    cover->SetActive(false);
    EXPECT_FALSE(UiPress(w, 999999)) << "an unknown id";
    EXPECT_FALSE(UiPress(w, canvas->instanceId())) << "no button there";
    EXPECT_TRUE(UiPress(w, id));
    EXPECT_EQ(presses, 2);
    w.Destroy(ok->gameObject());
    // The id is tried after a full frame, when the destroyed button must no longer be found by it.
    w.Step();
    EXPECT_FALSE(UiPress(w, id)) << "destroyed";
}

TEST_F(LayoutSnapshot, ASliderIsSetInsideItsRangeAndABarInsideZeroToOne) {
    // The slider runs from 1 to 5, so 9 is brought down to 5 and -2 up to 1, while 3 is taken as
    // it is.
    engine::Slider* slider = scenes::MakeSlider("Sensitivity", canvas, 1, 5);
    std::vector<float> heard;
    slider->onValueChanged.AddListener({slider, "log"}, [&](float v) { heard.push_back(v); });
    auto* bar = scenes::MakeObject("Bar", canvas)->AddComponent<engine::Scrollbar>();
    const uint32_t id = slider->gameObject()->instanceId();
    const struct {
        float in, want;
    } cases[] = {{3, 3}, {9, 5}, {-2, 1}};
    for (const auto& c : cases) {
        EXPECT_TRUE(UiSetValue(w, id, c.in));
        EXPECT_EQ(slider->value(), c.want) << c.in;
    }
    // One call for each value set, and listeners hear the value after it was brought into range: 5
    // and 1, not 9 and -2.
    EXPECT_EQ(heard, (std::vector<float>{3, 5, 1}));
    // NaN is neither below the lower end nor above the upper one, so bringing it into range by
    // comparison would let it through; it has to be refused outright.
    EXPECT_FALSE(UiSetValue(w, id, std::nanf(""))) << "not a number";
    EXPECT_EQ(slider->value(), 1);
    // A scroll bar has no range to set up here, so 7 is brought down to 1.
    EXPECT_TRUE(UiSetValue(w, bar->gameObject()->instanceId(), 7));
    EXPECT_EQ(bar->value(), 1);
    GameObject* blocker = scenes::MakeObject("Blocker", canvas);
    blocker->setTag(scenes::kInputBlockerTag);
    EXPECT_FALSE(UiSetValue(w, id, 2)) << "behind a blocker";
    EXPECT_EQ(slider->value(), 1);
}

TEST_F(LayoutSnapshot, TypedTextIsCutToTheLimitAndEndsTheEditWhenAsked) {
    engine::InputField* field = scenes::MakeInputField("Name", canvas, "Your name");
    field->characterLimit = 5;
    std::vector<std::string> ended;
    field->onEndEdit.AddListener({field, "end"}, [&](const std::string& t) { ended.push_back(t); });
    const uint32_t id = field->gameObject()->instanceId();
    // Eight letters are cut to five and the call still counts as taken. With false as the last
    // argument the player is still typing, so no listener hears of it.
    EXPECT_TRUE(UiSetText(w, id, "Maverick", false));
    EXPECT_EQ(field->text(), "Maver");
    EXPECT_TRUE(ended.empty());
    // Five characters, not five bytes: a letter of two bytes is never split.
    EXPECT_TRUE(UiSetText(w, id, "J\xC3\xA9r\xC3\xB4me", true));
    EXPECT_EQ(field->text(), "J\xC3\xA9r\xC3\xB4m");
    // One entry: the first call added nothing, and the listener gets the text as cut, not as
    // typed.
    EXPECT_EQ(ended, (std::vector<std::string>{"J\xC3\xA9r\xC3\xB4m"}));
    EXPECT_FALSE(UiSetText(w, canvas->instanceId(), "x", true)) << "no field there";
    field->gameObject()->SetActive(false);
    EXPECT_FALSE(UiSetText(w, id, "Other", true));
    // The refused call left the old text in place; it did not store "Other" for the time when the
    // field is shown again.
    EXPECT_EQ(field->text(), "J\xC3\xA9r\xC3\xB4m");
}

}  // namespace
