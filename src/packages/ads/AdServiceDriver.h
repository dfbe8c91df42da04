#pragma once
// The ad service's hold on the frame loop: one object kept across scene loads
// whose every frame lets the service answer what has come due. It lives in the
// current world, so a new world (a test, a new run) gets a new one.
#include "engine/Component.h"

namespace ads {

class AdServiceDriver : public engine::Component {
public:
    void Update() override;
};

}  // namespace ads
