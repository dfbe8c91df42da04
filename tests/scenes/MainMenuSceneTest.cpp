// The menu scene as built: its wiring, the one roster across loads, a clean
// log, and data refused before anything is built.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>

#include <nlohmann/json.hpp>

#include "MainMenuFixture.h"
#include "game/frontend/SquadSelection.h"
#include "game/mission/SoundManager.h"
#include "game/tdm/TDMPlayersHandlerScript.h"

namespace {

using engine::PlayerPrefs;
using testing::HasSubstr;
using testsupport::MainMenuFixture;

// Builds the menu scene in a fresh world, steps it frame by frame and reads the result back
// through object paths. The tests on shipped data use Start, which loads the scene and runs one
// frame, then advance time to see delayed work such as the lobby hand-over; the sound player's
// test calls Load and steps by hand. The refused-data cases swap the world's data source before
// the first load, so the build itself meets one spoiled file. There a failed build shows up as a
// logged error and an empty scene, not as an exception in the test.
class MainMenuScene : public MainMenuFixture {};

TEST_F(MainMenuScene, ANormalStartLogsNoError) {
    Start();
    Seconds(5);
    EXPECT_EQ(Errors(), 0) << ErrorLines();
    Returning();
    Start();
    Seconds(5);
    EXPECT_EQ(Errors(), 0) << ErrorLines();
}

// The first 1.5 s carry the test past the one-second delay after which the menu hands its lobby
// rows to the roster. The second Start destroys those rows while the roster object lives on, so
// its references read null until the delay has run again. The size of 4 shows that the new rows
// replaced the old ones and were not added to them.
TEST_F(MainMenuScene, ASecondLoadKeepsTheOneRosterAndHandsItTheNewLobby) {
    Start();
    auto* roster = engine::FindObjectOfType<game::TDMPlayersHandlerScript>();
    ASSERT_NE(roster, nullptr);
    Seconds(1.5);
    // Kept only to compare addresses later; the object is gone after the second load, so this
    // pointer must not be dereferenced.
    const engine::GameObject* firstRow = roster->teamAPlayerDataHolder.at(0).get();

    Start();
    EXPECT_EQ(engine::FindObjectsOfType<game::TDMPlayersHandlerScript>().size(), 1u);
    EXPECT_EQ(engine::FindObjectOfType<game::TDMPlayersHandlerScript>(), roster);
    EXPECT_EQ(roster->teamAPlayerDataHolder.at(0).get(), nullptr) << "the old row went with its scene";
    Seconds(1.5);
    EXPECT_EQ(roster->teamAPlayerDataHolder.size(), 4u);
    EXPECT_NE(roster->teamAPlayerDataHolder[0].get(), firstRow);
    EXPECT_EQ(roster->teamAPlayerDataHolder[0].get(), Obj("Canvas/TDMLobby/TeamA/PlayerRow0"));
    EXPECT_EQ(Errors(), 0) << ErrorLines();
}

// Coins is changed after the first frame, when both texts have already been filled. They can show
// 700 only if claiming the prize reads the saved value again.
TEST_F(MainMenuScene, ADailyPrizeRefreshesTheCoinTexts) {
    Returning();
    Start();
    PlayerPrefs::SetInt("Coins", 700);  // so the refresh shows
    At<engine::Button>("Canvas/DailyRewardPanel/ClaimBtn")->Press();
    EXPECT_EQ(PlayerPrefs::GetInt("Gun1"), 1);
    EXPECT_EQ(TextAt("Canvas/DailyRewardPanel/MessageText"), "Assault Rifle Unlocked");
    EXPECT_EQ(TextAt("Canvas/MainMenuPanel/CoinsText"), "700");
    EXPECT_EQ(TextAt("Canvas/ProfileViewPanel/CoinsText"), "700");
}

TEST_F(MainMenuScene, TheBackdropComesUpWithTheDrawnSquadAndParachutes) {
    Returning();
    Start();
    ASSERT_TRUE(Shown("MenuEnvironment")) << "switched on by EnableMainMenu";
    auto* squads = At<game::SquadSelection>("MenuEnvironment/SquadDisplay");
    ASSERT_EQ(squads->Squads.size(), 3u);
    EXPECT_TRUE(squads->Squads[size_t(game::SquadSelection::SquadNumber)]->activeSelf());
    for (auto& c : squads->Companions) EXPECT_TRUE(c->activeSelf()) << "the deathmatch is the mode at start";

    // The first drop is timed: none exists right after the first frame, and one must exist 2 s
    // later. Its height and depth must equal the spawner's; x is left unchecked.
    EXPECT_EQ(engine::GameObject::Find("Parachute"), nullptr);
    Seconds(2);
    engine::GameObject* drop = engine::GameObject::Find("Parachute");
    ASSERT_NE(drop, nullptr);
    const engine::Vector3 at = Obj("MenuEnvironment/MainMenuSpawner")->transform()->position();
    EXPECT_FLOAT_EQ(drop->transform()->position().y, at.y);
    EXPECT_FLOAT_EQ(drop->transform()->position().z, at.z);
}

TEST_F(MainMenuScene, ThePromotionPanelBringsItsItemsThenItsStarsIn) {
    Returning();
    Start();
    const std::string panel = "Canvas/MainMenuPanel/PromotionPanel/";
    // Item2 and Star0 start hidden, so finding them shown after 3 s proves that the sequence ran.
    // Item2 must also have arrived at Slot2, to within 0.001 in x.
    EXPECT_FALSE(Shown(panel + "Item2"));
    EXPECT_FALSE(Shown(panel + "Star0"));
    Seconds(3);
    for (const char* item : {"Item0", "Item1", "Item2", "Star0", "Star1", "Star2"}) EXPECT_TRUE(Shown(panel + item));
    const engine::Vector3 slot = Obj(panel + "Slot2")->transform()->position();
    EXPECT_NEAR(Obj(panel + "Item2")->transform()->position().x, slot.x, 1e-3);
}

// ---------------------------------------------------------------- refused data

// The shipped data/ folder, with single files spoiled or taken away.
class SpoiledData : public engine::DataSource {
public:
    // Three states per path: a string replaces the file's text, nullopt makes the file read as
    // missing, and a path without an entry falls through to the disk.
    std::map<std::string, std::optional<std::string>> overrides;
    std::optional<std::string> Read(const std::string& path) const override {
        if (auto it = overrides.find(path); it != overrides.end()) return it->second;
        return disk_.Read(path);
    }
    // Goes to the disk source for overridden paths too; only Read looks at the overrides.
    std::string Describe(const std::string& path) const override { return disk_.Describe(path); }

private:
    native::FileDataSource disk_{FPS_TEST_DATA_DIR};
};

struct RefusedCase {
    // Becomes the suffix of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* label;
    const char* file;
    std::function<void(nlohmann::json&)> spoil;  // none: the file is missing
    const char* message;
};

// GoogleTest finds this by argument-dependent lookup and prints the label in place of the raw
// bytes of the struct.
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.label; }

class MainMenuRefusedData : public MainMenuFixture, public testing::WithParamInterface<RefusedCase> {};

TEST_P(MainMenuRefusedData, StopsTheBuildNamingTheFileAndTheField) {
    const RefusedCase& c = GetParam();
    auto data = std::make_unique<SpoiledData>();
    if (c.spoil) {
        // Starts from the shipped file, so the one edit is the only difference from data that
        // loads. The file must exist, because the optional is dereferenced unchecked.
        nlohmann::json j = nlohmann::json::parse(*native::FileDataSource(FPS_TEST_DATA_DIR).Read(c.file));
        c.spoil(j);
        data->overrides[c.file] = j.dump();
    } else {
        data->overrides[c.file] = std::nullopt;
    }
    // Must come before Start: the fixture's constructor installed the unspoiled source, and
    // nothing has been built from it yet.
    w.SetData(std::move(data));
    Start();
    // Exactly one error: the build stops at the first bad field and the frame that follows adds no
    // errors of its own.
    ASSERT_EQ(Errors(), 1) << ErrorLines();
    EXPECT_THAT(ErrorLines(), HasSubstr("building scene \"MainMenu\" failed: "));
    EXPECT_THAT(ErrorLines(), HasSubstr(c.message));
    // Refused before the first object: no half-built menu.
    EXPECT_EQ(engine::GameObject::Find("Canvas"), nullptr);
    EXPECT_EQ(engine::GameObject::Find("SoundManager"), nullptr);
    EXPECT_EQ(engine::FindObjectOfType<game::TDMPlayersHandlerScript>(), nullptr);
}

// The edits sit just past a limit where there is one. HealingSFX ships with 2 clips, so erasing
// index 1 leaves 1, below the minimum of 2; erasing faction 2 leaves 2 of the required 3; a slider
// ending at 1.5 cannot hold the first-run value 2. The nullptr case leaves spoil empty, which the
// test turns into a missing file.
INSTANTIATE_TEST_SUITE_P(
    Files, MainMenuRefusedData,
    testing::Values(
        RefusedCase{"healVoicesShort", "sounds.json", [](auto& j) { j["lists"]["HealingSFX"].erase(1); },
                    "sounds.json: lists.HealingSFX: expected at least 2 clips"},
        RefusedCase{"clipLengthNotANumber", "sounds.json",
                    [](auto& j) { j["clips"]["MainMenuSound"]["length"] = "long"; },
                    "sounds.json: clips.MainMenuSound.length: expected a number"},
        RefusedCase{"clipWithoutLength", "sounds.json", [](auto& j) { j["lists"]["DeathSFX"][0]["length"] = 0; },
                    "sounds.json: lists.DeathSFX[0].length: expected a length in seconds above 0"},
        RefusedCase{"sourceMissing", "sounds.json", [](auto& j) { j["sources"].erase("GameMusic"); },
                    "sounds.json: sources.GameMusic: the field is missing"},
        RefusedCase{"twoFactions", "menu/scene.json", [](auto& j) { j["squads"]["factions"].erase(2); },
                    "menu/scene.json: squads.factions: expected exactly 3 factions"},
        RefusedCase{"dropHeightMissing", "menu/scene.json", [](auto& j) { j["parachute"].erase("y"); },
                    "menu/scene.json: parachute.y: the field is missing"},
        RefusedCase{"sliderWithoutTwo", "menu/scene.json", [](auto& j) { j["sensitivitySlider"]["max"] = 1.5; },
                    "menu/scene.json: sensitivitySlider: the range must hold the first-run sensitivity 2"},
        RefusedCase{"sceneFileMissing", "menu/scene.json", nullptr, "menu/scene.json: the file is missing"},
        RefusedCase{"botWithoutName", "menu/bots.json", [](auto& j) { j["BOTS"][0].erase("name"); },
                    "menu/bots.json: BOTS[0].name: the field is missing"},
        RefusedCase{"badPackageId", "services.json", [](auto& j) { j["packageIdentifier"] = "fps"; },
                    "services.json: packageIdentifier"}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace

namespace {

TEST_F(MainMenuScene, TheSoundPlayerHasEverySourceAndTheClipsOfTheFile) {
    Load();
    auto* sm = At<game::SoundManager>("SoundManager");
    ASSERT_NE(sm, nullptr);
    for (const char* source :
         {"ShoutSource", "battleField", "BtnClickSource", "DeathSource", "GameMusic", "TDMStatusSource", "HealSourc"})
        EXPECT_NE(At<engine::AudioSource>(std::string("SoundManager/") + source), nullptr) << source;
    // Compares addresses: the manager's field must refer to the very component on the child
    // object, not to another source with equal settings.
    EXPECT_EQ(sm->GameMusic.get(), At<engine::AudioSource>("SoundManager/GameMusic"));
    EXPECT_TRUE(sm->GameMusic->loop) << "the music loops, the cues do not";
    EXPECT_FALSE(sm->ShoutSource->loop);
    EXPECT_EQ(sm->HealingSFX.size(), 2u);
    EXPECT_EQ(sm->MainMenuSound.name, "menu_theme");
    EXPECT_FLOAT_EQ(sm->MainMenuSound.length, 96.0f);
    // Written after Load but before the first frame, so the Start methods that run in the next
    // step already find a returning player's record with sound on.
    Returning();
    w.Step();
    sm->Btnclick(0);
    // Stops here when nothing was played, since calling back() on an empty history would be
    // undefined.
    ASSERT_FALSE(sm->BtnClickSource->history().empty());
    EXPECT_EQ(sm->BtnClickSource->history().back().clip, "button_click_0");
}

}  // namespace
