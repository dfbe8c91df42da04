/*
 * Picks a random name at start; an empty list leaves characterName and the text untouched.
 */
#include "game/frontend/PlayerName.h"

#include "engine/Random.h"

namespace game {

void PlayerName::Start() {
    if (names.empty()) return;
    characterName = names[size_t(engine::Random::Range(0, int(names.size())))];
    if (textName) textName->text = characterName;
}

}  // namespace game
