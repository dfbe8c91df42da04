#pragma once
// The menu's one yes/no dialog, shared by four outbound requests: rate this
// game, the maker's other games, the privacy policy and quitting. Each request
// sets the dialog's texts and gives each answer button exactly one handler.
// The menu also asks for a rating on its own, once after 3 and once after 7
// completed levels.
//
// The dialog panel is the first child of this component's object. The four
// menu buttons that open it are wired when the scene starts.
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/UI.h"

namespace game {

class PopUpManager : public engine::Component {
public:
    // The live menu's dialog; the newest menu scene's takes the place.
    static engine::Ref<PopUpManager> instance;

    // The automatic rate prompts: "LevelsCompleted" above these asks once each.
    static constexpr int kFirstPromptAbove = 2;
    static constexpr int kSecondPromptAbove = 6;
    // Asked of the ad service each time the exit dialog opens.
    static constexpr int kExitInterstitial = 0;

    engine::Ref<engine::Button> rateButton, moreButton, exitButton, privacyButton;
    engine::Ref<engine::Button> yes, no;
    engine::Ref<engine::Text> heading, description;
    // Set by the scene from the service settings; the scene may put others.
    std::string moreGamesLink;
    std::string privacyPolicyLink;

    void Start() override;

    // The single entry point of the menu buttons and the answers; anything
    // other than the known commands is ignored.
    void onMainButtonClicked(const std::string& val);
    // Texts and answer handlers for "Rate", "More", "Privacy" or "Exit";
    // anything else changes nothing.
    void UpdatePopUpStatus(const std::string& val);
    // The store page of the maker's other game.
    void newGame();

    bool dialogShown() const;

private:
    void ShowDialog(bool on);
    void OpenAndClose(const std::string& url);
    void WireButton(const engine::Ref<engine::Button>& button, const char* command);
};

}  // namespace game
