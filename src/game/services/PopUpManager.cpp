#include "game/services/PopUpManager.h"

#include <array>
#include <string_view>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "game/services/AdsManager.h"
#include "game/services/ServiceSettings.h"
#include "game/state/SavedData.h"

namespace game {

engine::Ref<PopUpManager> PopUpManager::instance;

namespace {

struct PopUpRequest {
    std::string_view name, heading, description, yes, no;
};

// "MORE GAMES" asks without a question mark; the player has always seen it so.
constexpr std::array<PopUpRequest, 4> kPopUpRequests{{
    {"Rate", "RATE US", "DO YOU WANT TO RATE THIS GAME?", "RateYes", "RateNo"},
    {"More", "MORE GAMES", "DO YOU WANT TO VISIT OUR MORE GAMES", "MoreYes", "MoreNo"},
    {"Privacy", "PRIVACY POLICY", "DO YOU WANT TO VISIT OUR PRIVACY POLICY?", "PrivacyYes", "PrivacyNo"},
    {"Exit", "EXIT GAME", "DO YOU WANT TO QUIT THE GAME?", "ExitYes", "ExitNo"},
}};

const PopUpRequest* FindPopUpRequest(std::string_view name) {
    for (const PopUpRequest& r : kPopUpRequests)
        if (r.name == name) return &r;
    return nullptr;
}

// A prompt counts as shown once its flag holds 1.
bool PromptDue(int levelsCompleted, int above, const char* flag) {
    return levelsCompleted > above && engine::PlayerPrefs::GetInt(flag) != 1;
}

}  // namespace

void PopUpManager::WireButton(const engine::Ref<engine::Button>& button, const char* command) {
    if (!button) return;  // a menu without that button
    const std::string cmd = command;
    button->onClick.AddListener({this, "onMainButtonClicked"}, [this, cmd] { onMainButtonClicked(cmd); });
}

void PopUpManager::Start() {
    WireButton(rateButton, "Rate");
    WireButton(moreButton, "More");
    WireButton(exitButton, "Exit");
    WireButton(privacyButton, "Privacy");
    instance = this;

    // Both flags are saved when the prompt shows, so a player past 7 levels who
    // has seen neither gets one dialog now and no second one later.
    const int levels = engine::PlayerPrefs::GetInt(SavedData::kLevelsCompleted);
    if (PromptDue(levels, kFirstPromptAbove, SavedData::kThree)) {
        onMainButtonClicked("Rate");
        engine::PlayerPrefs::SetInt(SavedData::kThree, 1);
    }
    if (PromptDue(levels, kSecondPromptAbove, SavedData::kSeven)) {
        onMainButtonClicked("Rate");
        engine::PlayerPrefs::SetInt(SavedData::kSeven, 1);
    }
}

void PopUpManager::UpdatePopUpStatus(const std::string& val) {
    const PopUpRequest* r = FindPopUpRequest(val);
    if (!r) return;
    heading->text = std::string(r->heading);
    description->text = std::string(r->description);
    // Every earlier request's handler goes first: one tap, one answer.
    const std::string yesCommand(r->yes), noCommand(r->no);
    yes->onClick.RemoveAllListeners();
    no->onClick.RemoveAllListeners();
    yes->onClick.AddListener({this, "onMainButtonClicked"}, [this, yesCommand] { onMainButtonClicked(yesCommand); });
    no->onClick.AddListener({this, "onMainButtonClicked"}, [this, noCommand] { onMainButtonClicked(noCommand); });
}

void PopUpManager::onMainButtonClicked(const std::string& val) {
    if (val == "Rate" || val == "More" || val == "Privacy") {
        UpdatePopUpStatus(val);
        ShowDialog(true);
    } else if (val == "Exit") {
        UpdatePopUpStatus(val);
        ShowDialog(true);
        // Asked before the player answers, whichever answer comes.
        if (AdsManager* ads = AdsManager::instance.get()) ads->ShowIntestitial(kExitInterstitial);
        else engine::Debug::Log("Pop-ups: no ad manager in this scene; the exit interstitial is not asked for");
    } else if (val == "RateYes") {
        OpenAndClose(ServiceSettings::Get().StorePage(engine::Application::identifier()));
    } else if (val == "MoreYes") {
        OpenAndClose(moreGamesLink);
    } else if (val == "PrivacyYes") {
        OpenAndClose(privacyPolicyLink);
    } else if (val == "ExitYes") {
        engine::Application::Quit();
    } else if (val == "RateNo" || val == "MoreNo" || val == "PrivacyNo" || val == "ExitNo") {
        ShowDialog(false);
    }
}

void PopUpManager::OpenAndClose(const std::string& url) {
    engine::Application::OpenURL(url);
    ShowDialog(false);
    // Until the dialog is set up again the yes button does nothing: a second
    // tap on a closing dialog opens no second page.
    yes->onClick.RemoveAllListeners();
}

void PopUpManager::newGame() { engine::Application::OpenURL(ServiceSettings::Get().links.otherGame); }

void PopUpManager::ShowDialog(bool on) {
    const auto& children = gameObject()->children();
    if (children.empty()) return;
    children.front()->SetActive(on);
}

bool PopUpManager::dialogShown() const {
    const auto& children = gameObject()->children();
    return !children.empty() && children.front()->activeSelf();
}

}  // namespace game
