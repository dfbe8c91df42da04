/*
 * Waking activates the referenced object, so the reference must be set beforehand.
 */
#include "game/frontend/EnableMainMenu.h"

namespace game {

void EnableMainMenu::Awake() { Object->SetActive(true); }

}  // namespace game
