#include "game/props/ObjectOn.h"

namespace game {

void ObjectOn::OnEnable() {
    if (BackBtn) BackBtn->SetActive(true);
}

// Also at a scene change, when the button may already be gone.
void ObjectOn::OnDisable() {
    if (BackBtn) BackBtn->SetActive(false);
}

}  // namespace game
