// The touch controls as a front end, the autopilot or a test drives them.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/Engine.h"
#include "packages/touch/TouchInput.h"

namespace {

using touch::TouchInput;

// Writes go to the component while reads are static, so each check also shows that the static side
// finds the scene's controls. The fractions -0.5 and 0.25 are exact in binary, so plain equality
// is enough.
TEST(TouchInput, AxesAndButtonsReadBackByNameAndAHeldButtonReadsOneAsAnAxis) {
    engine::World w;
    auto* controls = engine::GameObject::Create("TouchControls")->AddComponent<TouchInput>();
    controls->SetAxis("Joystick Move X", -0.5f);
    controls->SetAxis("Mouse Y", 0.25f);
    controls->SetButton("Fire", true);
    EXPECT_EQ(TouchInput::GetAxis("Joystick Move X"), -0.5f);
    EXPECT_EQ(TouchInput::GetAxis("Mouse Y"), 0.25f);
    EXPECT_EQ(TouchInput::GetAxis("Mouse X"), 0) << "never written";
    EXPECT_TRUE(TouchInput::GetButton("Fire"));
    EXPECT_EQ(TouchInput::GetAxis("Fire"), 1);
    EXPECT_FALSE(TouchInput::GetButton("Jump"));
    controls->SetButton("Fire", false);
    EXPECT_EQ(TouchInput::GetAxis("Fire"), 0);
    // A front end that sends no number leaves the stick at rest.
    controls->SetAxis("Joystick Move X", std::numeric_limits<float>::quiet_NaN());
    // NaN compares unequal to everything, itself included, so this check can only pass if a real 0
    // is read back.
    EXPECT_EQ(TouchInput::GetAxis("Joystick Move X"), 0);
}

// Reads the button each Update, as game code does.
class FireWatcher : public engine::Component {
public:
    int downs = 0;
    int heldFrames = 0;
    void Update() override {
        // Sampled once per frame step, so `downs` counts frames that saw a new press and
        // `heldFrames` counts frames with the button held.
        downs += TouchInput::GetButtonDown("Fire") ? 1 : 0;
        heldFrames += TouchInput::GetButton("Fire") ? 1 : 0;
    }
};

TEST(TouchInput, APressIsDownInOneFrameStepOnly) {
    engine::World w;
    auto* controls = engine::GameObject::Create("TouchControls")->AddComponent<TouchInput>();
    auto* watcher = engine::GameObject::Create("Watcher")->AddComponent<FireWatcher>();
    w.Step();
    controls->SetButton("Fire", true);  // between frames, as a front end does
    controls->SetButton("Fire", true);  // still held: no second press
    w.Step(5);
    EXPECT_EQ(watcher->downs, 1);
    EXPECT_EQ(watcher->heldFrames, 5);
    // Released and pressed again with no step between, so the watcher never sees the button up.
    // The count must still go from 1 to 2, which comparing the held state frame by frame would
    // miss.
    controls->SetButton("Fire", false);
    controls->SetButton("Fire", true);
    w.Step();
    EXPECT_EQ(watcher->downs, 2);
}

TEST(TouchInput, WithoutControlsEverythingIsAtRestAndTheNewestSceneIsRead) {
    {
        engine::World w;
        EXPECT_EQ(TouchInput::GetAxis("Mouse X"), 0);
        EXPECT_FALSE(TouchInput::GetButton("Fire"));
        auto* old = engine::GameObject::Create("Old")->AddComponent<TouchInput>();
        old->SetAxis("Mouse X", 1);
        auto* fresh = engine::GameObject::Create("New")->AddComponent<TouchInput>();
        fresh->SetAxis("Mouse X", 0.5f);
        EXPECT_EQ(TouchInput::GetAxis("Mouse X"), 0.5f);
        fresh->SetTouchSharing("Fire", true);
        EXPECT_TRUE(fresh->touchSharing("Fire"));
        EXPECT_FALSE(fresh->touchSharing("Zoom"));
        // The older controls still exist and hold 1, yet the read gives 0 at once, without a step:
        // destroying the newest does not fall back to the ones before.
        w.Destroy(fresh->gameObject());
        EXPECT_EQ(TouchInput::GetAxis("Mouse X"), 0) << "the destroyed controls are not read";
    }
    // The first world ended with the block above, so this one starts with no controls of its own.
    engine::World next;
    EXPECT_EQ(TouchInput::GetAxis("Mouse X"), 0) << "nothing carries over into a new world";
}

}  // namespace

namespace {

TEST(TouchInput, AnotherWorldsControlsAreNotRead) {
    engine::World a;
    auto* controls = engine::GameObject::Create("TouchControls")->AddComponent<touch::TouchInput>();
    controls->SetAxis("Mouse X", 1);
    engine::World b;  // made current
    EXPECT_FALSE(touch::TouchInput::present());
    EXPECT_EQ(touch::TouchInput::GetAxis("Mouse X"), 0);
    // The first world kept its controls and their value while it was not current, so the 1 written
    // before the switch reads back.
    a.MakeCurrent();
    EXPECT_EQ(touch::TouchInput::GetAxis("Mouse X"), 1);
}

}  // namespace
