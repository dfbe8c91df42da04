#include "scenes/AimControls.h"

#include "game/controls/SmoothMouseLook.h"
#include "packages/player/PlayerController.h"
#include "packages/player/PlayerRig.h"
#include "scenes/Widgets.h"

namespace scenes {

AimControlsWiring BuildAimControls(const player::PlayerRig& rig, const AimControlsParts& /*parts*/) {
    AimControlsWiring out;
    player::PlayerController& pc = *rig.controller;
    engine::GameObject* camera = MakeObject("MainCamera", rig.body, true, {0, pc.eyeHeight, 0});
    camera->setTag("MainCamera");
    auto* look = camera->AddComponent<game::SmoothMouseLook>();
    look->player = rig.body;
    look->controller = &pc;
    pc.view = camera->transform();
    return out;
}

void WireAimControls(game::GameManager& /*gm*/, const AimControlsWiring& /*wire*/) {}

void AddAimLockZone(engine::GameObject* /*soldier*/) {}

}  // namespace scenes
