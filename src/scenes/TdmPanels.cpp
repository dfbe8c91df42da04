#include "scenes/TdmPanels.h"

#include "game/mission/GameManager.h"
#include "scenes/Widgets.h"

namespace scenes {

TdmPanelsWiring BuildTdmPanels(engine::GameObject* canvas, engine::GameObject* hud) {
    (void)canvas;
    (void)hud;
    return {};
}

void WireTdmPanels(game::GameManager& gm, const TdmPanelsWiring& wire) {
    (void)gm;
    (void)wire;
}

}  // namespace scenes
