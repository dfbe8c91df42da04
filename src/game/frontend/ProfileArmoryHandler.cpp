/*
 * Shows the saved avatar and flag when the panel comes on and stores new choices in PlayerPrefs.
 * OnEnable sends the saved avatar through AvatarSelect and names each flag button after its index;
 * Select_Country later reads that name back through PressedControlNumber. Both choices pass
 * through At before anything is written, so an index outside its list changes neither the pictures
 * nor the saved value.
 */
#include "game/frontend/ProfileArmoryHandler.h"

#include <string>

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "game/frontend/PressedControl.h"
#include "game/state/PlaySelection.h"
#include "game/state/SavedData.h"

namespace game {

engine::Ref<ProfileArmoryHandler> ProfileArmoryHandler::instance;

namespace {
using engine::PlayerPrefs;

// The sprite at a saved index; an index the list has no entry for shows nothing
// new (the record may hold anything).
bool At(const std::vector<engine::Sprite>& list, int index, engine::Sprite& out) {
    if (index < 0 || size_t(index) >= list.size()) return false;
    out = list[size_t(index)];
    return true;
}
}  // namespace

void ProfileArmoryHandler::Awake() { instance = this; }

void ProfileArmoryHandler::OnEnable() {
    AvatarSelect(PlayerPrefs::GetInt(SavedData::kPlayerAvatar));
    // Stops at the shorter list: surplus buttons keep the picture and name the scene gave them.
    for (size_t i = 0; i < CountryFlags.size() && i < FlagSprites.size(); ++i) {
        CountryFlags[i]->sprite = FlagSprites[i];
        // Select_Country parses this name, so it must stay a bare number.
        CountryFlags[i]->gameObject()->setName(std::to_string(i));
    }
    engine::Sprite flag;
    if (ProfileCountry && At(FlagSprites, PlayerPrefs::GetInt(SavedData::kCountryFlag), flag))
        ProfileCountry->sprite = flag;
}

void ProfileArmoryHandler::AvatarSelect(int index) {
    engine::Sprite avatar;
    if (!At(AllAvatars, index, avatar)) {
        engine::Debug::LogWarning("there is no avatar " + std::to_string(index));
        return;
    }
    TopBarAvatar->sprite = avatar;
    ProfileAvatar->sprite = avatar;
    // Every frame is set, not just the chosen one, which also switches off the previous highlight.
    for (size_t i = 0; i < AvatarHighlighter.size(); ++i) AvatarHighlighter[i]->SetActive(int(i) == index);
    // On the call from OnEnable this writes back the index that was just read.
    PlayerPrefs::SetInt(SavedData::kPlayerAvatar, index);
}

void ProfileArmoryHandler::AvatarSelection() {
    AvatarSelectoinPanel->SetActive(true);
    CountrySelectionPanel->SetActive(false);
    if (otherSubPanel) otherSubPanel->SetActive(false);
}

void ProfileArmoryHandler::CountrySelection() {
    CountrySelectionPanel->SetActive(true);
    AvatarSelectoinPanel->SetActive(false);
    if (otherSubPanel) otherSubPanel->SetActive(false);
}

void ProfileArmoryHandler::Select_Country() {
    // The pressed flag button's name is its country number.
    const auto country = PressedControlNumber();
    engine::Sprite flag;
    if (!country) return;
    if (!At(FlagSprites, *country, flag)) {
        engine::Debug::LogWarning("there is no country " + std::to_string(*country) + " in the flag list");
        return;
    }
    currentCountry = *country;
    PlayerPrefs::SetInt(SavedData::kCountryFlag, *country);
    ProfileCountry->sprite = flag;
}

}  // namespace game
