#pragma once
// The gun an AI soldier fires: a hit-scan shot along a ray from the muzzle.
// Each shot carries the gun's damage and its owner's record; the record reaches
// the body it hits before the damage does.
#include "engine/Component.h"
#include "engine/Hook.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Physics.h"
#include "packages/ai/OwnerRecord.h"

namespace engine {
class Transform;
}

namespace ai {

struct AIGunHooks {
    engine::Hook<float()> maxDamage{5};     // damage per shot (the glue's maxDamage), read at each shot. Unwired: 5
    engine::Hook<OwnerRecord()> currentInfo; // the shooter's record (the glue's currentInfo). Unwired: none
};

// What one shot did.
struct ShotResult {
    bool hit = false;            // it met a collider within range
    engine::Vector3 point;
    engine::GameObject* struck = nullptr;
    float damage = 0;            // applied to a body (after a zone's multiplier); 0 for a wall
};

class AIGun : public engine::Component {
public:
    AIGunHooks hooks;

    engine::Ref<engine::Transform> muzzle;  // shots leave here; the object's position 1.4 m up when unset
    float range = 60;
    int hitMask = engine::kAllLayers;
    int shotsFired = 0;
    // The last shot and the frame step it left in (World::eventFrame): a front
    // end draws its flash and where it landed without asking the gun to fire again.
    long lastShotFrame = -1;
    ShotResult lastShot;

    // Fires one shot at `aimPoint`, spread by `inaccuracy`, of `damage` (the
    // gun's maxDamage when higher). Colliders of its own fighter are passed through.
    ShotResult Fire(engine::Vector3 aimPoint, float inaccuracy, float damage = 0);
    engine::Vector3 origin() const;
};

}  // namespace ai
