/*
 * Writes the saved value into a text once, so a streak saved later does not change what is shown.
 */
#include "game/mission/MaxStreakShow.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/UI.h"
#include "game/state/SavedData.h"

namespace game {

void MaxStreakShow::Start() {
    if (auto* text = GetComponent<engine::Text>())
        text->text = "MAX KILL STREAK : " + std::to_string(engine::PlayerPrefs::GetInt(SavedData::kMaxKillStreak));
}

}  // namespace game
