// The gun screen through the built menu: ownership, paging, buying, the
// not-enough notice, and which gun leaves the screen equipped.
#include <gtest/gtest.h>

#include <string>

#include "MainMenuFixture.h"
#include "MenuTap.h"
#include "game/frontend/GunSelection.h"
#include "game/frontend/MenuData.h"
#include "packages/dailyreward/DailyRewards.h"
#include "packages/player/WeaponSlots.h"

namespace {

using engine::PlayerPrefs;
using game::GunSelection;
using testsupport::MainMenuFixture;
using testsupport::Tap;

// Plays the gun screen through taps and checks that three things agree: the model on the stand,
// the texts and buttons around it, and the coins and guns in PlayerPrefs. The static
// GunSelection::currentGun follows the browsing while the screen is open and goes back to the
// equipped gun on closing, so several tests read it on both sides of Close. Tests that need
// certain coins or guns write them to the record before Start. The last test builds no menu and
// compares the shop's table with the weapon slots and the daily prizes.
constexpr const char* kPanel = "Canvas/GunPanel/";

class MenuGuns : public MainMenuFixture {
protected:
    void OpenGuns() {
        Tap("Canvas/BtnStart");
        w.Step();  // the screen's first opening runs with the next frame
    }
    void Close() { Tap("Canvas/NavBar/HomeBtn"); }
    GunSelection& Screen() { return *At<GunSelection>(std::string(kPanel) + "Stand"); }
    // Returns the index of the active gun model, or -1 when none is active. A second active model
    // fails the test, and the higher index is returned. This name hides the fixture's own Shown,
    // which is why Visible calls that one through the base class.
    int Shown() {
        int shown = -1;
        for (size_t i = 0; i < Screen().gunsModels.size(); ++i)
            if (Screen().gunsModels[i]->activeSelf()) {
                EXPECT_EQ(shown, -1) << "two gun models on display";
                shown = int(i);
            }
        return shown;
    }
    std::string Caption() { return TextAt(std::string(kPanel) + "SelectBtn/Text"); }
    bool Visible(const char* child) { return MainMenuFixture::Shown(std::string(kPanel) + child); }
};

TEST_F(MenuGuns, AFreshInstallOwnsTheFirstTwoGunsAndShowsGunZeroEquipped) {
    Start();
    OpenGuns();
    EXPECT_EQ(GunSelection::currentGun, 0);
    EXPECT_EQ(Shown(), 0);
    EXPECT_EQ(Caption(), "Equiped");
    EXPECT_EQ(TextAt(std::string(kPanel) + "GunPrice"), "Unlocked");
    EXPECT_TRUE(Visible("SelectBtn"));
    EXPECT_FALSE(Visible("BuyBtn"));
    Tap(std::string(kPanel) + "NextBtn");
    EXPECT_EQ(TextAt(std::string(kPanel) + "GunPrice"), "Unlocked") << "gun 1 is a starter gun";
    EXPECT_EQ(Caption(), "Equip");
    // Gun 2 is the first one not owned, so its price replaces the word and the buy button takes
    // the place of the select button.
    Tap(std::string(kPanel) + "NextBtn");
    EXPECT_EQ(TextAt(std::string(kPanel) + "GunPrice"), "2000");
    EXPECT_FALSE(Visible("SelectBtn"));
    EXPECT_TRUE(Visible("BuyBtn"));
    // The bars animate to the gun's values within their second.
    Seconds(1.1);
    // Two taps on NextBtn from gun 0 lead to gun 2, hence index 2 in the three tables.
    EXPECT_FLOAT_EQ(At<engine::Image>(std::string(kPanel) + "DamageBar")->fillAmount(), Screen().gunDamage[2]);
    EXPECT_FLOAT_EQ(At<engine::Image>(std::string(kPanel) + "GripBar")->fillAmount(), Screen().gunFireRate[2]);
    EXPECT_FLOAT_EQ(At<engine::Image>(std::string(kPanel) + "AccuracyBar")->fillAmount(), Screen().gunAccuracy[2]);
}

TEST_F(MenuGuns, PagingWrapsAtBothEnds) {
    Returning();
    Start();
    OpenGuns();
    const int last = int(Screen().gunsModels.size()) - 1;
    // One step back from gun 0 must land on the last index, and one step forward from there on 0
    // again.
    Tap(std::string(kPanel) + "PrevBtn");
    EXPECT_EQ(GunSelection::currentGun, last);
    EXPECT_EQ(Shown(), last);
    Tap(std::string(kPanel) + "NextBtn");
    EXPECT_EQ(GunSelection::currentGun, 0);
    EXPECT_EQ(Shown(), 0);
    EXPECT_EQ(Caption(), "Equiped");
}

TEST_F(MenuGuns, AGunBoughtWithExactlyItsPriceLeavesNoCoinsAndIsNotEquipped) {
    Returning();
    PlayerPrefs::SetInt("Coins", 2000);  // gun 2's price
    Start();
    OpenGuns();
    // Tapping a gun's own entry puts it on display without paging; this alone neither buys nor
    // equips it.
    Tap(std::string(kPanel) + "Guns/2");
    Tap(std::string(kPanel) + "BuyBtn");
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("Gun2"), 1);
    EXPECT_EQ(TextAt(std::string(kPanel) + "GunPrice"), "Unlocked");
    // The price comes off both coin displays, the one on this screen and the one on the home
    // panel.
    EXPECT_EQ(TextAt(std::string(kPanel) + "CoinsText"), "0");
    EXPECT_EQ(TextAt("Canvas/MainMenuPanel/CoinsText"), "0");
    EXPECT_TRUE(Visible("SelectBtn"));
    EXPECT_FALSE(Visible("BuyBtn"));
    EXPECT_FALSE(Visible("NotEnoughCoins"));
    Close();
    EXPECT_EQ(GunSelection::currentGun, 0) << "bought, not equipped";
}

TEST_F(MenuGuns, TheNotEnoughNoticeStaysUntilOneAndAHalfSecondsAfterTheLastTry) {
    Returning();
    // One coin short of gun 2's price of 2000.
    PlayerPrefs::SetInt("Coins", 1999);
    Start();
    OpenGuns();
    Tap(std::string(kPanel) + "Guns/2");
    // The presses fall at 0, 0.5 and 1.0 s and the loop ends at 1.5 s. If a new press did not
    // restart the wait, the notice would already be due to go.
    for (int press = 0; press < 3; ++press) {
        Tap(std::string(kPanel) + "BuyBtn");
        Seconds(0.5);
    }
    // 1.5 s after the first press; the third was 0.5 s ago.
    EXPECT_TRUE(Visible("NotEnoughCoins"));
    // The last press at 1.0 s makes the notice due to go at 2.5 s: it is still up at 2.4 s and
    // gone at 2.55 s.
    Seconds(0.9);
    EXPECT_TRUE(Visible("NotEnoughCoins"));
    Seconds(0.15);
    EXPECT_FALSE(Visible("NotEnoughCoins"));
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 1999);
    EXPECT_EQ(PlayerPrefs::GetInt("Gun2"), 0);
}

TEST_F(MenuGuns, OnlyAnEquippedGunLeavesTheScreen) {
    Returning();
    PlayerPrefs::SetInt("Gun1", 1);  // granted by the first start
    Start();
    OpenGuns();
    // Browsed to a locked gun, then closed: the equipped gun is carried on.
    Tap(std::string(kPanel) + "Guns/5");
    EXPECT_EQ(GunSelection::currentGun, 5);
    Close();
    EXPECT_EQ(GunSelection::currentGun, 0);
    // The screen opens on the equipped gun 0 again, so one step forward reaches gun 1, which is
    // owned and can be equipped.
    Tap("Canvas/NavBar/GunsBtn");
    Tap(std::string(kPanel) + "NextBtn");
    Tap(std::string(kPanel) + "SelectBtn");
    EXPECT_EQ(Caption(), "Equiped");
    Close();
    EXPECT_EQ(GunSelection::currentGun, 1);
    Tap("Canvas/NavBar/GunsBtn");
    EXPECT_EQ(Shown(), 1) << "the screen opens on the equipped gun";
}

TEST_F(MenuGuns, ADisplayedGunFliesInToTheStand) {
    Returning();
    Start();
    OpenGuns();
    Tap(std::string(kPanel) + "Guns/3");
    // The model is followed through a pointer while the stand's position is a copy, so each check
    // measures the distance of that moment to the same target.
    engine::Transform* model = Screen().gunsModels[3]->transform();
    const engine::Vector3 stand = Screen().AnimationEndPoint->transform()->position();
    w.Step();
    EXPECT_GT((model->position() - stand).magnitude(), 0.01f) << "still on its way";
    Seconds(0.8);  // the longest flight is 0.75 s
    EXPECT_LT((model->position() - stand).magnitude(), 1e-4f);
}

TEST_F(MenuGuns, TheStoreHookOpensTheScreenOnTheSavedGunOnce) {
    Returning();
    // A saved number outside the gun table falls back to gun 0: 99 lies past its end and -1 before
    // its start.
    const struct {
        int asked, shown;
    } cases[] = {{3, 3}, {99, 0}, {-1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        // The static outlives a Start, so each round has to set it back by hand.
        GunSelection::currentGun = 0;  // as a fresh program starts
        PlayerPrefs::SetInt("GoToStore", 1);
        PlayerPrefs::SetInt("GunNumber", c.asked);
        Start();
        OpenGuns();
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(GunSelection::currentGun, c.shown);
        EXPECT_EQ(PlayerPrefs::GetInt("GoToStore"), 0) << "the hook is used once";
        Close();
    }
}

TEST(MenuGunTable, EveryGunIsItsSlotsWeaponAndThePrizeNamesMatch) {
    engine::World w;
    w.SetData(std::make_unique<native::FileDataSource>(FPS_TEST_DATA_DIR));
    const game::MenuData d = game::MenuData::Load();
    // A gun's index in the shop goes through SlotOfGun first and is not used directly as an index
    // into kWeaponSlots.
    for (size_t i = 0; i < d.shop.guns.size(); ++i)
        EXPECT_EQ(d.shop.guns[i].name, player::kWeaponSlots[size_t(player::SlotOfGun(int(i)))].name) << "gun " << i;
    // A prize announcing a gun hands over the gun the shop shows under that name.
    for (int day = 1; day <= 7; ++day) {
        const auto& prize = dailyreward::PrizeForDay(day);
        if (prize.kind != dailyreward::PrizeKind::Gun) continue;
        // Guards the indexing below. The cast turns a negative amount into a huge number, so this
        // one comparison covers both ends.
        ASSERT_LT(size_t(prize.amount), d.shop.guns.size());
        // A prize that hands over the gun titled Shotgun must read "Shotgun Unlocked".
        EXPECT_EQ(std::string(prize.message), d.shop.guns[size_t(prize.amount)].title + " Unlocked") << "day " << day;
    }
    EXPECT_EQ(d.shop.guns[1].title, "Assault Rifle");
    EXPECT_EQ(d.shop.guns[7].title, "Shotgun");
}

}  // namespace
