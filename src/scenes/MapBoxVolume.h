#pragma once
// A piece of a map's static world as authored: the axis-aligned box it fills.
// Its object stands at the box's centre under the scene's static dressing; the
// box is kept whole here (centre and full extents, world space) for the
// physics and the navigation grid to be built from.
#include "engine/Component.h"
#include "engine/Math.h"

namespace scenes {

class BoxVolume : public engine::Component {
public:
    engine::Vector3 center;
    engine::Vector3 size;
};

}  // namespace scenes
