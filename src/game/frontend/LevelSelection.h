#pragma once
// The menu's selection of mode, map and level, on the menu controller's own
// object. Four modes open one after another as the fifth level of the previous
// one is won; maps other than the first are bought with coins; the level list
// shows the selected mode's progress on the selected map. Play on the level tab
// comes here to load the map behind a progress bar (a deathmatch goes through
// the roster's lobby instead).
//
// The unlock rules are free functions of the saved record, so a caller that
// must refuse a selection before any menu is built asks the same rules.
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/UI.h"
#include "game/state/GameMode.h"
#include "game/state/PlaySelection.h"

namespace game {

// ---- the unlock rules, read from the saved record
// Campaign and deathmatch always; the four others once their "Mode" key is 1.
bool ModeOpen(GameMode mode);
// Map 0 always; maps 1 to 3 once bought; nothing else is a map.
bool MapOpen(int map);
// Index (from 0) of the highest open level of `mode` on `map`, bounded by the
// number of level buttons: 0 when only level 1 is open. Nothing for a mode
// without levels (deathmatch, minigun, sniper).
std::optional<int> HighestOpenLevelIndex(int map, GameMode mode, int levelButtons);

class LevelSelection : public engine::Component {
public:
    // ---- selection (process-wide, kept across scene loads)
    static inline int& currentMap = PlaySelection::Get().currentMap;
    static inline int& currentLevel = PlaySelection::Get().currentLevel;  // counted from 1
    static inline bool& sniperOn = PlaySelection::Get().sniperOn;

    static constexpr const char* kMapPriceText = "Do you Want to purchase this map for ";

    // ---- state
    int unlockLevels = 0;    // index of the highest open level, as last read
    int dummyMapNumber = 0;  // the locked map on offer
    int mapTwoPrice = 0, mapThreePrice = 0, mapFourPrice = 0;  // prices of maps 1, 2 and 3
    engine::LoadHandle asyncLevelLoad;

    // ---- scene-authored references
    // Level buttons in level order: child 0 lock icon, 1 label text, 2 highlight.
    std::vector<engine::Ref<engine::Button>> levelButtons;
    // 0 deathmatch, 1 campaign (never locked), 2 to 5 the unlockable modes; each
    // has a child "Lock"; child 0 is its selection highlight.
    std::vector<engine::Ref<engine::GameObject>> modeSBtns;
    std::vector<engine::Ref<engine::GameObject>> Maps;  // by map number; each has a child "Lock"
    std::vector<engine::Ref<engine::GameObject>> selectorMap;
    engine::Ref<engine::GameObject> levelScrollView;
    engine::Ref<engine::GameObject> tdmPlayerScreen;  // the deathmatch lobby view
    engine::Ref<engine::GameObject> playBtn;           // child 0 holds its caption text
    engine::Ref<engine::GameObject> uiBlocker;
    engine::Ref<engine::GameObject> PopUPMode;
    engine::Ref<engine::Text> Description_Show;
    engine::Ref<engine::GameObject> PopUPMap;
    engine::Ref<engine::Text> Description_Show_Map;
    engine::Ref<engine::GameObject> InsufficientPanel;
    engine::Ref<engine::GameObject> LoadingDailog;
    engine::Ref<engine::Image> loadingBar;
    engine::Ref<engine::Text> loadingText;

    void OnEnable() override;
    void Start() override;
    void Update() override;

    // ---- mode buttons
    void PlayTDM();
    void PlayLevelBased();
    void PlayBombDiffuse();
    void PlayCompanionMode();
    void PlayTimeTrial();
    void PlayGrenadeKnife();
    void ModeSelectionClicked(const engine::Ref<engine::GameObject>& selector);
    void DisableModeSelectors();

    // ---- maps
    void SelectMap(int mapNo);
    void MapPurchsed_Yes();
    void MapPurchased_No();

    // ---- levels
    void SelectLevel(int levelNo);  // the level comes from the pressed button's name
    void CheckLockedLevels();
    void LevelNumberAssigning();
    void LevelSelectorEnable(int level);
    void DeactivateAllLevels();
    void TDMModeCheck(bool isTDM);
    void BackToGunSelection() {}

    // ---- start
    void StartGame();
    // "46%" for a progress of 0.456.
    static std::string ProgressText(float progress);

private:
    void PlayUnlockable(GameMode mode);
    void PopUpLocked(const std::string& msg);
    void PopUpLocked_Map(const std::string& msg);
    void RefreshLockBadges();
    std::optional<int> MapPrice(int map) const;
    void SetPlayCaption(const char* caption);
    engine::Routine Loading(std::string LevelName);
};

}  // namespace game
