// The objective window of a mission and the live deathmatch scores.
#include <string>

#include <fmt/format.h>

#include "game/frontend/MainMenuManager.h"
#include "game/mission/GameManager.h"
#include "game/mission/LevelController.h"
#include "game/props/AutoOffObject.h"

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
    // Every score change may end the match.
    CheckTDMScore();
}

namespace {
engine::Text* NumberText(engine::GameObject& number) {
    if (auto* floating = number.GetComponent<AutoOffObject>(); floating && floating->canvasText)
        return floating->canvasText.get();
    return number.GetComponent<engine::Text>();
}
}  // namespace

void GameManager::DamagePrint(float damageValue, const engine::Transform* DamagePosition) {
    const engine::Vector3 at = DamagePosition ? DamagePosition->position() : engine::Vector3{};
    const auto& pool = DamageTextParent->children();
    // The last member is the one made most recently; it is left to finish.
    for (size_t i = 0; i + 1 < pool.size(); ++i) {
        engine::GameObject* number = pool[i];
        if (number->activeSelf()) continue;
        number->SetActive(true);
        number->transform()->setPosition(at);
        if (engine::Text* text = NumberText(*number)) text->text = fmt::format("{}", damageValue);
        return;
    }
    engine::GameObject* grown = engine::Instantiate(DamageText, at, engine::Quaternion::identity());
    grown->SetParent(DamageTextParent.get(), true);
    // Shows the damage like a reused number does, not the template's own text.
    if (engine::Text* text = NumberText(*grown)) text->text = fmt::format("{}", damageValue);
}

}  // namespace game
