/*
 * Opens a small panel and checks how its entrance animation runs from the hidden pose to the
 * authored one. The fixture builds the panel inactive with a linear half-second run; activating it
 * or calling Play starts the run, and stepping the world moves it. At 60 frames a second, 15 steps
 * are half a run and 30 a whole one.
 */
#include "packages/tween/InAnimation.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"

namespace {

using engine::Vector3;
using tween::InAnimation;

class InAnimationTest : public testing::Test {
protected:
    engine::World w;

    // A panel authored at `pos` with scale 2, built inactive like a closed pop-up.
    InAnimation* MakePanel(InAnimation::Style style) {
        auto* panel = engine::GameObject::Create("Popup");
        // Made inactive before the component is added, so style, offset and duration are in place
        // when the first activation starts a run.
        panel->SetActive(false);
        panel->transform()->localPosition = {0, 50, 0};
        panel->transform()->localScale = {2, 2, 2};
        auto* a = panel->AddComponent<InAnimation>();
        a->style = style;
        a->offset = {0, -300, 0};
        a->duration = 0.5f;
        a->ease = tween::Ease::Linear;
        return a;
    }
};

TEST_F(InAnimationTest, GrowsToTheAuthoredSizeEveryTimeThePanelOpens) {
    InAnimation* a = MakePanel(InAnimation::Style::Scale);
    int done = 0;
    a->onComplete = [&] { ++done; };
    engine::Transform* t = a->transform();

    // The second opening would fail if the first run had replaced the authored size as the target.
    for (int opening = 0; opening < 2; ++opening) {
        a->gameObject()->SetActive(true);
        EXPECT_EQ(t->localScale, Vector3::zero());
        EXPECT_TRUE(a->playing());
        w.Step(15);
        EXPECT_NEAR(t->localScale.x, 1.0f, 1e-4f);
        w.Step(15);
        EXPECT_EQ(t->localScale, Vector3(2, 2, 2));
        EXPECT_FALSE(a->playing());
        a->gameObject()->SetActive(false);
    }
    EXPECT_EQ(done, 2);
}

TEST_F(InAnimationTest, SlidesInFromItsOffset) {
    InAnimation* a = MakePanel(InAnimation::Style::Slide);
    a->gameObject()->SetActive(true);
    engine::Transform* t = a->transform();
    // The run starts at authored position plus offset: 50 - 300 = -250. Halfway it has covered 150
    // of the 300, giving -100.
    EXPECT_EQ(t->localPosition, Vector3(0, -250, 0));
    w.Step(15);
    EXPECT_NEAR(t->localPosition.y, -100, 1e-3f);
    w.Step(15);
    EXPECT_EQ(t->localPosition, Vector3(0, 50, 0));
    EXPECT_EQ(t->localScale, Vector3(2, 2, 2));
}

TEST_F(InAnimationTest, PlayingAgainMidwayStartsOverWithOneTween) {
    InAnimation* a = MakePanel(InAnimation::Style::Scale);
    a->playOnEnable = false;
    a->gameObject()->SetActive(true);
    EXPECT_EQ(a->transform()->localScale, Vector3(2, 2, 2));  // not played on enable
    a->Play();
    w.Step(15);
    a->Play();
    // Starts from zero again, not from the 1.0 reached halfway.
    EXPECT_EQ(a->transform()->localScale, Vector3::zero());
    w.Step(15);
    EXPECT_NEAR(a->transform()->localScale.x, 1.0f, 1e-4f);  // the first run no longer pushes it
    w.Step(15);
    EXPECT_EQ(a->transform()->localScale, Vector3(2, 2, 2));
}

}  // namespace
