// fps sim's missions start through the menu's own buttons: the walks of a
// campaign and a deathmatch through the binary, the gun tab with and without
// a purchase, a map bought at exactly its price, and a walk that cannot go on.
#include <gtest/gtest.h>

#include "SimInProcess.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/GameHost.h"
#include "sim/MenuWalk.h"
#include "app/SimCommand.h"
#include "engine/Engine.h"
#include "engine/PrefsStore.h"
#include "game/mission/GameManager.h"
#include "game/state/PlaySelection.h"
#include "native/RecordFile.h"
#include "packages/player/WeaponInventory.h"

namespace fs = std::filesystem;

namespace {

using SimWalkPath = std::vector<std::string>;

// Writes a record of exactly these whole-number entries into `dir`.
void SimWalkRecord(const fs::path& dir, const std::vector<std::pair<std::string, int>>& entries) {
    fs::create_directories(dir);
    auto store = native::OpenRecordStore(dir, [](const std::string& m) { ADD_FAILURE() << m; });
    engine::PrefEntries all;
    for (const auto& [key, value] : entries) all[key] = engine::PrefValue::Int(value);
    ASSERT_TRUE(store->ReplaceAll(all));
}

struct SimWalk : ::testing::Test {
    apptest::TempDir scratch;
    const fs::path data = scratch.path / "data";

    nlohmann::json Mission(const std::string& args) {
        apptest::FpsRun o = apptest::RunFps("sim " + args + " --json --data-dir '" + data.string() + "'");
        EXPECT_EQ(o.code, 0) << args << ": " << o.err;
        if (o.code != 0) return nlohmann::json::object();
        return nlohmann::json::parse(o.out);
    }
};

TEST_F(SimWalk, ACampaignAndADeathmatchStartThroughTheMenusButtons) {
    const struct {
        const char* args;
        SimWalkPath path;
        const char* mode;
        int level;
    } cases[] = {
        // The first start opens the profile; Play leads from there through the gun tab.
        {"",
         {"Canvas/BtnStart", "Canvas/BtnStart", "Canvas/MapPanel/Modes/Campaign", "Canvas/MapPanel/Maps/0",
          "Canvas/BtnStart", "Canvas/LevelPanel/LevelScrollView/Levels/1", "Canvas/LevelPanel/PlayBtn"},
         "LevelBased", 1},
        // The map button opens the lobby; Play waits for its teams, then the
        // start control counts down to the load. The level is the selection's alone.
        {"--mode TDM --level 3",
         {"Canvas/BtnStart", "Canvas/BtnStart", "Canvas/MapPanel/Modes/TDM", "Canvas/MapPanel/Maps/0",
          "Canvas/BtnStart", "Canvas/BtnStart"},
         "TDM", 3},
        // The second campaign mission: level 2, the highest open one, pressed in the list.
        {"",
         {"Canvas/BtnStart", "Canvas/BtnStart", "Canvas/MapPanel/Modes/Campaign", "Canvas/MapPanel/Maps/0",
          "Canvas/BtnStart", "Canvas/LevelPanel/LevelScrollView/Levels/2", "Canvas/LevelPanel/PlayBtn"},
         "LevelBased", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const nlohmann::json m = Mission(c.args);
        ASSERT_FALSE(m.empty());
        EXPECT_EQ(m["menuPath"].get<SimWalkPath>(), c.path);
        EXPECT_EQ(m["mode"], c.mode);
        EXPECT_EQ(m["level"], c.level);
        EXPECT_NE(m["outcome"], "left");
        // A person's taps a frame apart, plus the load; a deathmatch adds the
        // lobby's reveal (1.6 s) and count-down (1.6 s), at 60 frames a second.
        const int64_t frames = m["menuFrames"].get<int64_t>();
        EXPECT_GE(frames, int64_t(c.path.size()));
        EXPECT_LE(frames, std::string(c.mode) == "TDM" ? 240 : 20);
    }
}

TEST_F(SimWalk, AMapIsBoughtThroughItsPopUpAtExactlyItsPriceAndNotACoinShort) {
    SimWalkRecord(data, {{"Coins", 4999}});
    const auto before = apptest::FolderBytes(data);
    apptest::FpsRun short1 = apptest::RunFps("sim --map 1 --buy-map --data-dir '" + data.string() + "'");
    EXPECT_EQ(short1.code, 2) << short1.err;
    EXPECT_NE(short1.err.find("4999 coins are too few to buy map 1 for 5000"), std::string::npos) << short1.err;
    EXPECT_TRUE(apptest::FolderBytes(data) == before) << "the record changed";

    fs::remove_all(data);
    SimWalkRecord(data, {{"Coins", 5000}});
    const nlohmann::json m = Mission("--map 1 --buy-map");
    ASSERT_FALSE(m.empty());
    EXPECT_EQ(m["map"], 1);
    EXPECT_EQ(m["coinsBefore"], 0) << "the price paid before the mission";
    EXPECT_EQ(m["menuPath"].get<SimWalkPath>(),
              (SimWalkPath{"Canvas/BtnStart", "Canvas/BtnStart", "Canvas/MapPanel/Modes/Campaign", "Canvas/MapPanel/Maps/1",
                    "Canvas/MapPanel/PopUPMap/YesBtn", "Canvas/MapPanel/Maps/1", "Canvas/BtnStart",
                    "Canvas/LevelPanel/LevelScrollView/Levels/1", "Canvas/LevelPanel/PlayBtn"}));
    // Bought for good: the next run needs no --buy-map.
    const nlohmann::json again = Mission("--map 1");
    EXPECT_EQ(again["map"], 1);
}

TEST_F(SimWalk, ARecordInDebtPlaysWhatItOwnsAndBuysNothing) {
    SimWalkRecord(data, {{"Coins", -5}, {"FirstTime", 1}, {"Gun0", 1}, {"Gun1", 1}});
    const auto before = apptest::FolderBytes(data);
    apptest::FpsRun buy = apptest::RunFps("sim --gun 2 --buy --data-dir '" + data.string() + "'");
    EXPECT_EQ(buy.code, 2) << buy.err;
    EXPECT_NE(buy.err.find("-5 coins are too few to buy gun 2"), std::string::npos) << buy.err;
    EXPECT_TRUE(apptest::FolderBytes(data) == before) << "the record changed";
    const nlohmann::json m = Mission("--gun 1");
    ASSERT_FALSE(m.empty());
    EXPECT_EQ(m["coinsBefore"], -5);
}

TEST_F(SimWalk, AnUnlockableModeOnAnotherMapGoesBackToTheMapsTab) {
    // The bomb defusal button picks map 0 and goes on to the level list.
    SimWalkRecord(data, {{"Mode2", 1}, {"Map2", 1}});
    const nlohmann::json m = Mission("--mode BombDiffuse --map 2");
    EXPECT_EQ(m["mode"], "BombDiffuse");
    EXPECT_EQ(m["map"], 2);
    EXPECT_EQ(m["menuPath"].get<SimWalkPath>(),
              (SimWalkPath{"Canvas/BtnStart", "Canvas/BtnStart", "Canvas/MapPanel/Modes/BombDefusal", "Canvas/NavBar/MapBtn",
                    "Canvas/MapPanel/Maps/2", "Canvas/BtnStart", "Canvas/LevelPanel/LevelScrollView/Levels/1",
                    "Canvas/LevelPanel/PlayBtn"}));
}

// In process: the gun the player holds once the mission is up.
class SimWalkGun : public apptest::SimInProcessTest {};

TEST_F(SimWalkGun, TheGunTabEquipsTheAskedGunBuyingItOnlyWithBuy) {
    const struct {
        const char* name;
        int coins;
        int gun;
        bool owned;  // by the record before the run
        bool buy;
        int code;
        int coinsAfter;
    } cases[] = {
        {"a starter gun, owned from the first start", 0, 1, false, false, 0, 0},
        {"a gun bought with exactly its price", 2000, 2, false, true, 0, 0},
        {"an owned gun is not bought again", 9000, 2, true, true, 0, 9000},
        {"not owned, without --buy", 5000, 3, false, false, 2, 5000},
        {"a coin short", 3499, 3, false, true, 2, 3499},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = dir / c.name;
        std::vector<std::pair<std::string, int>> record{{"Coins", c.coins}};
        if (c.owned) record.push_back({"Gun" + std::to_string(c.gun), 1});
        SimWalkRecord(folder, record);
        const auto before = apptest::FolderBytes(folder);
        fps::app::Context here = ctx;
        here.dataDir = folder;
        fps::app::SimOptions o;
        o.play = true;
        o.gun = c.gun;
        o.buyGun = c.buy;
        auto run = std::make_unique<fps::app::SimRun>(o, here);
        ASSERT_EQ(run->Start(), c.code);
        if (c.code != 0) {
            run.reset();  // the record closed, as at the end of the process
            EXPECT_TRUE(apptest::FolderBytes(folder) == before) << "a refused run leaves the record as it was";
            continue;
        }
        EXPECT_EQ(engine::PlayerPrefs::GetInt("Coins"), c.coinsAfter);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("Gun" + std::to_string(c.gun)), 1);
        EXPECT_EQ(game::PlaySelection::Get().currentGun, c.gun);
        run->world().Step();  // the player takes up its first weapon as its scene starts
        game::GameManager* gm = game::GameManager::instance.get();
        ASSERT_TRUE(gm && gm->playerWeapons);
        EXPECT_EQ(gm->playerWeapons->firstWeapon, c.gun + 2) << "gun n is the player's slot n + 2";
        const SimWalkPath& pressed = run->lastWalk().pressed;
        const bool boughtHere = !c.owned && c.buy;
        EXPECT_EQ(std::count(pressed.begin(), pressed.end(), "Canvas/GunPanel/BuyBtn"), boughtHere ? 1 : 0);
        EXPECT_EQ(pressed.at(1), "Canvas/GunPanel/Guns/" + std::to_string(c.gun));
    }
}

// A walk that cannot go on stops within its bound, naming the button.
class SimWalkStuck : public apptest::SimInProcessTest {};

TEST_F(SimWalkStuck, AButtonThatNeverBecomesPressableStopsTheWalkNamingIt) {
    constexpr int kBound = 30;
    const struct {
        const char* name;
        bool blockerUp;
        fps::app::MenuWalkGoal goal;
        std::vector<std::string> said;
        size_t pressed;
    } cases[] = {
        {"the screen blocked for good", true, {}, {"Play \"Canvas/BtnStart\"", "within 30 frames", "blocked"}, 0},
        {"a locked level", false, {game::GameMode::LevelBased, 0, 3, std::nullopt, false, false}, {"level 3's button", "not interactable"}, 5},
        {"a gun not owned", false, {game::GameMode::LevelBased, 0, 1, 5, false, false}, {"cannot equip gun 5: it is not owned"}, 2},
        {"a map not bought", false, {game::GameMode::LevelBased, 2, 1, std::nullopt, false, false}, {"cannot pick map 2: it is not bought"}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        game::ResetProcessState();
        fps::app::Context here = ctx;
        here.dataDir = dir / c.name;
        fs::create_directories(here.dataDir);
        fps::app::GameHost host(here, 1);
        host.ConfigureServices();
        engine::World& w = host.world();
        w.LoadScene("MainMenu");
        if (c.blockerUp) engine::GameObject::Find("Canvas/UIBlocker")->SetActive(true);
        fps::app::MenuWalk walk;
        std::string error;
        EXPECT_FALSE(fps::app::WalkMenu(w, c.goal, kBound, walk, error));
        for (const std::string& words : c.said) EXPECT_NE(error.find(words), std::string::npos) << error;
        EXPECT_EQ(walk.pressed.size(), c.pressed) << error;
        EXPECT_FALSE(w.loadPending());
        EXPECT_LE(walk.frames, int64_t(kBound) * int64_t(c.pressed + 1)) << "each press waits at most its bound";
    }
}

}  // namespace
