#include "game/frontend/SquadSelection.h"

#include "engine/Random.h"
#include "game/frontend/MainMenuManager.h"

namespace game {

void SquadSelection::OnEnable() {
    SquadNumber = engine::Random::Range(0, 3);
    // The other squads are left as the scene has them.
    Squads.at(size_t(SquadNumber))->SetActive(true);
    const GameMode mode = MainMenuManager::currentGameMode;
    const bool withCompanions = mode == GameMode::Companion || mode == GameMode::TDM;
    for (auto& c : Companions) c->SetActive(withCompanions);
}

}  // namespace game
