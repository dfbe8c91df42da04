// The outfit screen through the built menu, tapped as the player taps it: the
// opening preview, the shared key "hat", a buy with exactly enough coins,
// paging round the items, going back from the jacket, and leaving for home.
#include <gtest/gtest.h>

#include <string>

#include "MainMenuFixture.h"
#include "MenuTap.h"
#include "engine/Renderer.h"
#include "game/frontend/CharacterCustomization.h"

namespace {

using engine::PlayerPrefs;
using game::CharacterCustomization;
using testsupport::MainMenuFixture;
using testsupport::Tap;

// Each test opens the outfit panel with a chosen number of coins, then taps child buttons by path
// and reads back what is shown, worn, priced or stored. A tap on a category, item or colour
// changes the preview on the soldier model, while buying writes to PlayerPrefs and equipping sets
// static fields of CharacterCustomization. The checks therefore look in three places: the scene
// objects, the prefs and those statics. Open has to come first, since the other helpers look for
// objects of the built menu.
const std::string kOutfits = "Canvas/OutfitPanel/";
const std::string kOutfitBody = kOutfits + "Soldier/Body0/";

// TapHere takes a path under the panel, while Worn and MaterialOf take one under the soldier's
// body: Worn("Hats/Cap") looks at Canvas/OutfitPanel/Soldier/Body0/Hats/Cap.
class OutfitScreen : public MainMenuFixture {
protected:
    void Open(int coins) {
        Returning();
        // Stored before Start, so the balance is already in the prefs when the menu comes up.
        PlayerPrefs::SetInt("Coins", coins);
        Start();
        Tap("Canvas/MainMenuPanel/OutfitsBtn");
    }
    void TapHere(const std::string& child) { Tap(kOutfits + child); }
    CharacterCustomization& Screen() { return *At<CharacterCustomization>("Canvas/OutfitPanel"); }
    bool Worn(const std::string& piece) { return Shown(kOutfitBody + piece); }
    std::string MaterialOf(const std::string& piece) { return At<engine::Renderer>(kOutfitBody + piece)->material().name; }
    // True only if all three agree: equip shown, buy and price tag both hidden. A false result
    // therefore tells only that at least one of them differs.
    bool Owned() { return Shown(kOutfits + "EquipBtn") && !Shown(kOutfits + "BuyBtn") && !Shown(kOutfits + "PriceTag"); }
};

TEST_F(OutfitScreen, OpensOnTheFirstHatInItsFirstColourWithItsPriceAndTexts) {
    Open(0);
    EXPECT_TRUE(Shown("Canvas/OutfitPanel"));
    EXPECT_FALSE(Shown("Canvas/MainMenuPanel"));
    EXPECT_TRUE(Worn("Hats/Cap"));
    EXPECT_FALSE(Worn("Hats/Beret"));
    EXPECT_EQ(MaterialOf("Hats/Cap"), "CapOlive");
    EXPECT_EQ(TextAt(kOutfits + "GadgetName"), "Olive Cap");
    EXPECT_EQ(TextAt(kOutfits + "GadgetLevel"), "Level 1");
    EXPECT_EQ(TextAt(kOutfits + "PriceTag/GadgetPrice"), "300");
    EXPECT_EQ(TextAt(kOutfits + "SubCategoryLayout/2/Text"), "Helmet");
    // The colour buttons carry the material's name, here that of the second colour, whereas
    // GadgetName above shows a display text: material "CapOlive" reads "Olive Cap".
    EXPECT_EQ(TextAt(kOutfits + "ColourLayout/1/Text"), "CapDesert");
    // The buy button is offered even with 0 coins; the balance does not hide it.
    EXPECT_TRUE(Shown(kOutfits + "BuyBtn"));
    EXPECT_FALSE(Shown(kOutfits + "EquipBtn"));
    EXPECT_EQ(Errors(), 0) << ErrorLines();
}

TEST_F(OutfitScreen, TheFirstCapBoughtWithExactlyItsPriceAlsoOwnsTheSecondShirtColour) {
    Open(300);
    TapHere("BuyBtn");
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 0);
    // The purchase is stored as 1 under the colour's key. Shirt colour 1 uses the same key, which
    // is why it counts as owned below without a second payment.
    EXPECT_EQ(PlayerPrefs::GetInt("hat", 0), 1);
    EXPECT_TRUE(Owned());
    // The label sits on the main menu panel, which is hidden at this point, yet it has to follow
    // the new balance: 300 - 300 = 0.
    EXPECT_EQ(TextAt("Canvas/MainMenuPanel/CoinsText"), "0");
    TapHere("Categories/Shirt");
    EXPECT_FALSE(Owned()) << "shirt colour 0: key \"shirt\"";
    TapHere("ColourLayout/1");
    EXPECT_EQ(MaterialOf("Shirts/Shirt"), "ShirtDesert");
    EXPECT_TRUE(Owned()) << "shirt colour 1: key \"hat\"";
    TapHere("EquipBtn");
    EXPECT_EQ(CharacterCustomization::shirtSelected, 1);
}

TEST_F(OutfitScreen, PagingGoesRoundTheHats) {
    Open(0);
    // The screen opens on item 0, so one step back wraps to the last hat, the beanie, and the step
    // forward after it wraps to the cap again.
    TapHere("PrevBtn");
    EXPECT_TRUE(Worn("Hats/Beanie"));
    EXPECT_FALSE(Worn("Hats/Cap"));
    EXPECT_EQ(TextAt(kOutfits + "PriceTag/GadgetPrice"), "350");
    EXPECT_EQ(TextAt(kOutfits + "GadgetName"), "Black Beanie");
    TapHere("NextBtn");
    EXPECT_TRUE(Worn("Hats/Cap"));
    EXPECT_FALSE(Worn("Hats/Beanie"));
    EXPECT_EQ(TextAt(kOutfits + "ColourLayout/3/Text"), "CapUrban");
}

TEST_F(OutfitScreen, BackFromTheJacketPutsTheShirtOnAndGoesHome) {
    Open(0);
    TapHere("Categories/Jacket");
    EXPECT_TRUE(Worn("Shirts/Jacket"));
    EXPECT_FALSE(Worn("Shirts/Shirt"));
    EXPECT_EQ(TextAt(kOutfits + "PriceTag/GadgetPrice"), "") << "the jacket shows no price";
    TapHere("ColourLayout/2");
    // One jacket colour is a set of three materials on a single renderer, so the count is checked
    // as well as the name.
    EXPECT_EQ(At<engine::Renderer>(kOutfitBody + "Shirts/Jacket")->materials.size(), 3u);
    EXPECT_EQ(MaterialOf("Shirts/Jacket"), "JacketBodySnow");
    TapHere("BackBtn");
    EXPECT_TRUE(Worn("Shirts/Shirt"));
    EXPECT_FALSE(Worn("Shirts/Jacket"));
    EXPECT_FALSE(Shown("Canvas/OutfitPanel"));
    EXPECT_TRUE(Shown("Canvas/MainMenuPanel"));
    // Play walks on from home to the guns, which closes nothing it should not.
    Tap("Canvas/MainMenuPanel/OutfitsBtn");
    Tap("Canvas/BtnStart");
    EXPECT_TRUE(Shown("Canvas/GunPanel"));
    EXPECT_FALSE(Shown("Canvas/OutfitPanel"));
}

TEST_F(OutfitScreen, AnEquippedHatStaysOnTheModelAndAPreviewedOneComesOff) {
    Open(0);
    // Written after the screen has opened, so the taps below must look ownership up afresh. It
    // makes the beret's colour owned without coins, which the equip needs.
    PlayerPrefs::SetInt("mask", 1);  // hat 1 (the beret), colour 1: 1 + 1 + 1
    TapHere("SubCategoryLayout/1");
    TapHere("ColourLayout/1");
    ASSERT_TRUE(Owned());
    TapHere("EquipBtn");
    TapHere("Categories/Bag");
    EXPECT_TRUE(Worn("Hats/Beret"));
    EXPECT_EQ(MaterialOf("Hats/Beret"), "BeretBlack");
    EXPECT_TRUE(Worn("Bags/Sling")) << "hat item 1 carried over to the bags";

    // Takes back the equip made above. With no hat equipped, the helmet that is tried on next has
    // to come off when the category changes.
    CharacterCustomization::hatSelected = -1;
    TapHere("Categories/Hat");
    TapHere("SubCategoryLayout/2");
    TapHere("Categories/Mask");  // the helmet was only tried on
    EXPECT_FALSE(Worn("Hats/Helmet"));
    EXPECT_TRUE(Worn("Masks/GasMask"));
    EXPECT_EQ(Errors(), 0) << ErrorLines();
}

}  // namespace
