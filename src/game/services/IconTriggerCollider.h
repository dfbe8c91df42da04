#pragma once
// One icon of the moving ad-icon strip: the slot it is at, the slot it starts
// at whenever it is switched on or off, and the jump back to the start of the
// strip once it touches the strip's end (a trigger tagged "Finish").
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace game {

class IconTriggerCollider : public engine::Component {
public:
    static constexpr const char* kFinishTag = "Finish";
    // How long after touching the end the icon jumps back.
    static constexpr double kJumpBackDelay = 0.5;

    int PositionNumber = 0;  // slot the icon is at, 0 to 3
    int FixNumber = 0;       // slot it starts at
    engine::Ref<engine::Transform> InitialPositionp;  // where it jumps back to

    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider* other) override;

    // Back to InitialPositionp, at slot 0.
    void JumpBack();
};

}  // namespace game
