#pragma once
// Follows `SetPositionToObject` by position only, each frame; its own
// rotation stays as it is (a marker that rides along without turning).
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace game {

class SetToAnyPosition : public engine::Component {
public:
    engine::Ref<engine::Transform> SetPositionToObject;

    void Update() override;
};

}  // namespace game
