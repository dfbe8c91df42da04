/*
 * Each enable starts a coroutine that waits, then replaces the renderer's material list; the mesh
 * is checked after the wait.
 */
#include "game/props/MaterialSwaper.h"

namespace game {

void MaterialSwaper::OnEnable() { StartCoroutine(SwapLater()); }

engine::Routine MaterialSwaper::SwapLater() {
    co_await engine::WaitForSeconds(kSwapSeconds);
    if (scopeMesh) scopeMesh->materials = scopeMaterials;
}

}  // namespace game
