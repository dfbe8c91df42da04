#include "game/props/autoOffObjectSc.h"

#include "engine/GameObject.h"

namespace game {

// A routine ends with its object's deactivation, so a hidden and shown again
// object waits its whole delay again.
void autoOffObjectSc::OnEnable() { StartCoroutine(HideLater()); }

engine::Routine autoOffObjectSc::HideLater() {
    co_await engine::WaitForSeconds(Delay);
    gameObject()->SetActive(false);
}

}  // namespace game
