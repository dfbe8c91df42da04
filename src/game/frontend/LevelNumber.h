#pragma once
// A level's number as the scene authors it; nothing reads it.
#include "engine/Component.h"

namespace game {

class LevelNumber : public engine::Component {
public:
    int Number = 0;
};

}  // namespace game
