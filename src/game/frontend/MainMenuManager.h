#pragma once
// The controller of the menu scene "MainMenu", reachable through `instance`.
// It owns the cross-scene values of the play selection under its own names.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/UI.h"
#include "game/state/GameMode.h"
#include "game/state/PlaySelection.h"

namespace game {

class MainMenuManager : public engine::Component {
public:
    // The live menu controller; the newest menu scene's controller takes the place
    // once the previous one is gone.
    static engine::Ref<MainMenuManager> instance;

    static inline GameMode& currentGameMode = PlaySelection::Get().currentGameMode;
    static inline GameMode& ModeSniper = PlaySelection::Get().ModeSniper;
    static inline int& tdmPoints = PlaySelection::Get().tdmPoints;
    static inline int& friendlyBots = PlaySelection::Get().friendlyBots;
    static inline int& enemyBots = PlaySelection::Get().enemyBots;

    // The avatar picture of the profile summary; the deathmatch roster gives it to
    // the player's own entry.
    engine::Ref<engine::Image> playerAvatar;

    void Awake() override;
};

}  // namespace game
