// TDMPlayersHandlerScript: the menu's lobby. Picking a deathmatch map reveals
// both teams row by row; the start control then counts down and loads the map
// behind a progress display. The rows and displays belong to the menu scene,
// which hands them over after each menu start.
#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Transform.h"
#include "game/frontend/LevelSelection.h"
#include "game/frontend/MainMenuManager.h"
#include "game/state/MapScenes.h"
#include "game/tdm/TDMPlayersHandlerScript.h"
#include "packages/tween/InAnimation.h"

namespace game {

namespace {
engine::Image* RowImage(const engine::Ref<engine::GameObject>& row, int child) {
    engine::Transform* t = row->transform()->GetChild(child);
    return t ? t->gameObject()->GetComponent<engine::Image>() : nullptr;
}
}  // namespace

engine::GameObject* TDMPlayersHandlerScript::InputBlocker() const {
    MainMenuManager* menu = MainMenuManager::instance.get();
    LevelSelection* selection = menu ? menu->GetComponent<LevelSelection>() : nullptr;
    return selection ? selection->uiBlocker.get() : nullptr;
}

void TDMPlayersHandlerScript::BtnStartOnClick() {
    StartCoroutine(RevealTeamA());
    StartCoroutine(RevealTeamB());
}

void TDMPlayersHandlerScript::ShowRow(const engine::Ref<engine::GameObject>& row,
                                      const engine::Ref<engine::Text>& name, const PlayerInfo& entry) {
    name->text = entry.playerName;
    row->SetActive(true);
    if (auto* avatar = RowImage(row, 0)) avatar->sprite = entry.PlayerIcon;
    if (auto* flag = RowImage(row, 2)) flag->sprite = entry.countryFlag;
    if (auto* in = row->GetComponent<tween::InAnimation>()) in->Play();
}

engine::Routine TDMPlayersHandlerScript::RevealTeamA() {
    for (int i = 0; i < playerInTeamA; ++i) {
        co_await engine::WaitForSecondsRealtime(kTeamARevealSeconds);
        const size_t at = size_t(i);
        if (at >= TeamAPlayers.size() || at >= teamAPlayerDataHolder.size() || at >= teamAPlayersName.size())
            continue;
        PlayerInfoRef entry = TeamAPlayers[at];
        ShowRow(teamAPlayerDataHolder[at], teamAPlayersName[at], *entry);
        if (entry->playerID == kPlayerID) {
            // The flag the player has chosen by now, not the one of the draw.
            myInfo = entry;
            entry->countryFlag = FlagAt(engine::PlayerPrefs::GetInt("CountryFlag"));
            if (auto* flag = RowImage(teamAPlayerDataHolder[at], 2)) flag->sprite = entry->countryFlag;
        }
    }
    btnStart->SetActive(true);
    if (auto* blocker = InputBlocker()) blocker->SetActive(false);
}

engine::Routine TDMPlayersHandlerScript::RevealTeamB() {
    for (int i = 0; i < playerInTeamB; ++i) {
        co_await engine::WaitForSecondsRealtime(kTeamBRevealSeconds);
        const size_t at = size_t(i);
        if (at >= TeamBPlayers.size() || at >= teamBPlayerDataHolder.size() || at >= teamBPlayersName.size())
            continue;
        ShowRow(teamBPlayerDataHolder[at], teamBPlayersName[at], *TeamBPlayers[at]);
    }
}

void TDMPlayersHandlerScript::StartGame() {
    if (auto* blocker = InputBlocker()) blocker->SetActive(true);
    const auto scene = TdmSceneForMap(LevelSelection::currentMap);
    if (!scene) {
        engine::Debug::LogError("map " + std::to_string(LevelSelection::currentMap) + " has no deathmatch scene");
        return;
    }
    StartCoroutine(StartCountDown(*scene));
}

engine::Routine TDMPlayersHandlerScript::StartCountDown(std::string MapName) {
    co_await engine::WaitForSeconds(kCountDownStepSeconds);
    // Counting stops at 0 whatever the counter started at: a counter of 0 or
    // less shows one step instead of counting down for ever.
    for (;;) {
        countDown->text = std::to_string(counter) + " Sec.";
        --counter;
        if (counter <= 0) break;
        co_await engine::WaitForSeconds(kCountDownStepSeconds);
    }
    co_await engine::WaitForSeconds(kLoadAfterCountDownSeconds);
    StartCoroutine(Loading(MapName));
}

engine::Routine TDMPlayersHandlerScript::Loading(std::string LevelName) {
    LoadingDailog->SetActive(true);
    asyncLevelLoad = engine::SceneManager::LoadSceneAsync(LevelName);
    co_return;
}

void TDMPlayersHandlerScript::Update() {
    if (!asyncLevelLoad || !loadingBar) return;
    try {
        const float p = std::clamp(asyncLevelLoad->progress, 0.0f, 1.0f);
        loadingText->text = LevelSelection::ProgressText(p);
        loadingBar->setFillAmount(p);
        if (p >= 0.9f && callOnce) callOnce = false;
    } catch (const engine::MissingReferenceError& e) {
        engine::Debug::Log(e.what());
        engine::Debug::Log("Async not loaded!");
    }
}

}  // namespace game
