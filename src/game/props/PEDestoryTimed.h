#pragma once
// Sits on the one-shot particle effects and does nothing: an effect carrying
// it plays out and stays, as the scenes expect of it.
#include "engine/Component.h"

namespace game {

class PEDestoryTimed : public engine::Component {};

}  // namespace game
