#include "game/frontend/EnableGame.h"

#include "game/state/PlaySelection.h"

namespace game {

engine::Ref<EnableGame> EnableGame::instance;

void EnableGame::Awake() {
    instance = this;
    game_Static->SetActive(true);
}

void EnableGame::OnEnable() {
    const PlaySelection& sel = PlaySelection::Get();
    // Every fifth level and every sniper level start straight at the mission.
    cutScene->SetActive(sel.currentLevel % 5 != 0 && !sel.sniperOn);
    if (!test) gameData_ = engine::Instantiate(game_Data);
}

}  // namespace game
