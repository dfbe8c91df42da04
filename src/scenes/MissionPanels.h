#pragma once
// The mission's end, pause and loading panels of a map scene: built under the
// canvas with the HUD's pause button, and wired to the mission controller.
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace game {
class GameManager;
}

namespace scenes {

// What the panels hand the controller; kept by value in its template.
struct MissionPanelsWiring {};

MissionPanelsWiring BuildMissionPanels(engine::GameObject* canvas, engine::GameObject* hud);
// Sets the controller's references and the panels' button listeners.
void WireMissionPanels(game::GameManager& gm, const MissionPanelsWiring& wire);

}  // namespace scenes
