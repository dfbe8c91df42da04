#include "scenes/MissionPanels.h"

#include "game/mission/GameManager.h"
#include "scenes/Widgets.h"

namespace scenes {

MissionPanelsWiring BuildMissionPanels(engine::GameObject* canvas, engine::GameObject* hud) {
    (void)canvas;
    (void)hud;
    return {};
}

void WireMissionPanels(game::GameManager& gm, const MissionPanelsWiring& wire) {
    (void)gm;
    (void)wire;
}

}  // namespace scenes
