#pragma once
// The player's aim in a map scene: the camera of the player rig with its look,
// the aim-assist ray and the automatic fire below it, the crosshair's animation
// and the lock zones the assist ray finds on enemy soldiers.
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace game {
class GameManager;
class SmoothMouseLook;
}
namespace player {
struct PlayerRig;
}

namespace scenes {

// Where the assist ray finds enemies: a trigger on its own layer, so shots,
// sight and walking never meet it.
inline constexpr int kAimLockLayer = 12;

// What the aim hands the mission controller; kept by value in its template.
struct AimControlsWiring {
    engine::Ref<engine::Transform> AimingDirection;
    std::vector<engine::Ref<engine::GameObject>> FireButtons;
};

struct AimControlsParts {
    engine::GameObject* crossHair = nullptr;              // the HUD's crosshair
    std::vector<engine::GameObject*> fireButtons;         // the HUD's fire buttons
};

// Builds the rig's camera ("MainCamera" below the body, at eye height) and the
// aim objects, and makes the camera the player's view.
AimControlsWiring BuildAimControls(const player::PlayerRig& rig, const AimControlsParts& parts);
void WireAimControls(game::GameManager& gm, const AimControlsWiring& wire);
// The lock zone of an enemy soldier whose root is `soldier`.
void AddAimLockZone(engine::GameObject* soldier);

}  // namespace scenes
