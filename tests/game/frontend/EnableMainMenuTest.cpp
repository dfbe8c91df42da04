/*
 * Loads a small registered scene in which a bootstrap object refers to a switched-off menu, and
 * checks that loading alone turns the menu on.
 */
#include "game/frontend/EnableMainMenu.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"

namespace {

TEST(EnableMainMenuTest, SwitchesItsObjectOnWhenTheSceneWakes) {
    engine::World w;
    engine::SceneManager::Register("MainMenu", [] {
        auto* canvas = engine::GameObject::Create("Canvas");
        auto* menu = engine::GameObject::Create("Menu", canvas);
        menu->SetActive(false);
        engine::GameObject::Create("Bootstrap")->AddComponent<game::EnableMainMenu>()->Object = menu;
    });
    engine::SceneManager::LoadScene("MainMenu");
    engine::GameObject* menu = engine::GameObject::Find("Canvas/Menu");
    ASSERT_NE(menu, nullptr);
    // Being active in the hierarchy also requires the parent canvas to be on.
    EXPECT_TRUE(menu->activeInHierarchy());
}

}  // namespace
