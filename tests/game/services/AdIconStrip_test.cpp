// The moving ad-icon strip: AdIconsMoverSc steps its icons along four slots,
// IconTriggerCollider keeps each icon's slot and sends it back from the end.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/BoxCollider.h"
#include "engine/Engine.h"
#include "game/services/AdIconsMoverSc.h"
#include "game/services/IconTriggerCollider.h"
#include "game/state/PlaySelection.h"

namespace {

using engine::GameObject;
using game::AdIconsMoverSc;
using game::IconTriggerCollider;

constexpr float kSlotX[] = {0, 100, 200, 300};
constexpr float kStripY = 50;

class IconStripTest : public testing::Test {
protected:
    IconStripTest() { game::ResetProcessState(); }
    ~IconStripTest() override { game::ResetProcessState(); }

    // The strip with an icon at each of the given slots, and the end of the
    // strip ("Finish") at the last slot when `withFinish`.
    void Build(std::vector<int> fixNumbers, bool withFinish) {
        strip = GameObject::Create("Strip");
        mover = strip->AddComponent<AdIconsMoverSc>();
        strip->SetActive(false);
        for (float x : kSlotX) {
            GameObject* slot = GameObject::Create("Slot", strip);
            slot->transform()->localPosition = {x, kStripY, 0};
            mover->IconPosition.push_back(slot->transform());
        }
        if (withFinish) {
            GameObject* finish = GameObject::Create("Finish", strip);
            finish->setTag("Finish");
            finish->transform()->localPosition = {kSlotX[3], kStripY, 0};
            auto* box = finish->AddComponent<engine::BoxCollider>();
            box->isTrigger = true;
            box->size = {10, 20, 1};
        }
        for (int fix : fixNumbers) {
            GameObject* icon = GameObject::Create("Icon", strip);
            // Authored a little higher and deeper than the slots: a move keeps them.
            icon->transform()->localPosition = {kSlotX[fix], kStripY + 7, 3};
            icon->AddComponent<engine::BoxCollider>()->size = {20, 20, 10};
            auto* slot = icon->AddComponent<IconTriggerCollider>();
            slot->FixNumber = slot->PositionNumber = fix;
            slot->InitialPositionp = mover->IconPosition.front();
            mover->Icons.push_back(icon);
            icons.push_back(slot);
        }
        strip->SetActive(true);
    }
    // Steps the world to `seconds` after the strip was built.
    void At(double seconds) {
        const long target = std::lround(seconds * w.framesPerSecond());
        while (w.frameCount() < target) w.Step();
    }
    float X(size_t icon) const { return icons[icon]->transform()->position().x; }
    int Slot(size_t icon) const { return icons[icon]->PositionNumber; }

    engine::World w;
    GameObject* strip = nullptr;
    AdIconsMoverSc* mover = nullptr;
    std::vector<IconTriggerCollider*> icons;
};

TEST_F(IconStripTest, IconsStepOneSlotEveryThreeSecondsInOneSecondMovesAndTheLastGoesBackToTheFirst) {
    Build({0, 1, 2, 3}, false);
    At(0.98);
    EXPECT_EQ(X(0), kSlotX[0]) << "the first step comes after 1 s";
    for (int step = 1; step <= 5; ++step) {
        const double start = 1 + 3 * (step - 1);
        At(start + 0.5);
        // Half-way through the move; the last icon glides all the way back.
        const int from3 = (3 + step - 1) % 4, to3 = (3 + step) % 4;
        EXPECT_NEAR(X(3), (kSlotX[from3] + kSlotX[to3]) / 2, 2) << "step " << step;
        At(start + 1);
        for (size_t i = 0; i < icons.size(); ++i) {
            const int expected = int(i + size_t(step)) % 4;
            EXPECT_EQ(Slot(i), expected) << "icon " << i << " step " << step;
            EXPECT_FLOAT_EQ(X(i), kSlotX[expected]) << "icon " << i << " step " << step;
        }
        At(start + 2.9);
        EXPECT_FLOAT_EQ(X(0), kSlotX[(step) % 4]) << "still until the next step";
    }
    EXPECT_FLOAT_EQ(icons[1]->transform()->position().y, kStripY + 7);
    EXPECT_FLOAT_EQ(icons[1]->transform()->position().z, 3);
}

TEST_F(IconStripTest, AnIconAtTheEndJumpsBackHalfASecondLaterAtSlotZeroWhileTheOthersKeepTheirs) {
    Build({0, 1, 2}, true);
    At(2.0);  // the first step is done: the third icon stands at the end
    ASSERT_EQ(Slot(2), 3);
    ASSERT_FLOAT_EQ(X(2), kSlotX[3]);
    // It touched the end when it came within reach of it, about 0.85 s into its move.
    At(2.3);
    EXPECT_FLOAT_EQ(X(2), kSlotX[3]);
    At(2.4);
    EXPECT_FLOAT_EQ(X(2), kSlotX[0]);
    EXPECT_EQ(Slot(2), 0);
    EXPECT_FLOAT_EQ(icons[2]->transform()->position().y, kStripY) << "at the place it jumps back to";
    EXPECT_EQ(Slot(0), 1);
    EXPECT_EQ(Slot(1), 2);
    EXPECT_FLOAT_EQ(X(0), kSlotX[1]);
    EXPECT_FLOAT_EQ(X(1), kSlotX[2]);

    At(5.0);  // the next step moves it on from slot 0; now the second icon is at the end
    EXPECT_EQ(Slot(2), 1);
    EXPECT_FLOAT_EQ(X(2), kSlotX[1]);
    EXPECT_EQ(Slot(1), 3);
    At(5.6);
    EXPECT_EQ(Slot(1), 0);
    EXPECT_FLOAT_EQ(X(1), kSlotX[0]);
    EXPECT_EQ(Slot(0), 2);
}

TEST_F(IconStripTest, SwitchedOffAndOnTheStripRestartsFromTheIconsFixedSlots) {
    Build({0, 1, 2}, true);
    At(1.9);  // the third icon has just touched the end; its jump is due at 2.35 s
    strip->SetActive(false);
    EXPECT_FALSE(mover->IsInvoking("MoveIcons"));
    EXPECT_EQ(Slot(2), 2) << "off, each icon is at its fixed slot again";
    At(2.1);
    strip->SetActive(true);
    for (size_t i = 0; i < icons.size(); ++i) {
        EXPECT_EQ(Slot(i), int(i));
        EXPECT_FLOAT_EQ(X(i), kSlotX[i]) << "and stands there";
    }
    At(2.5);
    EXPECT_EQ(Slot(2), 2) << "the jump from before the restart is gone";
    EXPECT_FLOAT_EQ(X(2), kSlotX[2]);
    At(3.05);
    EXPECT_FLOAT_EQ(X(0), kSlotX[0]) << "the first step is 1 s after the restart";
    At(4.2);
    EXPECT_EQ(Slot(0), 1);
    EXPECT_FLOAT_EQ(X(2), kSlotX[3]);
}

}  // namespace
