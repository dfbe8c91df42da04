/*
 * Reads the saved score once, at start; an object without a Text component is left alone.
 */
#include "game/frontend/ShowHighScore.h"

#include <string>

#include "engine/PlayerPrefs.h"
#include "engine/UI.h"
#include "game/state/SavedData.h"

namespace game {

void ShowHighScore::Start() {
    if (auto* text = GetComponent<engine::Text>())
        text->text = std::to_string(engine::PlayerPrefs::GetInt(SavedData::kHighScore));
}

}  // namespace game
