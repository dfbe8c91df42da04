#pragma once
// The team deathmatch's results panels and status line of a map scene: built
// under the canvas, and wired to the mission controller.
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace game {
class GameManager;
}

namespace scenes {

// What the panels hand the controller; kept by value in its template.
struct TdmPanelsWiring {};

TdmPanelsWiring BuildTdmPanels(engine::GameObject* canvas, engine::GameObject* hud);
// Sets the controller's references and the panels' button listeners.
void WireTdmPanels(game::GameManager& gm, const TdmPanelsWiring& wire);

}  // namespace scenes
