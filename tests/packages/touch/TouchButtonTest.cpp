// An on-screen button switches the touch sharing of the control it names.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "packages/touch/TouchButton.h"
#include "packages/touch/TouchInput.h"

namespace {

TEST(TouchButton, SwitchesTheSharingOfItsControlOnTheScenesControlsAndReadsItsHold) {
    engine::World w;
    auto* fire = engine::GameObject::Create("FireButton")->AddComponent<touch::TouchButton>();
    fire->SetTouchSharing(true);  // no controls yet: nothing to switch, nothing breaks
    EXPECT_FALSE(fire->touchSharing());
    auto* controls = engine::GameObject::Create("TouchControls")->AddComponent<touch::TouchInput>();
    fire->SetTouchSharing(true);
    EXPECT_TRUE(controls->touchSharing("Fire"));
    EXPECT_TRUE(fire->touchSharing());
    EXPECT_FALSE(controls->touchSharing("Zoom")) << "only its own control";
    fire->SetTouchSharing(false);
    EXPECT_FALSE(controls->touchSharing("Fire"));
    EXPECT_FALSE(fire->held());
    controls->SetButton("Fire", true);
    EXPECT_TRUE(fire->held());
}

}  // namespace
