// MainMenuManager: the settings panel, the player's name and avatar, the games
// service buttons and the outbound links.
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "game/frontend/MainMenuManager.h"
#include "game/mission/SoundManager.h"
#include "game/services/GPGSManager.h"
#include "game/services/ServiceSettings.h"
#include "game/state/SavedData.h"

namespace game {

namespace {
using engine::PlayerPrefs;

void Click() { SoundManager::instance->Btnclick(0); }
}  // namespace

// ---------------------------------------------------------------- settings

void MainMenuManager::SettingsPanel() {
    // The current tab is left as it is, so the start control shown here walks on from the tab
    // underneath, and the next ShowTab hides this panel.
    BtnStart->SetActive(true);
    settingsPanel->SetActive(true);
    Click();
}

void MainMenuManager::SettingExit() {
    settingsPanel->SetActive(false);
    Click();
}

// The toggles are mute switches: on means silent.
void MainMenuManager::MusicFun(bool) {
    // The state is read from the widget, not the argument, and stored inverted: toggle on saves 0.
    // Saving comes before the music call, so the record already holds the new choice by then.
    PlayerPrefs::SetInt(SavedData::kMusic, Music->isOn() ? 0 : 1);
    SoundManager::instance->GamePlayMusic();
}

void MainMenuManager::SuondsFun(bool) {
    // Saved first, so the click that follows comes after the new setting is in the record.
    PlayerPrefs::SetInt(SavedData::kSound, Sound->isOn() ? 0 : 1);
    Click();
}

void MainMenuManager::CameraSenstivity() {
    PlayerPrefs::SetFloat(SavedData::kCameraSenstivity, SensitivitySlider->value());
}

// ---------------------------------------------------------------- name and avatar

void MainMenuManager::OnValueChangeName() {
    // The text is saved as typed, even when blank; SavedOrNewPlayerName replaces a blank name with
    // a generated one the next time it runs, for example from SetProfileData.
    PlayerPrefs::SetString(SavedData::kPlayerName, playerName->text());
    playerNameText->text = PlayerPrefs::GetString(SavedData::kPlayerName);
}

void MainMenuManager::SelectAvatar(int index) {
    // Any index is saved; the range check is in SetProfileData, which reads it back. With 4
    // avatars, index 4 is stored but the picture shown stays and a warning is logged.
    PlayerPrefs::SetInt(SavedData::kPlayerAvatar, index);
    SetProfileData();
}

void MainMenuManager::SaveFun() {
    // Undoes the button swap Start makes on the first run. Nothing is saved here, because the name
    // and avatar handlers write their values as they change.
    PlayBtn->SetActive(true);
    SaveBtn->SetActive(false);
    AvatarPanel->SetActive(false);
    CountryPanel->SetActive(true);
}

// ---------------------------------------------------------------- games service

// The menu holds a GPGSManager; without one (a menu built alone) there is
// nothing to open, and the log says so.
void MainMenuManager::showLeaderBoard() {
    if (auto* gpgs = GPGSManager::instance.get()) gpgs->ShowLeaderBoard();
    else engine::Debug::Log("Games service: no games-service manager in this scene; the leaderboard is not shown");
}

void MainMenuManager::showAchievements() {
    if (auto* gpgs = GPGSManager::instance.get()) gpgs->ShowAchievements();
    else engine::Debug::Log("Games service: no games-service manager in this scene; the achievements are not shown");
}

// ---------------------------------------------------------------- outbound links

void MainMenuManager::AdsLinks(int num) {
    const auto& pages = ServiceSettings::Get().links.crossPromoted;
    // The bound is the list's own size: with three pages, 2 opens the last and 3 does nothing.
    if (num < 0 || size_t(num) >= pages.size()) return;
    engine::Application::OpenURL(pages[size_t(num)]);
}

void MainMenuManager::privacyLink() {
    engine::Application::OpenURL(ServiceSettings::Get().links.privacyPolicy);
    Click();
}

void MainMenuManager::moreGamesLink() {
    engine::Application::OpenURL(ServiceSettings::Get().links.makerGames);
    Click();
}

void MainMenuManager::rateUs() {
    // The page is built from the running application's own identifier, so it follows that
    // identifier if it changes.
    engine::Application::OpenURL(ServiceSettings::Get().StorePage(engine::Application::identifier()));
    Click();
}

}  // namespace game
