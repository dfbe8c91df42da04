/*
 * Hands the whole object, not just this component, to the engine's delayed destroy.
 */
#include "game/props/DestroyFloatingText.h"

#include "engine/Scene.h"

namespace game {

void DestroyFloatingText::Start() { engine::Destroy(gameObject(), destroyTime); }

}  // namespace game
