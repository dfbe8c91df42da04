#pragma once
// A hint that goes away: after `delay` game seconds, or, with `OtherWorking`,
// no sooner than the player zooms (the "Zoom" axis leaves 0), however long that takes.
#include "engine/Component.h"
#include "engine/Routine.h"

namespace game {

class OffObject_Delay : public engine::Component {
public:
    static constexpr const char* kZoomAxis = "Zoom";

    float delay = 3;
    bool OtherWorking = false;

    void OnEnable() override;
    void Update() override;

private:
    engine::Routine HideLater();
};

}  // namespace game
