/*
 * Starts the surface's build once; surface must be assigned before Start runs.
 */
#include "game/props/NavmensBaker.h"

namespace game {

void NavmensBaker::Start() { surface->BuildNavMesh(); }

}  // namespace game
