#pragma once
// The profile's own sub-screen: choosing the avatar picture and the country
// flag. Both are saved the moment they are chosen.
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/UI.h"

namespace game {

class ProfileArmoryHandler : public engine::Component {
public:
    static engine::Ref<ProfileArmoryHandler> instance;

    std::vector<engine::Sprite> AllAvatars;  // same numbering as the menu's avatars
    engine::Ref<engine::Image> TopBarAvatar, ProfileAvatar;
    std::vector<engine::Ref<engine::GameObject>> AvatarHighlighter;  // one frame per avatar button
    std::vector<engine::Ref<engine::Image>> CountryFlags;             // the flag buttons
    std::vector<engine::Sprite> FlagSprites;                          // by country number
    engine::Ref<engine::Image> ProfileCountry;
    int currentCountry = 0;
    engine::Ref<engine::GameObject> AvatarSelectoinPanel, CountrySelectionPanel;
    engine::Ref<engine::GameObject> otherSubPanel;  // the profile's third sub-panel, hidden by both

    void Awake() override;
    void OnEnable() override;

    void AvatarSelect(int index);
    void AvatarSelection();
    void CountrySelection();
    // The pressed flag button's name is its country number.
    void Select_Country();
};

}  // namespace game
