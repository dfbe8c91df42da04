#pragma once
// The moving ad-icon strip: while it is up, every 3 s of game time (the first
// time after 1 s) each icon glides for 1 s one slot on, and the one at the
// last slot glides back to the first. Each time it comes up, every icon
// starts again from its fixed slot.
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace game {

class AdIconsMoverSc : public engine::Component {
public:
    static constexpr double kFirstStep = 1;
    static constexpr double kStepEvery = 3;
    static constexpr float kMoveSeconds = 1;

    std::vector<engine::Ref<engine::Transform>> IconPosition;  // the slots, 0 to 3
    std::vector<engine::Ref<engine::GameObject>> Icons;        // each with an IconTriggerCollider

    void OnEnable() override;
    void OnDisable() override;

    // One step of every icon, in Icons order.
    void MoveIcons();
};

}  // namespace game
