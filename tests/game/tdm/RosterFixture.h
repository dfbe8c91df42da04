#pragma once
// A world with the shipped menu data, a small "MainMenu" scene (a menu controller
// with its avatar image, and the roster) and a small "MapTwo" scene.
#include <gtest/gtest.h>

#include <memory>

#include "engine/Engine.h"
#include "game/frontend/MainMenuManager.h"
#include "game/frontend/MenuData.h"
#include "game/state/PlaySelection.h"
#include "game/tdm/TDMPlayersHandlerScript.h"
#include "native/FileDataSource.h"

namespace testsupport {

class RosterFixture : public testing::Test {
protected:
    engine::World w;
    game::MenuData data;

    void SetUp() override {
        game::ResetProcessState();
        w.SetData(std::make_unique<native::FileDataSource>(FPS_TEST_DATA_DIR));
        data = game::MenuData::Load();
        engine::PlayerPrefs::SetString("PlayerName", "Ace");
        engine::PlayerPrefs::SetInt("CountryFlag", 5);
        engine::SceneManager::Register("MainMenu", [this] {
            auto* canvas = engine::GameObject::Create("Canvas");
            auto* menu = canvas->AddComponent<game::MainMenuManager>();
            // Only its avatar image is used here: it wakes (and registers) but does
            // not run the menu's start-up, which needs the whole menu scene.
            menu->setEnabled(false);
            auto* avatar = engine::GameObject::Create("Avatar", canvas)->AddComponent<engine::Image>();
            avatar->sprite = {"avatar_3"};
            menu->playerAvatar = avatar;
            game::TDMPlayersHandlerScript::EnsureRoster(data);
        });
        engine::SceneManager::Register("MapTwo", [] { engine::GameObject::Create("Level"); });
    }
    void TearDown() override { game::ResetProcessState(); }

    // Loads a scene the way the game does and steps until it is done and has started.
    void Load(const std::string& scene) {
        auto op = engine::SceneManager::LoadSceneAsync(scene);
        for (int i = 0; i < 10 && !op->isDone; ++i) w.Step();
        ASSERT_TRUE(op->isDone);
        ASSERT_FALSE(op->failed);
        w.Step();
    }

    game::TDMPlayersHandlerScript* Roster() { return engine::FindObjectOfType<game::TDMPlayersHandlerScript>(); }

    // Index of a record in the profile pool, -1 when it is not one of them.
    int PoolIndex(const game::PlayerInfoRef& p) {
        auto& pool = Roster()->BOTS;
        for (size_t i = 0; i < pool.size(); ++i)
            if (pool[i] == p) return int(i);
        return -1;
    }
};

}  // namespace testsupport
