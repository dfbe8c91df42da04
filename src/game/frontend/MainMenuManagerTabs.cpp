// MainMenuManager: the tab walk. The tab decides only what Play does next and
// whether Map and Levels act; the settings panel opens over any tab.
//
// Every tab shows its own panel and hides the panels of the other tabs, the
// profile and the level panel included: left shown, they would stay on screen
// under the next tab (the profile opened by the first start, the level list
// after Home).
#include "game/frontend/LevelSelection.h"
#include "game/frontend/MainMenuManager.h"

namespace game {

void MainMenuManager::ShowTab(CurrentMenu tab, const engine::Ref<engine::GameObject>& panel) {
    currentTab = tab;
    for (auto* p : {&mainMenuPanel, &gunPanel, &mapPanel, &LevelSelectoinPanel, &profileViewPanel, &settingsPanel,
                    &rankPanel, &outfitPanel})
        if (*p && p->get() != panel.get()) (*p)->SetActive(false);
    panel->SetActive(true);
}

void MainMenuManager::Play() {
    switch (currentTab) {
        case CurrentMenu::GunSelection:
            ShowTab(CurrentMenu::Map, mapPanel);
            BtnStart->SetActive(true);
            return;
        case CurrentMenu::Map:
            ShowTab(CurrentMenu::Levels, LevelSelectoinPanel);
            BtnStart->SetActive(true);
            return;
        case CurrentMenu::Levels:
            LevelSelection::sniperOn = false;
            if (currentGameMode == GameMode::TDM) {
                BtnStart->SetActive(false);
                TdmInstance->StartGame();
                return;
            }
            // Every fifth level is flagged; the map scene makes the final decision.
            LevelSelection::sniperOn = LevelSelection::currentLevel % 5 == 0;
            GetComponent<LevelSelection>()->StartGame();
            return;
        case CurrentMenu::MainMenu:
        case CurrentMenu::Profile:
        case CurrentMenu::Setting:
            ShowTab(CurrentMenu::GunSelection, gunPanel);
            BtnStart->SetActive(true);
            return;
    }
}

void MainMenuManager::GunSelection() {
    BtnStart->SetActive(true);
    ShowTab(CurrentMenu::GunSelection, gunPanel);
}

void MainMenuManager::Map() {
    if (currentTab == CurrentMenu::Map) return;
    ShowTab(CurrentMenu::Map, mapPanel);
}

void MainMenuManager::Levels() {
    if (currentTab != CurrentMenu::Map) return;
    ShowTab(CurrentMenu::Levels, LevelSelectoinPanel);
}

void MainMenuManager::Home() {
    BtnStart->SetActive(true);
    ShowTab(CurrentMenu::MainMenu, mainMenuPanel);
}

void MainMenuManager::viewProfile() {
    BtnStart->SetActive(true);
    SetProfileData();
    ShowTab(CurrentMenu::Profile, profileViewPanel);
}

void MainMenuManager::Outfits() {
    BtnStart->SetActive(true);
    ShowTab(CurrentMenu::MainMenu, outfitPanel);
}

void MainMenuManager::BackBtn() {
    for (auto& panel : AllPanels) panel->SetActive(true);
    if (PanelNumber > 0) --PanelNumber;
}

}  // namespace game
