#pragma once
// A grenade the player threw: it flies under gravity until it meets something,
// where it rests, and bursts when its fuse ends. The blast reaches every AI
// body and vehicle within its radius once, carrying the thrower's record, so
// a kill by it is credited like a shot.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "packages/ai/OwnerRecord.h"

namespace player {

class Grenade : public engine::Component {
public:
    engine::Vector3 velocity;
    float gravity = 9.81f;
    float fuse = 2.5f;
    float blastRadius = 5;
    float damage = 150;
    ai::OwnerRecord owner;
    // The thrower: its own colliders neither stop the flight nor take the blast.
    engine::Ref<engine::GameObject> thrower;
    bool exploded = false;

    void Start() override;
    void FixedUpdate() override;
    // The burst: damages what is in the radius and removes the grenade.
    void Explode();

    // A new grenade at `from`, moving at `velocity`.
    static Grenade* Throw(engine::Vector3 from, engine::Vector3 velocity, float fuse, float blastRadius, float damage,
                          ai::OwnerRecord owner, engine::GameObject* thrower);

private:
    bool resting_ = false;
};

}  // namespace player
