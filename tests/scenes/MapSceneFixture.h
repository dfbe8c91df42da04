#pragma once
// A fresh world with the shipped data and the four map scenes registered, and
// a way to bring one up as the menu would leave the play selection.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "game/frontend/EnableGame.h"
#include "game/mission/GameManager.h"
#include "game/state/MapScenes.h"
#include "game/state/PlaySelection.h"
#include "game/state/SavedData.h"
#include "game/tdm/TDMPlayersHandlerScript.h"
#include "native/FileDataSource.h"
#include "packages/ads/AdService.h"
#include "packages/analytics/AnalyticsService.h"
#include "scenes/MapData.h"
#include "scenes/Scenes.h"

namespace maptest {

// The scene a mission or a deathmatch on `map` loads.
inline std::string SceneFor(game::GameMode mode, int map) {
    return mode == game::GameMode::TDM ? *game::TdmSceneForMap(map) : *game::MissionSceneForMap(map);
}

class MapSceneTest : public testing::Test {
protected:
    engine::World w;

    MapSceneTest() {
        game::ResetProcessState();  // the play selection, every instance and the ad service
        ads::AdService::Reset();
        analytics::AnalyticsService::Reset();
        w.SetData(std::make_unique<native::FileDataSource>(FPS_TEST_DATA_DIR));
        scenes::RegisterMapScenes();
    }
    ~MapSceneTest() override {
        game::ResetProcessState();
        analytics::AnalyticsService::Reset();
    }

    // The selection the menu's Play leaves: mode, map, level and its sniper pre-decision.
    static void Select(game::GameMode mode, int map, int level) {
        game::PlaySelection& sel = game::PlaySelection::Get();
        sel.currentGameMode = mode;
        sel.currentMap = map;
        sel.currentLevel = level;
        sel.sniperOn = mode != game::GameMode::TDM && level % 5 == 0;
    }

    // Selects and loads the map scene of that mission; the controller has woken
    // and is enabled, nothing has started yet.
    game::GameManager* Mission(game::GameMode mode, int map, int level) {
        Select(mode, map, level);
        engine::SceneManager::LoadScene(SceneFor(mode, map));
        return gm();
    }

    // As the game goes: the menu draws the teams, then the mission loads and
    // runs its first frame.
    game::GameManager* FromMenu(game::GameMode mode, int map, int level) {
        engine::PlayerPrefs::SetInt(game::SavedData::kIsTutorialDone, 1);
        engine::PlayerPrefs::SetInt("FirstPlay", 1);
        engine::PlayerPrefs::SetInt("FirstTime", 1);
        scenes::RegisterMainMenuScene();
        engine::SceneManager::LoadScene("MainMenu");
        w.Step(2);
        engine::FindObjectOfType<game::TDMPlayersHandlerScript>()->Reset_Teams();
        game::GameManager* g = Mission(mode, map, level);
        EXPECT_NE(g, nullptr);
        w.Step();
        return g;
    }

    static game::GameManager* gm() { return game::GameManager::instance.get(); }
    static engine::GameObject* Find(const std::string& path) { return engine::GameObject::Find(path); }
    static bool Active(const std::string& path) {
        engine::GameObject* obj = Find(path);
        return obj && obj->activeInHierarchy();
    }

    // Error lines of the log, for a failure message.
    std::vector<std::string> Errors() {
        std::vector<std::string> out;
        for (const auto& line : w.log().lines())
            if (line.level == engine::LogLevel::Error) out.push_back(line.text);
        return out;
    }
    // Frames that make `seconds` of game time.
    int Frames(float seconds) const { return int(seconds * float(w.framesPerSecond()) + 0.5f); }
};

}  // namespace maptest
