/*
 * Keeps the level screen's mode, map and level choices in step. The mode has to be set first,
 * since SelectMap branches on it: TDM readies the lobby, another mode shows the level list. Once a
 * map is accepted, CheckLockedLevels rebuilds the level buttons from saved progress, where the
 * mode has such a record, and preselects the highest open level. StartGame turns the chosen map
 * into a scene name and loads it in a coroutine, while Update shows the progress.
 */
#include "game/frontend/LevelSelection.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Transform.h"
#include "game/frontend/LoadingProgress.h"
#include "game/frontend/MainMenuManager.h"
#include "game/frontend/PressedControl.h"
#include "game/services/AnalyticsEvents.h"
#include "game/state/MapScenes.h"
#include "game/state/SavedData.h"
#include "game/tdm/TDMPlayersHandlerScript.h"
#include "packages/analytics/AnalyticsService.h"

namespace game {

namespace {
using engine::PlayerPrefs;

// Ties an unlockable mode to its refusal text and its event. PlayUnlockable finds the row by mode,
// so the order of the rows does not affect it.
struct ModeRow {
    GameMode mode;
    const char* lockedMessage;  // shown while the mode is still locked
    std::string_view event;
};

// The four modes that open one after another, in button order (entries 2 to 5).
constexpr ModeRow kUnlockable[] = {
    {GameMode::BombDiffuse, "This mode will be unlock on 5th level of CAMPAIGN MODE", AnalyticsEvents::BombModeSelected},
    {GameMode::Companion, "This mode will be unlock on 5th level of BOMB_DEFFUSE MODE",
     AnalyticsEvents::CompanionModeSelected},
    {GameMode::TimeTrial, "This mode will be unlock on 5th level of COMPANION MODE", AnalyticsEvents::TimeModeSelected},
    {GameMode::Grenade, "This mode will be unlock on 5th level of TIME_TRIAL MODE",
     AnalyticsEvents::GrenadeModeSelected},
};

void Progression(std::string_view text) {
    analytics::AnalyticsService::Get().NewProgressionEvent(analytics::ProgressionStatus::Start, text);
}

// Children are found by position, so their order in the scene matters: on a level button, 0 is the
// cover of a locked level, 1 the caption and 2 the selection mark.
engine::GameObject* Child(const engine::Ref<engine::GameObject>& obj, int index) {
    return obj->transform()->GetChild(index)->gameObject();
}

// Null when there is no child named "Lock", so a button without a badge is passed over by the
// callers.
engine::GameObject* LockOf(const engine::Ref<engine::GameObject>& obj) {
    engine::Transform* lock = obj->transform()->Find("Lock");
    return lock ? lock->gameObject() : nullptr;
}
}  // namespace

// ---------------------------------------------------------------- the rules

bool ModeOpen(GameMode mode) {
    // These two are open without a look at the saved records.
    if (mode == GameMode::TDM || mode == GameMode::LevelBased) return true;
    const auto slot = SavedData::ModeSlot(mode);
    // A mode without a slot counts as locked, and the slot is tested before a key is built from
    // it.
    return slot && PlayerPrefs::GetInt(SavedData::ModeKey(*slot)) == 1;
}

bool MapOpen(int map) {
    // Map 0 needs no record, so one map can be played before anything is bought.
    if (map == 0) return true;
    if (map < 0 || map >= kMapCount) return false;
    return PlayerPrefs::GetInt(SavedData::MapKey(map)) == 1;
}

std::optional<int> HighestOpenLevelIndex(int map, GameMode mode, int levelButtons) {
    // No value means there is no level progress to show. The button count must be at least 1 for
    // the clamp below: with 0 buttons its upper bound would be -1, under its lower bound.
    if (!SavedData::ModeDigit(mode) || levelButtons <= 0) return std::nullopt;
    // The record is used as an index, not a count. With 10 buttons, a saved 3 opens levels 1 to 4,
    // a saved 12 becomes index 9, and -2 becomes 0.
    const int saved = PlayerPrefs::GetInt(SavedData::UnlockLevelsKey(map, mode));
    // The list cannot show more levels than it has buttons: progress at or past
    // the last button opens them all, and a negative record opens level 1.
    return std::clamp(saved, 0, levelButtons - 1);
}

// ---------------------------------------------------------------- start-up

void LevelSelection::OnEnable() { RefreshLockBadges(); }

// The mode is set before SelectMap reads it. CheckLockedLevels is called again because SelectMap
// returns before its own call when it turns currentMap down, and the buttons would then stay as
// authored.
void LevelSelection::Start() {
    LevelNumberAssigning();
    PlayLevelBased();
    SelectMap(currentMap);
    CheckLockedLevels();
    Progression(AnalyticsEvents::LevelSelection);
}

// The button's index doubles as the number in its saved key, so both lists must keep their order.
// The loops start past the entries that need no unlocking: the first two modes and map 0.
void LevelSelection::RefreshLockBadges() {
    // Badges are only switched on here; buying a map switches its own off.
    for (size_t i = 2; i < modeSBtns.size(); ++i)
        if (PlayerPrefs::GetInt(SavedData::ModeKey(int(i))) != 1)
            if (auto* lock = LockOf(modeSBtns[i])) lock->SetActive(true);
    for (size_t i = 1; i < Maps.size(); ++i)
        if (PlayerPrefs::GetInt(SavedData::MapKey(int(i))) != 1)
            if (auto* lock = LockOf(Maps[i])) lock->SetActive(true);
}

// ---------------------------------------------------------------- modes

void LevelSelection::SetPlayCaption(const char* caption) {
    if (auto* text = Child(playBtn, 0)->GetComponent<engine::Text>()) text->text = caption;
    // A deathmatch map pick hides the button for the lobby; a mode chosen after
    // it brings the button back, or the level list would have none.
    playBtn->SetActive(true);
}

void LevelSelection::PlayLevelBased() {
    SetPlayCaption("START");
    MainMenuManager::currentGameMode = GameMode::LevelBased;
    TDMModeCheck(false);
    tdmPlayerScreen->SetActive(false);
    Progression(AnalyticsEvents::LevelModeSelected);
}

// Shows the player screen without touching the roster; the teams are reset and started in
// SelectMap, once a map is picked.
void LevelSelection::PlayTDM() {
    MainMenuManager::currentGameMode = GameMode::TDM;
    tdmPlayerScreen->SetActive(true);
    levelScrollView->SetActive(false);
    SetPlayCaption("BATTLE");
    Progression(AnalyticsEvents::TDMModeSelected);
}

void LevelSelection::PlayBombDiffuse() { PlayUnlockable(GameMode::BombDiffuse); }
void LevelSelection::PlayCompanionMode() { PlayUnlockable(GameMode::Companion); }
void LevelSelection::PlayTimeTrial() { PlayUnlockable(GameMode::TimeTrial); }
void LevelSelection::PlayGrenadeKnife() { PlayUnlockable(GameMode::Grenade); }

void LevelSelection::PlayUnlockable(GameMode mode) {
    // The mode must have a row, as the result is used without a test for the end of the table; the
    // four handlers above pass listed modes only.
    const ModeRow* row = std::find_if(std::begin(kUnlockable), std::end(kUnlockable),
                                      [mode](const ModeRow& r) { return r.mode == mode; });
    // A refusal comes before any change, so the current mode, map and view stay as they were.
    if (!ModeOpen(mode)) {
        PopUpLocked(row->lockedMessage);
        return;
    }
    SetPlayCaption("START");
    tdmPlayerScreen->SetActive(false);
    MainMenuManager::currentGameMode = mode;
    TDMModeCheck(false);
    // Follows the change of mode, so that the levels are unlocked from the new mode's record. Map
    // 0 is open to everyone, so this cannot end in the purchase pop-up.
    SelectMap(0);
    MainMenuManager::instance->Play();
    Progression(row->event);
}

void LevelSelection::DisableModeSelectors() {
    for (auto& button : modeSBtns) Child(button, 0)->SetActive(false);
}

// Takes the mark to light, not the mode button that holds it. Clearing the others first leaves one
// mode marked.
void LevelSelection::ModeSelectionClicked(const engine::Ref<engine::GameObject>& selector) {
    DisableModeSelectors();
    selector->SetActive(true);
}

void LevelSelection::PopUpLocked(const std::string& msg) {
    PopUPMode->SetActive(true);
    Description_Show->text = msg;
}

// ---------------------------------------------------------------- maps

std::optional<int> LevelSelection::MapPrice(int map) const {
    // Map numbers count from 0, so map 1 sells at mapTwoPrice. Map 0 and unknown numbers have no
    // price and cannot be bought.
    switch (map) {
        case 1: return mapTwoPrice;
        case 2: return mapThreePrice;
        case 3: return mapFourPrice;
        default: return std::nullopt;
    }
}

void LevelSelection::PopUpLocked_Map(const std::string& msg) {
    PopUPMap->SetActive(true);
    Description_Show_Map->text = msg;
}

void LevelSelection::SelectMap(int mapNo) {
    // A closed map leaves currentMap alone. Its number is kept in dummyMapNumber, where
    // MapPurchsed_Yes finds it if the player agrees to buy.
    if (mapNo != 0 && !MapOpen(mapNo)) {
        dummyMapNumber = mapNo;
        if (auto price = MapPrice(mapNo)) PopUpLocked_Map(kMapPriceText + std::to_string(*price) + " coins");
        return;
    }
    // Only map numbers the scene has buttons for are selected.
    if (mapNo < 0 || size_t(mapNo) >= selectorMap.size()) return;
    for (auto& s : selectorMap) s->SetActive(false);
    selectorMap[size_t(mapNo)]->SetActive(true);
    currentMap = mapNo;

    if (MainMenuManager::currentGameMode != GameMode::TDM) {
        TDMModeCheck(false);
    } else {
        MainMenuManager& menu = *MainMenuManager::instance;
        // A map picked within the first second of the menu would reveal a lobby
        // whose rows the roster has not been handed yet, and the late hand-over
        // would reset the count-down to 5: hand them over now instead.
        if (menu.IsInvoking("Set_TDM_References")) {
            menu.CancelInvoke("Set_TDM_References");
            menu.Set_TDM_References();
        }
        TDMPlayersHandlerScript& roster = *menu.TdmInstance;
        playBtn->SetActive(false);
        roster.Reset_Teams();
        for (size_t i = 0; i < menu.TeamA.size(); ++i) {
            menu.TeamA[i]->SetActive(false);
            // The loop runs over TeamA, so this guard covers a shorter TeamB.
            if (i < menu.TeamB.size()) menu.TeamB[i]->SetActive(false);
            uiBlocker->SetActive(true);
        }
        tdmPlayerScreen->SetActive(true);
        TDMModeCheck(true);
        roster.BtnStartOnClick();
        // Written after the roster calls, so that 3 stands whatever they left in the counter.
        roster.counter = 3;
    }
    // Needed in both branches' wake, because progress is recorded per map and mode.
    CheckLockedLevels();
}

void LevelSelection::MapPurchsed_Yes() {
    const int n = dummyMapNumber;
    const auto price = MapPrice(n);
    // Without a price there is nothing to sell, so neither coins nor records are touched.
    if (!price) return;
    if (PlayerPrefs::GetInt(SavedData::kCoins) < *price) {
        PopUPMap->SetActive(false);
        InsufficientPanel->SetActive(true);
        return;
    }
    // The map first, then its price, as the gun shop does: a process killed
    // between the two writes leaves a bought map, never coins paid for nothing.
    PlayerPrefs::SetInt(SavedData::MapKey(n), 1);
    SavedData::AddInt(SavedData::kCoins, -*price);
    // Buying does not select the map: the player picks it again, and SelectMap then finds it open.
    PopUPMap->SetActive(false);
    if (size_t(n) < Maps.size())
        if (auto* lock = LockOf(Maps[size_t(n)])) lock->SetActive(false);
    MainMenuManager::instance->SetCoinsText();
}

void LevelSelection::MapPurchased_No() { PopUPMap->SetActive(false); }

// ---------------------------------------------------------------- levels

void LevelSelection::LevelNumberAssigning() {
    // SelectLevel reads these names back as level numbers, so they count from 1: the button at
    // index 0 is named "1".
    for (size_t i = 0; i < levelButtons.size(); ++i) levelButtons[i]->gameObject()->setName(std::to_string(i + 1));
}

void LevelSelection::CheckLockedLevels() {
    const auto open = HighestOpenLevelIndex(currentMap, MainMenuManager::currentGameMode, int(levelButtons.size()));
    // Without a value the buttons, unlockLevels and currentLevel keep what they had.
    if (open) {
        unlockLevels = *open;
        // Every button is locked before the open ones are released; otherwise a change to a map
        // with less progress would leave the previous map's levels open.
        for (size_t i = 0; i < levelButtons.size(); ++i) {
            engine::Button& button = *levelButtons[i];
            button.interactable = false;
            Child(button.gameObject(), 0)->SetActive(true);
            if (auto* label = Child(button.gameObject(), 1)->GetComponent<engine::Text>())
                label->text = std::to_string(currentMap + 1) + " - " + std::to_string(i + 1);
        }
        for (int i = 0; i <= unlockLevels; ++i) {
            levelButtons[size_t(i)]->interactable = true;
            Child(levelButtons[size_t(i)]->gameObject(), 0)->SetActive(false);
        }
        LevelSelectorEnable(unlockLevels);
        // From index to level number: an unlockLevels of 3 marks the fourth button and selects
        // level 4. An earlier pick is replaced whenever the list is rebuilt.
        currentLevel = unlockLevels + 1;
    }
    RefreshLockBadges();
}

void LevelSelection::SelectLevel(int) {
    // The pressed button's name is its level number.
    const auto level = PressedControlNumber();
    // A press that yields no number changes nothing.
    if (!level) return;
    if (*level < 1 || size_t(*level) > levelButtons.size()) {
        engine::Debug::LogWarning("there is no level " + std::to_string(*level) + " in the list");
        return;
    }
    currentLevel = *level;
    MainMenuManager::instance->BtnStart->SetActive(true);
    // Levels count from 1 and buttons from 0, so level 4 marks the button at index 3.
    LevelSelectorEnable(currentLevel - 1);
    Progression(AnalyticsEvents::LevelModeSelected);
}

// Takes an index, not a level number. One outside the list only clears the marks.
void LevelSelection::LevelSelectorEnable(int level) {
    for (auto& button : levelButtons) Child(button->gameObject(), 2)->SetActive(false);
    if (level >= 0 && size_t(level) < levelButtons.size()) Child(levelButtons[size_t(level)]->gameObject(), 2)->SetActive(true);
}

// Stops presses only; covers and marks stay until CheckLockedLevels sets the buttons again.
void LevelSelection::DeactivateAllLevels() {
    for (auto& button : levelButtons) button->interactable = false;
}

// The lobby and the level list exclude each other, so both are set from the one flag.
void LevelSelection::TDMModeCheck(bool isTDM) {
    tdmPlayerScreen->SetActive(isTDM);
    levelScrollView->SetActive(!isTDM);
}

// ---------------------------------------------------------------- start

void LevelSelection::StartGame() {
    uiBlocker->SetActive(true);
    const auto scene = MissionSceneForMap(currentMap);
    if (!scene) {
        engine::Debug::LogError("map " + std::to_string(currentMap) + " has no scene to load");
        return;
    }
    StartCoroutine(Loading(*scene));
}

// The name is taken by value because the coroutine can outlive the local variable in StartGame.
engine::Routine LevelSelection::Loading(std::string LevelName) {
    LoadingDailog->SetActive(true);
    // Kept in a member so that Update can follow the load while this coroutine waits for it.
    asyncLevelLoad = engine::SceneManager::LoadSceneAsync(LevelName);
    co_await engine::WaitForLoad(asyncLevelLoad);
}

std::string LevelSelection::ProgressText(float progress) { return LoadProgressText(progress); }

// Runs before a load has begun as well, so ShowLoadProgress has to accept a handle that is not yet
// set.
void LevelSelection::Update() { ShowLoadProgress(asyncLevelLoad, loadingBar, loadingText); }

}  // namespace game
