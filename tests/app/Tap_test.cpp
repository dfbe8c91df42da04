// Pressing a button by its path: what can be pressed, what cannot and why, and
// a handler that fails.
#include "sim/Tap.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/Engine.h"
#include "scenes/Widgets.h"

namespace {

using fps::app::Press;
using fps::app::TapRefusal;
using fps::app::WhyNotPressable;

// Members initialise in the order declared: the world has to stand before any object is created,
// and the canvas before the button that takes it as parent.
class TapTest : public testing::Test {
protected:
    engine::World w;
    int pressed = 0;
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    engine::Button* button = scenes::MakeButton("Btn", canvas, "Go");

    // The counter shows that a press reached the handler, which the returned refusal alone would
    // not prove.
    TapTest() { button->onClick.AddListener("count", [this] { ++pressed; }); }
};

TEST_F(TapTest, OnlyAShownEnabledInteractableUncoveredButtonWithNoBlockerIsPressed) {
    // The blocker and the cover both start switched off, so each row meets only the obstacle it
    // raises itself.
    engine::GameObject* blocker = scenes::MakePanel("UIBlocker", canvas, false);
    blocker->setTag(scenes::kInputBlockerTag);
    // A results panel over the HUD: its own button can be pressed, the HUD's not.
    engine::GameObject* cover = scenes::MakeObject("Results", canvas, false);
    cover->setTag(scenes::kCoverPanelTag);
    // Home sits two levels below the cover, so the last row passes only if the cover is found
    // through Row, not just as a direct parent.
    engine::Button* home = scenes::MakeButton("Home", scenes::MakeObject("Row", cover), "Home");
    home->onClick.AddListener("count", [this] { ++pressed; });
    scenes::MakeText("Label", canvas, "x");
    // The rows share one world: spoil sets up a single obstacle and mend takes it away again, so
    // no row depends on the one before.
    const struct {
        const char* what;
        std::function<void()> spoil, mend;
        const char* path;
        TapRefusal why;
    } cases[] = {
        {"pressable", [] {}, [] {}, "Canvas/Btn", TapRefusal::None},
        {"no such path", [] {}, [] {}, "Canvas/Nope", TapRefusal::NoObject},
        {"a text", [] {}, [] {}, "Canvas/Label", TapRefusal::NotAButton},
        {"parent off", [&] { canvas->SetActive(false); }, [&] { canvas->SetActive(true); }, "Canvas/Btn",
         TapRefusal::NotActive},
        {"button disabled", [&] { button->setEnabled(false); }, [&] { button->setEnabled(true); }, "Canvas/Btn",
         TapRefusal::NotActive},
        {"greyed out", [&] { button->interactable = false; }, [&] { button->interactable = true; }, "Canvas/Btn",
         TapRefusal::NotInteractable},
        {"blocker up", [&] { blocker->SetActive(true); }, [&] { blocker->SetActive(false); }, "Canvas/Btn",
         TapRefusal::Blocked},
        {"under a cover panel", [&] { cover->SetActive(true); }, [&] { cover->SetActive(false); }, "Canvas/Btn",
         TapRefusal::Covered},
        {"on the cover panel", [&] { cover->SetActive(true); }, [&] { cover->SetActive(false); },
         "Canvas/Results/Row/Home", TapRefusal::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.spoil();
        // The count runs on across rows (1 after the first, 2 after the last), so each row
        // compares against its own start. It is read before WhyNotPressable, so a query that
        // pressed the button would show up too.
        const int before = pressed;
        EXPECT_EQ(WhyNotPressable(c.path), c.why);
        EXPECT_EQ(Press(c.path), c.why);
        EXPECT_EQ(pressed, before + (c.why == TapRefusal::None ? 1 : 0));
        // The checks above are EXPECTs, which carry on after a failure, so a failed row is still
        // mended.
        c.mend();
    }
}

TEST_F(TapTest, AHandlerThatFailsIsLoggedAsAnErrorAndThePressStands) {
    button->onClick.AddListener("broken", [] { throw engine::MissingReferenceError("a widget is gone"); });
    EXPECT_EQ(Press("Canvas/Btn"), TapRefusal::None);
    // The counting listener ran once although the other one threw.
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(w.log().Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(w.log().Contains("event handler \"broken\" failed: a widget is gone"));
}

TEST(QuotedPath, AShortPathWholeALongOneCutWithItsSize) {
    EXPECT_EQ(fps::app::QuotedPath("Canvas/Btn"), "\"Canvas/Btn\"");
    EXPECT_EQ(fps::app::QuotedPath("a\"b\nc"), "\"a\\\"b\\nc\"");
    // One byte over the 80 that are kept; the size reported is that of the whole path.
    const std::string cut = fps::app::QuotedPath(std::string(81, 'x'));
    EXPECT_EQ(cut, "\"" + std::string(80, 'x') + "\" (cut, 81 bytes)");
}

}  // namespace
