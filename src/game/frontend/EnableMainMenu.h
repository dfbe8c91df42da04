#pragma once
// Switches one object on when its scene wakes: lets a scene keep an object off
// while it is built and bring it up with everything else in place.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace game {

class EnableMainMenu : public engine::Component {
public:
    engine::Ref<engine::GameObject> Object;

    void Awake() override;
};

}  // namespace game
