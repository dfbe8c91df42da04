#pragma once
// The process-wide values that carry the player's choice from the menu into a
// mission and back, and the few running values a mission's components share.
// Not saved: every start of the program begins from these initial values. The
// owner classes reach them under their own names (MainMenuManager::currentGameMode, …).
#include <string>

#include "game/state/GameMode.h"

namespace game {

struct PlaySelection {
    // MainMenuManager
    GameMode currentGameMode = GameMode::TDM;
    GameMode ModeSniper = GameMode::TDM;
    int tdmPoints = 250;
    int friendlyBots = 2;
    int enemyBots = 3;
    // LevelSelection
    int currentMap = 0;
    int currentLevel = 0;
    bool sniperOn = false;
    // SquadSelection
    int SquadNumber = 0;
    // GunSelection
    int currentGun = 0;
    // CharacterCustomization: the outfit being previewed (−1: nothing equipped)
    int bagType = 0, hatType = 0, shirtType = 0, maskType = 0, armorType = 0, eyeType = 0, trouserType = 0;
    int bagSelected = -1, hatSelected = -1, shirtSelected = -1, maskSelected = -1, armorSelected = -1,
        eyeSelected = -1, trouserSelected = -1;
    // GameManager
    int headshotLvlScore = 0;
    bool Enemy_Detected = false;
    // KillNotificationCallBack
    std::string KillerName;
    int KillerId = 0;
    // SessionLenthCalculator
    float sessionLegth = 0.0f;
    // rainDropsHandler
    int raindropcount = 0;
    // returnBoolean
    bool RayChek = false;

    // The one selection of this process.
    static PlaySelection& Get();
};

// Puts every process-wide value of the game back to its initial value: the play
// selection, every component's static `instance`, the ad and analytics services
// and the cached service settings. For tests, and for a run that starts afresh.
// Each is named in ProcessState.cpp: a reset registered from a static initialiser
// is lost whenever the linker leaves that object file out of a program.
void ResetProcessState();

}  // namespace game
