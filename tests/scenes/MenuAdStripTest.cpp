// The menu's own ad placements: the panels that show an ad as they open
// (menu/scene.json's "adTriggers") and the strip of the maker's game icons.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "MainMenuFixture.h"
#include "MenuTap.h"
#include "game/services/IconTriggerCollider.h"
#include "native/FileDataSource.h"
#include "packages/ads/AdService.h"

namespace {

using ads::AdKind;
using ads::AdService;
using testsupport::Tap;

// Runs the built main menu and checks its advertising from two sides: what the ad service lists as
// shown while panels open and close, and where the game icons stand as time passes. The fixture's
// helpers only read state, through the service's list and through scene paths, so each test moves
// the menu itself with taps and simulated seconds. The last group swaps in a data source that
// alters menu/scene.json before the start and expects the build to end with one logged error and
// no Canvas.
class MenuAdStrip : public testsupport::MainMenuFixture {
protected:
    static int ShownOf(AdKind kind, int placement) {
        int n = 0;
        // Each matching record adds 1, so an ad shown twice counts as 2 and cannot pass for a
        // single one.
        for (const auto& r : AdService::Get().shown()) n += r.kind == kind && r.placement == placement;
        return n;
    }
    static float IconX(int i) {
        return Obj("Canvas/MainMenuPanel/MoreGames/Game" + std::to_string(i))->transform()->position().x;
    }
    static float SlotX(int i) {
        return Obj("Canvas/MainMenuPanel/MoreGames/Slot" + std::to_string(i))->transform()->position().x;
    }
    static int IconSlot(int i) {
        return At<game::IconTriggerCollider>("Canvas/MainMenuPanel/MoreGames/Game" + std::to_string(i))->PositionNumber;
    }
};

TEST_F(MenuAdStrip, TheGunScreenShowsTheBannerEachTimeItOpens) {
    Returning();
    Start();
    ASSERT_TRUE(StepUntil([] { return ShownOf(AdKind::Banner, 0) == 1; }, 4)) << "the menu's own banner";
    // One banner is already on record here, so the first opening must bring the count to 2 and the
    // second to 3. A trigger that worked on the first opening alone would fail in the second
    // round.
    for (int opened = 1; opened <= 2; ++opened) {
        Tap("Canvas/NavBar/GunsBtn");
        Seconds(2.1);
        EXPECT_EQ(ShownOf(AdKind::Banner, 0), 1 + opened) << "opening " << opened;
        Tap("Canvas/NavBar/HomeBtn");
    }
    EXPECT_EQ(Errors(), 0) << ErrorLines();
}

TEST_F(MenuAdStrip, TheSettingsPanelShowsTheMenusInterstitialEachTimeItOpens) {
    Returning();
    Start();
    // Waits for the interstitial to be loaded, so that a missing ad below points at the panel's
    // trigger and not at the loading.
    ASSERT_TRUE(StepUntil([] { return AdService::Get().IsInterstitialReady(0); }, 4));
    for (int opened = 1; opened <= 2; ++opened) {
        Tap("Canvas/MainMenuPanel/SettingsBtn");
        EXPECT_EQ(ShownOf(AdKind::Interstitial, 0), opened);
        Tap("Canvas/SettingsPanel/ExitBtn");
        // The interstitial closes after 5 s and the next is loaded 2 s later.
        ASSERT_TRUE(StepUntil([] { return AdService::Get().IsInterstitialReady(0); }, 8));
    }
}

TEST_F(MenuAdStrip, TheGameIconsGlideAlongTheStripAndTheOneAtTheEndJumpsBackToTheStart) {
    Returning();
    Start();
    // Three icons share four slots. They start on slots 0 to 2, which leaves slot 3 free for the
    // last one to glide into.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(IconX(i), SlotX(i));
        EXPECT_EQ(IconSlot(i), i);
    }
    Seconds(2);  // the first step is done: the last icon stands at the end
    EXPECT_FLOAT_EQ(IconX(2), SlotX(3));
    Seconds(1);
    // With icon 2 back on slot 0 and the other two one slot further, slots 0 to 2 are filled again
    // and slot 3 is free for the next step.
    EXPECT_FLOAT_EQ(IconX(2), SlotX(0)) << "jumped back";
    EXPECT_EQ(IconSlot(2), 0);
    EXPECT_FLOAT_EQ(IconX(0), SlotX(1));
    EXPECT_FLOAT_EQ(IconX(1), SlotX(2));
    Seconds(2);  // the second step: the next icon reaches the end
    EXPECT_FLOAT_EQ(IconX(1), SlotX(3));
    EXPECT_FLOAT_EQ(IconX(2), SlotX(1));
    EXPECT_EQ(Errors(), 0) << ErrorLines();
}

// The shipped menu/scene.json with one field spoiled.
class AdStripSceneFile : public engine::DataSource {
public:
    // The edit works on the parsed tree and the result is kept as text, so the menu's loader has
    // to parse it like the real file.
    explicit AdStripSceneFile(const std::function<void(nlohmann::json&)>& spoil) {
        nlohmann::json j = nlohmann::json::parse(*disk_.Read("menu/scene.json"));
        spoil(j);
        scene_ = j.dump();
    }
    std::optional<std::string> Read(const std::string& path) const override {
        // Other paths still come from disk, so the rest of the menu's data stays as shipped.
        return path == "menu/scene.json" ? std::optional<std::string>(scene_) : disk_.Read(path);
    }
    std::string Describe(const std::string& path) const override { return disk_.Describe(path); }

private:
    native::FileDataSource disk_{FPS_TEST_DATA_DIR};
    std::string scene_;
};

// One bad edit and a piece of the error it must cause. The label ends up in the test's name, so it
// must be unique and made of letters and digits.
struct AdStripRefusal {
    const char* label;
    std::function<void(nlohmann::json&)> spoil;
    const char* message;
};

class MenuAdDataRefused : public MenuAdStrip, public testing::WithParamInterface<AdStripRefusal> {};

TEST_P(MenuAdDataRefused, StopsTheMenuBuildNamingTheField) {
    // The source has to be replaced before Start, which builds the menu from it.
    w.SetData(std::make_unique<AdStripSceneFile>(GetParam().spoil));
    Start();
    ASSERT_EQ(Errors(), 1) << ErrorLines();
    EXPECT_NE(ErrorLines().find(GetParam().message), std::string::npos) << ErrorLines();
    EXPECT_EQ(engine::GameObject::Find("Canvas"), nullptr);
}

// The edits lean on the shipped data: adTriggers[0] already names GunPanel, so giving entry 1 the
// same panel makes the duplicate, and erase(3) drops the fourth slot.
INSTANTIATE_TEST_SUITE_P(
    Fields, MenuAdDataRefused,
    testing::Values(
        AdStripRefusal{"unknownPanel", [](auto& j) { j["adTriggers"][0]["panel"] = "Canvas"; },
                       "menu/scene.json: adTriggers[0].panel: expected one of the menu's panels"},
        AdStripRefusal{"twiceOnOnePanel", [](auto& j) { j["adTriggers"][1]["panel"] = "GunPanel"; },
                       "menu/scene.json: adTriggers[1].panel: the panel already has an ad trigger"},
        AdStripRefusal{"noSuchInterstitial", [](auto& j) { j["adTriggers"][1]["adSequence"] = 1; },
                       "menu/scene.json: adTriggers[1].adSequence: expected an interstitial placement"},
        AdStripRefusal{"threeSlots", [](auto& j) { j["adIconStrip"]["slots"].erase(3); },
                       "menu/scene.json: adIconStrip.slots: expected exactly 4 slots"},
        AdStripRefusal{"endWithinReach", [](auto& j) { j["adIconStrip"]["finishWidth"] = 200; },
                       "menu/scene.json: adIconStrip.slots: the last two slots must be"},
        AdStripRefusal{"noIconSize", [](auto& j) { j["adIconStrip"]["iconSize"] = 0; },
                       "menu/scene.json: adIconStrip.iconSize: expected a size above 0"}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
