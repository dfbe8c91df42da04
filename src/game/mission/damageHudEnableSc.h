#pragma once
// Put on a panel: while the panel is open the mission's damage indicators are
// hidden, and they come back when it closes (if they still exist).
#include "engine/Component.h"

namespace game {

class damageHudEnableSc : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
