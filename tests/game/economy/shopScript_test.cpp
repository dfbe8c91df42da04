/*
 * Drives a shop's tab component on a panel of three buttons and three pages, matched by index. The
 * fixture fills both lists while the panel is off, so opening it in a test is what makes the first
 * selection. From then on selectBtn moves the selection, and the tests compare the on/off state of
 * all highlights and pages with the expected pattern.
 */
#include "game/economy/shopScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "game/state/PlaySelection.h"

namespace {

using engine::GameObject;

// Three tabs, each button with its highlight as first child and a caption after it.
class ShopTabs : public testing::Test {
protected:
    // The panel goes inactive before the component is added, because both lists are still empty at
    // that point.
    ShopTabs() {
        game::ResetProcessState();
        shop = GameObject::Create("ShopPanel");
        shop->SetActive(false);
        tabs = shop->AddComponent<game::shopScript>();
        for (int i = 0; i < 3; ++i) {
            GameObject* button = GameObject::Create("Tab" + std::to_string(i), shop);
            GameObject::Create("Highlight", button);
            GameObject::Create("Text", button);
            tabs->ShopBtns.push_back(button);
            tabs->ShopPannels.push_back(GameObject::Create("Page" + std::to_string(i), shop));
        }
    }
    ~ShopTabs() override { game::ResetProcessState(); }

    // Which tabs show their highlight and their page.
    std::vector<bool> Highlights() const {
        std::vector<bool> out;
        // Child 0 is the highlight only because the constructor creates it before the caption;
        // swapping those two lines would make this read the captions.
        for (const auto& b : tabs->ShopBtns) out.push_back(b->transform()->GetChild(0)->gameObject()->activeSelf());
        return out;
    }
    std::vector<bool> Pages() const {
        std::vector<bool> out;
        for (const auto& p : tabs->ShopPannels) out.push_back(p->activeSelf());
        return out;
    }

    engine::World w;
    GameObject* shop = nullptr;
    game::shopScript* tabs = nullptr;
};

TEST_F(ShopTabs, OpeningTheShopSelectsTheFirstTab) {
    shop->SetActive(true);
    EXPECT_EQ(Highlights(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(Pages(), (std::vector<bool>{true, false, false}));
}

TEST_F(ShopTabs, ATabShowsOnlyItsHighlightAndPageAndAnIndexPastTheTabsChangesNothing) {
    shop->SetActive(true);
    // Ending on 2 matters: the loop with bad indexes below expects the third page to be still
    // open.
    for (int tab : {2, 1, 2}) {
        tabs->selectBtn(tab);
        std::vector<bool> only(3, false);
        only[size_t(tab)] = true;
        EXPECT_EQ(Highlights(), only) << "tab " << tab;
        EXPECT_EQ(Pages(), only) << "tab " << tab;
    }
    for (int bad : {3, -1}) {
        tabs->selectBtn(bad);
        EXPECT_EQ(Pages(), (std::vector<bool>{false, false, true})) << "index " << bad;
    }
    EXPECT_TRUE(tabs->ShopBtns[0]->transform()->GetChild(1)->gameObject()->activeSelf()) << "captions stay";
}

}  // namespace
