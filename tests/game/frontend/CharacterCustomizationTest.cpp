// The outfit screen on a small hand-made soldier: ownership keys from the
// screen's own state, prices, buying, equipping, the wrap of item indexes past a
// list, paging, going back, and a category text the screen does not know.
#include "game/frontend/CharacterCustomization.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Renderer.h"
#include "game/frontend/MainMenuManager.h"
#include "game/state/PlaySelection.h"
#include "scenes/Widgets.h"

namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using game::CategoryMaterials;
using game::CharacterCustomization;
using game::CurrentCategory;

// Item `item` of a category: colours named <item>_<c>, priced `prices`.
CategoryMaterials CcColours(const std::string& item, const std::vector<int>& prices) {
    // The three lists run in parallel and are indexed by colour, so the number of prices sets the
    // number of colours. CcColours("Hat1", {40, 50, 60}) gives Hat1_0 to Hat1_2, with colour 2
    // priced 60.
    CategoryMaterials m;
    for (size_t c = 0; c < prices.size(); ++c) {
        const std::string name = item + "_" + std::to_string(c);
        // Each colour is itself a list of materials, here with a single piece; the jacket sets in
        // SetUp have two.
        m.materialTypes.push_back({name});
        m.pricePerObject.push_back(prices[c]);
        m.gadgetInfos.push_back({name + " name", name + " level", name + " details", name + " info"});
    }
    return m;
}

// Two hats of three colours, the shirt (two colours) and its jacket (eleven
// two-piece sets), one pair of trousers, mask, glasses and bag, two armours.
class CcFixture : public testing::Test {
protected:
    void SetUp() override {
        game::ResetProcessState();
        auto* menuObj = GameObject::Create("Menu");
        menu = menuObj->AddComponent<game::MainMenuManager>();
        // The placeholder text lets a test see that the coin texts were really rewritten.
        menu->playerCoins = scenes::MakeText("Coins", menuObj, "stale");
        menu->playerCoinsProfile = scenes::MakeText("ProfileCoins", menuObj, "stale");
        menu->medKits = scenes::MakeText("MedKits", menuObj);

        panel = GameObject::Create("Panel");
        panel->SetActive(false);  // opened by the test
        cc = panel->AddComponent<CharacterCustomization>();
        GameObject* body = GameObject::Create("Body0", panel);
        game::CharacterBody b;
        game::CharacterMaterials m;
        // Appends the renderers in order, so an item's number is its index in the list. The count
        // passed here has to match the number of entries in the material list of the same category
        // below.
        auto items = [&](const char* cat, int n, std::vector<engine::Ref<engine::Renderer>>& out) {
            for (int i = 0; i < n; ++i) {
                auto* r = GameObject::Create(std::string(cat) + std::to_string(i), body)->AddComponent<engine::Renderer>();
                // Everything starts hidden, so whatever ShownOf finds later was switched on by the
                // screen.
                r->gameObject()->SetActive(false);
                out.push_back(r);
            }
        };
        items("Hat", 2, b.hatsRenderer);
        items("Shirt", 2, b.shirtsRenderer);
        items("Trouser", 1, b.trousersRender);
        items("Mask", 1, b.masksRenderer);
        items("Eye", 1, b.eyesRenderer);
        items("Bag", 1, b.bagsRenderer);
        items("Armor", 2, b.armorRenderer);
        // All six hat prices differ, so the price text alone tells which item and colour the
        // screen is using.
        m.hatsRenderer = {CcColours("Hat0", {10, 20, 30}), CcColours("Hat1", {40, 50, 60})};
        // Shirt item 1 is the jacket's renderer. Its entry here is empty because its looks come
        // from the jacket sets below.
        m.shirtsRenderer = {CcColours("Shirt0", {1, 2}), {}};
        // Eleven sets make colour 10 a valid index, which the ownership key test needs to reach
        // the sum 11.
        for (int set = 0; set < 11; ++set) {
            CategoryMaterials s;
            // Both pieces go onto the same renderer together, so one set counts as one colour.
            s.materialTypes = {{"Body" + std::to_string(set)}, {"Sleeves" + std::to_string(set)}};
            s.pricePerObject = {set == 0 ? 70 : 999};  // only set 0's price counts: the shirt's
            s.gadgetInfos = {{"jacket", "", "", ""}};
            m.jacketRenderer.push_back(s);
        }
        m.trousersRender = {CcColours("Trouser0", {5, 6})};
        m.masksRenderer = {CcColours("Mask0", {7})};
        m.eyesRenderer = {CcColours("Eye0", {8})};
        m.bagsRenderer = {CcColours("Bag0", {9})};
        // The armours have one and two colours on purpose: paging from armour 1 to armour 0 can
        // then leave a colour index that no longer exists.
        m.armorRenderer = {CcColours("Armor0", {11}), CcColours("Armor1", {12, 13})};
        cc->bodyArray = {b};
        cc->materialsArray = {m};

        auto button = [&](const char* name) {
            // The inner lambda copies the name pointer, because it can run after SetUp has
            // returned. The pointer stays valid since every caller passes a string literal.
            return engine::Prefab{name, [name] { return scenes::MakeButton(name, nullptr, name)->gameObject(); }};
        };
        cc->subCategoryButton = button("Item");
        cc->colourButton = button("Colour");
        cc->subCategoryLayout = GameObject::Create("Items", panel);
        cc->colourLayout = GameObject::Create("Colours", panel);
        cc->buyBtn = GameObject::Create("Buy", panel);
        cc->equipBtn = GameObject::Create("Equip", panel);
        // The tag is the parent of the price text and is kept only by the fixture. Owned and
        // ForSale read it to tell whether the price is on view.
        tag = GameObject::Create("Tag", panel);
        cc->gadgetPrice = scenes::MakeText("Price", tag, "none yet");
        cc->gadgetName = scenes::MakeText("Name", panel);
        cc->gadgetLevel = scenes::MakeText("Level", panel);
        cc->gadgetDetails = scenes::MakeText("Details", panel);
        cc->gadgetInfo = scenes::MakeText("Info", panel);
    }
    void TearDown() override { game::ResetProcessState(); }

    void Open() { panel->SetActive(true); }
    // Category, then item, then colour, as the player taps them.
    void Pick(const char* category, int item, int colour) {
        // The order matters. Opening a category can carry over the previous item index, and a
        // colour index is checked against the colours of the item chosen before it.
        cc->SelectCategory(category);
        cc->SelectSubCategory(item);
        cc->AssignMaterialToCategory(colour);
    }
    game::CharacterBody& Body() { return cc->bodyArray[0]; }
    // The one shown item of a list; -1 for none, -2 for more than one.
    static int ShownOf(const std::vector<engine::Ref<engine::Renderer>>& list) {
        // The first shown item replaces -1 with its index and a second one turns that into -2,
        // which then sticks. With items 0 and 1 both on, the value goes -1, 0, -2.
        int shown = -1;
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i]->gameObject()->activeSelf()) shown = shown == -1 ? int(i) : -2;
        return shown;
    }
    // Owned and ForSale each check all three objects, so they are not simple opposites: a mixed
    // state, such as both buttons showing, fails both.
    bool Owned() { return cc->equipBtn->activeSelf() && !cc->buyBtn->activeSelf() && !tag->activeSelf(); }
    bool ForSale() { return !cc->equipBtn->activeSelf() && cc->buyBtn->activeSelf() && tag->activeSelf(); }

    // As a member, the world is built before SetUp and outlives TearDown, and each test gets a new
    // one.
    engine::World w;
    game::MainMenuManager* menu = nullptr;
    GameObject* panel = nullptr;
    GameObject* tag = nullptr;
    CharacterCustomization* cc = nullptr;
};

TEST_F(CcFixture, OpeningShowsHatZeroInItsFirstColourWithItsTextsAndPrice) {
    Open();
    EXPECT_EQ(cc->currentItem, CurrentCategory::hat);
    EXPECT_EQ(ShownOf(Body().hatsRenderer), 0);
    EXPECT_EQ(Body().hatsRenderer[0]->material().name, "Hat0_0");
    EXPECT_EQ(cc->subCategoryList.size(), 2u);
    EXPECT_EQ(cc->coloursList.size(), 3u);
    EXPECT_EQ(cc->gadgetName->text, "Hat0_0 name");
    EXPECT_EQ(cc->gadgetInfo->text, "Hat0_0 info");
    EXPECT_EQ(cc->gadgetPrice->text, "10");
    EXPECT_TRUE(ForSale());
    // Contains is given the log text letter by letter, spelling included.
    EXPECT_TRUE(w.log().Contains("Hat Catgeory : 0"));
}

TEST_F(CcFixture, TheKeyIsTheSumOfCategoryItemAndColourWhicheverItemsShareIt) {
    // The rows reveal the numbers behind the sums. Jacket item 1 in colour 0 gives "hat" and
    // colour 10 gives "11", so hat counts 1, and shirt 0 with colour 1 reaching it makes shirt 0.
    // Hat item 1 in colour 2 is then 1 + 1 + 2 = 4, the value of "shoe". A sum without a category
    // name becomes its digits.
    const struct {
        const char* category;
        int item, colour;
        const char* key;
    } cases[] = {
        {"hat", 0, 0, "hat"},      {"shirt", 0, 1, "hat"},     {"jacket", 1, 0, "hat"},
        {"hat", 1, 2, "shoe"},     {"armor", 1, 1, "jacket"},  {"jacket", 1, 10, "11"},
        {"trouser", 0, 1, "mask"}, {"bag", 0, 0, "bag"},
    };
    Open();
    for (const auto& c : cases) {
        Pick(c.category, c.item, c.colour);
        EXPECT_EQ(cc->OwnershipKey(), c.key) << c.category << " " << c.item << " " << c.colour;
    }
    // Bought once, every item of the same sum shows as owned.
    PlayerPrefs::SetInt("Coins", 10);
    // This hat costs exactly the 10 coins just set, so the purchase goes through and stores 1
    // under "hat". Shirt 0 in colour 1 reads that same key.
    Pick("hat", 0, 0);
    cc->BuyGadget();
    EXPECT_EQ(PlayerPrefs::GetInt("hat", 0), 1);
    Pick("shirt", 0, 1);
    EXPECT_TRUE(Owned());
    // One colour lower the sum is 0 instead of 1, a key that nothing has bought.
    Pick("shirt", 0, 0);
    EXPECT_TRUE(ForSale()) << "key \"shirt\"";
}

TEST_F(CcFixture, PricesShownAndCharged) {
    // Purchases stay recorded from row to row, so no two rows may share a key sum. Otherwise the
    // later one would already be owned and the ASSERT on ForSale would end the test.
    const struct {
        const char* category;
        int item, colour;
        const char* shown;  // the tag's text
        int charged;
    } cases[] = {
        {"hat", 1, 2, "60", 60},
        {"armor", 1, 0, "12", 12},
        {"shirt", 0, 1, "70", 70},  // every shirt colour: the first jacket set's price
        {"jacket", 1, 4, "", 0},    // free, and the tag does not show the last item's price
    };
    Open();
    for (const auto& c : cases) {
        // Refilled for each row, so that every charge is measured from 100: the hat leaves 40, the
        // armour 88, the shirt 30 and the free jacket 100.
        PlayerPrefs::SetInt("Coins", 100);
        Pick(c.category, c.item, c.colour);
        ASSERT_TRUE(ForSale()) << c.category;
        EXPECT_EQ(cc->gadgetPrice->text, c.shown) << c.category;
        cc->BuyGadget();
        EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 100 - c.charged) << c.category;
        EXPECT_TRUE(Owned()) << c.category;
    }
}

TEST_F(CcFixture, TooFewCoinsBuyNothingAndStillRefreshTheCoinTexts) {
    // One coin short of the price, to pin the boundary; the second half shows that exactly 60 is
    // enough.
    PlayerPrefs::SetInt("Coins", 59);
    Open();
    Pick("hat", 1, 2);  // 60
    cc->BuyGadget();
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 59);
    // The key is asked of the screen itself, so this follows the current selection, and a record
    // that was never written reads as 0.
    EXPECT_EQ(PlayerPrefs::GetInt(cc->OwnershipKey(), 0), 0);
    EXPECT_TRUE(ForSale());
    EXPECT_EQ(menu->playerCoins->text, "59");
    EXPECT_EQ(menu->playerCoinsProfile->text, "59");
    PlayerPrefs::SetInt("Coins", 60);
    // No new Pick is needed: the failed purchase left the selection where it was.
    cc->BuyGadget();
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 0);
    EXPECT_EQ(menu->playerCoins->text, "0");
    EXPECT_TRUE(Owned());
}

TEST_F(CcFixture, EquipSetsTheCategorysChoiceAndArmourCannotBeWorn) {
    const struct {
        const char* category;
        int item, colour;
        // Points at the field that should change. Shirt and jacket name the same one, and nullptr
        // matches no field, so for armour all seven must stay at -1.
        int* worn;
    } cases[] = {
        {"hat", 1, 2, &CharacterCustomization::hatSelected},
        {"shirt", 0, 1, &CharacterCustomization::shirtSelected},
        {"jacket", 1, 7, &CharacterCustomization::shirtSelected},
        {"trouser", 0, 1, &CharacterCustomization::trouserSelected},
        {"mask", 0, 0, &CharacterCustomization::maskSelected},
        {"eye", 0, 0, &CharacterCustomization::eyeSelected},
        {"bag", 0, 0, &CharacterCustomization::bagSelected},
        {"armor", 1, 1, nullptr},
    };
    Open();
    for (const auto& c : cases) {
        // Puts every choice back to -1, so a value left by the previous row cannot pass or fail
        // this one.
        game::ResetProcessState();
        Pick(c.category, c.item, c.colour);
        cc->Equip();
        const game::PlaySelection& s = game::PlaySelection::Get();
        // Fields are matched with the row by address, not by name. The matching one must hold the
        // colour number alone: hat item 1 in colour 2 stores 2, and the item is not part of it.
        for (const int* field : {&s.hatSelected, &s.shirtSelected, &s.trouserSelected, &s.maskSelected,
                                 &s.eyeSelected, &s.bagSelected, &s.armorSelected})
            EXPECT_EQ(*field, field == c.worn ? c.colour : -1) << c.category;
    }
}

TEST_F(CcFixture, AnItemOrColourIndexPastItsListIsTheFirst) {
    Open();
    Pick("hat", 1, 2);  // item 1 stays behind when the next category opens
    cc->SelectCategory("mask");  // one mask only
    // The kept index 1 is past the single mask, so it falls back to 0, and the key and price below
    // follow the corrected index.
    EXPECT_EQ(cc->tempCount, 0);
    EXPECT_EQ(ShownOf(Body().masksRenderer), 0);
    EXPECT_EQ(ShownOf(Body().hatsRenderer), -1) << "the previewed hat 1 came off";
    EXPECT_EQ(cc->OwnershipKey(), "mask");
    EXPECT_EQ(cc->gadgetPrice->text, "7");
    cc->SelectSubCategory(5);
    EXPECT_EQ(cc->tempCount, 0);
    // So is a colour: never a key or a price of a colour the item lacks.
    Pick("hat", 1, 9);
    // Colour 9 is past the three colours of hat 1. The item stays 1 and only the colour falls
    // back, hence the price 40 and not hat 0's 10.
    EXPECT_EQ(cc->tempSelected, 0);
    EXPECT_EQ(cc->gadgetPrice->text, "40");
    EXPECT_EQ(Body().hatsRenderer[1]->material().name, "Hat1_0");
    // Armour keeps its item 1, so the next category's reset reaches past the
    // one-item lists of masks, bags and trousers: their item 0 is meant.
    Pick("armor", 1, 0);
    // The mask and the trousers are altered by hand, so that the reset done by the next
    // SelectCategory leaves a visible trace on both.
    Body().masksRenderer[0]->gameObject()->SetActive(true);
    Body().trousersRender[0]->setMaterial({"worn"});
    cc->SelectCategory("hat");
    EXPECT_FALSE(Body().masksRenderer[0]->gameObject()->activeSelf());
    EXPECT_EQ(Body().trousersRender[0]->material().name, "Trouser0_0");
    EXPECT_EQ(cc->tempCount, 1) << "hats have an item 1";
    EXPECT_EQ(ShownOf(Body().hatsRenderer), 1);
    // Covers the whole test: none of the out-of-range picks above may log an error.
    EXPECT_EQ(w.log().Count(engine::LogLevel::Error), 0);
}

TEST_F(CcFixture, AnEquippedHatStaysOnWhenAnotherCategoryOpensAndAPreviewedOneComesOff) {
    Open();
    Pick("hat", 1, 1);
    cc->Equip();
    cc->SelectCategory("trouser");
    EXPECT_EQ(ShownOf(Body().hatsRenderer), 1);
    EXPECT_EQ(Body().hatsRenderer[1]->material().name, "Hat1_1");
    // Clears the equipped choice but keeps the world and its objects, so being worn or not is the
    // only difference between the two halves.
    game::ResetProcessState();  // nothing worn any more
    Pick("hat", 1, 1);
    cc->SelectCategory("trouser");
    EXPECT_EQ(ShownOf(Body().hatsRenderer), -1);
}

TEST_F(CcFixture, NextAndPreviousGoRoundTheItemsAndBringTheItemsColours) {
    Open();
    Pick("armor", 0, 0);
    EXPECT_TRUE(cc->subCategoryList.empty()) << "armour is paged, not listed";
    // Stepping back from item 0 of two wraps round to item 1, and the colour buttons and price
    // change with it.
    cc->PrevCategory();
    EXPECT_EQ(cc->tempCount, 1);
    EXPECT_EQ(cc->categoryMaxCount, 2);
    EXPECT_EQ(ShownOf(Body().armorRenderer), 1);
    EXPECT_EQ(cc->coloursList.size(), 2u);
    EXPECT_EQ(cc->gadgetPrice->text, "12");
    // Chooses the colour that only armour 1 has, so that the following step to armour 0 has to
    // bring the colour back to 0.
    cc->AssignMaterialToCategory(1);
    // Stepping forward from the last item wraps to 0, the other end of the range.
    cc->NextCategory();
    EXPECT_EQ(cc->tempCount, 0);
    EXPECT_EQ(ShownOf(Body().armorRenderer), 0);
    EXPECT_EQ(cc->tempSelected, 0) << "armour 0 has one colour; colour 1 would be past it";
    EXPECT_EQ(cc->coloursList.size(), 1u);
    EXPECT_EQ(cc->gadgetPrice->text, "11");
    EXPECT_TRUE(w.log().Contains("Max Count : 2"));
    EXPECT_TRUE(w.log().Contains("Temp Count : 0"));
}

TEST_F(CcFixture, BackFromTheJacketPutsThePlainShirtOnAndBackFromHatsTakesThemOff) {
    Open();
    cc->SelectCategory("jacket");
    cc->AssignMaterialToCategory(3);
    EXPECT_EQ(ShownOf(Body().shirtsRenderer), 1);
    const std::vector<engine::Material> set3{{"Body3"}, {"Sleeves3"}};
    // The whole list is compared, because colour 3 has to bring both pieces of set 3 in their
    // order.
    EXPECT_EQ(Body().shirtsRenderer[1]->materials, set3);
    cc->BackToCategories();
    EXPECT_EQ(ShownOf(Body().shirtsRenderer), 0);
    // The jacket reached from the shirt's own item list goes back the same way.
    Pick("shirt", 1, 0);
    cc->BackToCategories();
    EXPECT_EQ(ShownOf(Body().shirtsRenderer), 0);
    Pick("hat", 1, 0);
    // Even an equipped hat comes off on going back, unlike on opening another category, where it
    // stays.
    cc->Equip();
    cc->BackToCategories();
    EXPECT_EQ(ShownOf(Body().hatsRenderer), -1);
    Pick("trouser", 0, 1);
    cc->BackToCategories();
    EXPECT_EQ(ShownOf(Body().trousersRender), 0) << "trousers stay on";
}

TEST_F(CcFixture, ATextThatIsNoCategoryOnlyRebuildsTheOpenCategorysItems) {
    Open();
    Pick("hat", 1, 2);
    // The near misses show that the match is exact in case and spacing. "shoe" names an ownership
    // key above, yet it cannot be opened as a category.
    for (const char* text : {"", "Hat", "shoe", "pocket", "none", "hat "}) {
        cc->SelectCategory(text);
        EXPECT_EQ(cc->currentItem, CurrentCategory::hat) << text;
        EXPECT_EQ(cc->tempCount, 1) << text;
        EXPECT_EQ(cc->subCategoryList.size(), 2u) << text;
        EXPECT_EQ(ShownOf(Body().hatsRenderer), 1) << text;
    }
    // The size of subCategoryList cannot show buttons left behind in the layout. Without removal,
    // the six rebuilds alone would add twelve children.
    EXPECT_EQ(panel->transform()->Find("Items")->childCount(), 2) << "the old item buttons are gone";
}

}  // namespace
