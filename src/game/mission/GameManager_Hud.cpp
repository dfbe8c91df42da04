// The objective window of a mission and the live deathmatch scores.
#include <string>

#include "game/frontend/MainMenuManager.h"
#include "game/mission/GameManager.h"
#include "game/mission/LevelController.h"

namespace game {

void GameManager::ShowObjectiveWindow() {
    MissionDialogue->SetActive(true);
    currentLevel = PlaySelection::Get().currentLevel;
    const std::string eliminate = "Eliminate " + std::to_string(LevelEnemies()) + " enemies";
    const char* headShots = "Try to take head shots";
    const char* beatTheClock = "Complete level before time runs out!";

    auto fill = [&](const std::string& one, const std::string& two, const std::string& three) {
        missionText->text = one;
        missionTextTwo->text = two;
        missionTextThree->text = three;
    };
    switch (MainMenuManager::currentGameMode) {
        case GameMode::LevelBased: fill(eliminate, headShots, "Clear and secure the area!"); break;
        case GameMode::TimeTrial: fill(eliminate, headShots, beatTheClock); break;
        case GameMode::Companion: fill(eliminate, headShots, "Zero companion deaths!"); break;
        case GameMode::BombDiffuse:
            fill(eliminate, "Diffuse all bombs in time to complete the mission!", beatTheClock);
            bombDiffusedText->text = std::to_string(bombsRemaining) + " / 2";
            bombDiffusePanel->SetActive(true);
            break;
        case GameMode::Grenade: fill(eliminate, "Use grenades and knife to eliminate all enemies!", beatTheClock); break;
        case GameMode::Sniper: fill(eliminate, "Kill Enemies with sniper", beatTheClock); break;
        case GameMode::TDM:
        case GameMode::MiniGun: break;  // no objective of their own: the lines stay as they are
    }
}

void GameManager::UpdateScore() {
    playerPointsText->text = std::to_string(playerScore);
    enemyPointsText->text = std::to_string(enemyScore);
}

}  // namespace game
