// Every screen of the menu, laid out for an upright phone and one on its
// side: widgets on screen with a size, the buttons a player can press apart,
// texts inside their parents.
#include <gtest/gtest.h>

#include "LayoutCheck.h"
#include "MainMenuFixture.h"
#include "MenuTap.h"

namespace {

using layouttest::CheckScreens;
using testsupport::MainMenuFixture;
using testsupport::Tap;

class LayoutMenu : public MainMenuFixture {};

TEST_F(LayoutMenu, HomeTab) {
    Returning();
    Start();
    CheckScreens(w, "home with the daily reward");
    EXPECT_EQ(Errors(), 0) << ErrorLines();
}

}  // namespace
