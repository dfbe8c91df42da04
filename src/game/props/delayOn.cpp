/*
 * Each enable starts a timed coroutine; the target is checked only after the wait.
 */
#include "game/props/delayOn.h"

namespace game {

void delayOn::OnEnable() { StartCoroutine(ShowLater()); }

engine::Routine delayOn::ShowLater() {
    co_await engine::WaitForSeconds(delay);
    if (PickUps) PickUps->SetActive(true);
}

}  // namespace game
