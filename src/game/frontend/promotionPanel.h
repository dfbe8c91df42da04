#pragma once
// Brings a promotion panel's items in one after another, then its stars: each
// flies to its slot and grows to the slot's size with a back ease. Starts over
// from the first item every time the panel is switched on.
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Transform.h"

namespace game {

class promotionPanel : public engine::Component {
public:
    static constexpr float kMoveSeconds = 0.2f;
    static constexpr float kScaleSeconds = 0.3f;
    static constexpr double kStepWait = 0.3;
    static constexpr double kStarsWait = 0.6;

    std::vector<engine::Ref<engine::GameObject>> objects;  // the items, in order
    std::vector<engine::Ref<engine::Transform>> _pos;      // one slot per item
    std::vector<engine::Ref<engine::GameObject>> _stars;
    std::vector<engine::Ref<engine::Transform>> _posStars;  // one slot per star
    bool _boo = false;                                      // play the stars

    void OnEnable() override;

    bool animating() const { return routine_.running(); }

private:
    engine::Routine BringIn();
    engine::Coroutine routine_;
};

}  // namespace game
