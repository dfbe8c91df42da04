/*
 * Checks the timed entrance of the promotion panel, in which items and then stars fly and grow
 * into their slots one after another. Each test builds the panel switched off, fills the parallel
 * lists of items and slots, and starts the sequence by switching the panel on. Time passes in
 * whole frames, so a test can stop one frame short of a beat, see that nothing has happened yet,
 * and take the last frame alone.
 */
#include "game/frontend/promotionPanel.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/Engine.h"
#include "packages/tween/Tweener.h"

namespace {

using engine::Vector3;
using game::promotionPanel;

// Steps whole frames of 1/60 s until `seconds` have passed.
void Advance(engine::World& w, double seconds) { w.Step(int(std::lround(seconds * 60))); }

class PromotionPanelTest : public testing::Test {
protected:
    engine::World w;
    engine::GameObject* panel = nullptr;
    promotionPanel* promo = nullptr;

    void SetUp() override {
        panel = engine::GameObject::Create("PromotionPanel");
        // The panel has to be off before the component is added, because being switched on is what
        // starts the sequence and the lists are still empty here.
        panel->SetActive(false);
        promo = panel->AddComponent<promotionPanel>();
    }

    // An item waiting off-slot, and its slot at x = 100 * (i + 1) with scale 1.5.
    void AddItem(std::vector<engine::Ref<engine::GameObject>>& items,
                 std::vector<engine::Ref<engine::Transform>>& slots, const std::string& name, bool visible) {
        auto* item = engine::GameObject::Create(name, panel);
        item->SetActive(visible);
        item->transform()->localScale = Vector3::zero();
        auto* slot = engine::GameObject::Create(name + "Slot", panel);
        slot->transform()->localPosition = {100.0f * float(items.size() + 1), 20, 0};
        slot->transform()->localScale = {1.5f, 1.5f, 1.5f};
        items.push_back(item);
        slots.push_back(slot->transform());
    }

    // The position gets a small tolerance because it is compared in world space after the move,
    // while the scale must end exactly on the slot's value.
    static void ExpectAtSlot(const engine::Ref<engine::GameObject>& item, const engine::Ref<engine::Transform>& slot) {
        Vector3 p = item->transform()->position(), q = slot->position();
        EXPECT_NEAR(p.x, q.x, 1e-3f);
        EXPECT_NEAR(p.y, q.y, 1e-3f);
        EXPECT_EQ(item->transform()->localScale, slot->localScale);
    }
};

TEST_F(PromotionPanelTest, OneItemAndNoStarsEndsAfterItemZeroAndTheWait) {
    AddItem(promo->objects, promo->_pos, "Item0", true);
    panel->SetActive(true);
    EXPECT_TRUE(promo->animating());
    Advance(w, 0.3);
    ExpectAtSlot(promo->objects[0], promo->_pos[0]);
    EXPECT_TRUE(promo->animating());
    // This makes 17 frames after the first 18, so 35 in all, and the single step below is the
    // 36th, at 0.6 s.
    Advance(w, 0.3 - 1.0 / 60);  // 0.6 s less one frame
    EXPECT_TRUE(promo->animating());
    w.Step();
    EXPECT_FALSE(promo->animating());
    EXPECT_EQ(w.log().Count(engine::LogLevel::Error), 0);
}

TEST_F(PromotionPanelTest, ItemsThenStarsComeInOneAfterAnother) {
    // Only item 0 is visible beforehand. The later items and the stars start switched off, so
    // seeing them active proves that the sequence turned them on.
    for (int i = 0; i < 3; ++i) AddItem(promo->objects, promo->_pos, "Item" + std::to_string(i), i == 0);
    for (int j = 0; j < 2; ++j) AddItem(promo->_stars, promo->_posStars, "Star" + std::to_string(j), false);
    promo->_boo = true;
    panel->SetActive(true);

    // Item 0 at once, items 1 and 2 at 0.3 and 0.6 s; the 0.6 s wait; stars at 1.5 and 1.8 s.
    struct Beat {
        double at;
        // A reference into the component's own list, so the lists must not grow once the beats are
        // set up.
        const engine::Ref<engine::GameObject>& shown;
    };
    // The first star's time adds up from 0.6 s for the last item, the 0.6 s wait and another gap
    // of 0.3 s.
    const Beat beats[] = {{0.3, promo->objects[1]}, {0.6, promo->objects[2]},
                          {1.5, promo->_stars[0]}, {1.8, promo->_stars[1]}};
    double now = 0;
    for (const Beat& b : beats) {
        // Each beat is approached to one frame before its time: from 0.3 to 0.6 s that is 17
        // frames, with the 18th taken by the step below.
        Advance(w, b.at - now - 1.0 / 60);
        EXPECT_FALSE(b.shown->activeSelf()) << "before " << b.at << " s";
        w.Step();
        EXPECT_TRUE(b.shown->activeSelf()) << "at " << b.at << " s";
        now = b.at;
    }
    // The sequence counts as finished as soon as the last star is shown, although that star is
    // still moving. The extra 0.3 s lets it arrive before the slots are compared.
    EXPECT_FALSE(promo->animating());
    Advance(w, 0.3);
    for (size_t i = 0; i < 3; ++i) ExpectAtSlot(promo->objects[i], promo->_pos[i]);
    for (size_t j = 0; j < 2; ++j) ExpectAtSlot(promo->_stars[j], promo->_posStars[j]);
}

TEST_F(PromotionPanelTest, StarsStayHiddenWithoutTheFlag) {
    AddItem(promo->objects, promo->_pos, "Item0", true);
    AddItem(promo->_stars, promo->_posStars, "Star0", false);
    panel->SetActive(true);
    // With one item a star would be due after 0.6 + 0.3 = 0.9 s, so 2 s is well past it.
    Advance(w, 2);
    EXPECT_FALSE(promo->_stars[0]->activeSelf());
    EXPECT_FALSE(promo->animating());
}

TEST_F(PromotionPanelTest, TheItemFliesWithABackEase) {
    AddItem(promo->objects, promo->_pos, "Item0", true);
    panel->SetActive(true);
    // A quarter of the 0.2 s move is 3 frames: the back curve has it slightly behind its start.
    w.Step(3);
    // The item starts at x = 0 and its slot is at x = 100, so a negative x can only come from the
    // pull-back.
    EXPECT_LT(promo->objects[0]->transform()->position().x, 0);
    // Halfway through the 0.3 s scale it is half grown.
    Advance(w, 0.15 - 3.0 / 60);
    // Nine frames of the 18 have passed, and half of the slot's scale of 1.5 is 0.75.
    EXPECT_NEAR(promo->objects[0]->transform()->localScale.x, 0.75f, 1e-4f);
}

TEST_F(PromotionPanelTest, ReopeningStartsOverFromItemZero) {
    for (int i = 0; i < 2; ++i) AddItem(promo->objects, promo->_pos, "Item" + std::to_string(i), i == 0);
    panel->SetActive(true);
    Advance(w, 0.1);
    panel->SetActive(false);
    // The item is put back by hand to where it stood before the first opening, so the new flight
    // can be measured from x = 0 again.
    promo->objects[0]->transform()->setPosition({0, 0, 0});
    promo->objects[0]->transform()->localScale = Vector3::zero();
    panel->SetActive(true);
    // One move tween and one scale tween: the first opening's were cancelled.
    int tweens = 0;
    // Tweens are components of the item they move. A cancelled one may still be in the list, so
    // destroyed components are skipped.
    for (auto& c : promo->objects[0]->components())
        if (dynamic_cast<tween::Tween*>(c.get()) && !c->destroyed()) ++tweens;
    EXPECT_EQ(tweens, 2);
    w.Step(3);  // a quarter of the new 0.2 s move: still pulled back behind the start
    EXPECT_LT(promo->objects[0]->transform()->position().x, 0);
    // Fourteen frames after the three above make 17. The first opening had already run for 6
    // frames, so a wait left over from it would have shown item 1 before this point.
    Advance(w, 0.3 - 4.0 / 60);
    EXPECT_FALSE(promo->objects[1]->activeSelf()) << "the first opening's wait is gone";
    w.Step();
    EXPECT_TRUE(promo->objects[1]->activeSelf());
    ExpectAtSlot(promo->objects[0], promo->_pos[0]);
}

}  // namespace
