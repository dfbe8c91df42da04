// The menu's yes/no dialog in the built menu: the automatic rate prompts, the
// four requests with their texts and answers, and the links they open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MainMenuFixture.h"
#include "MenuTap.h"
#include "engine/PrefsStore.h"
#include "game/services/PopUpManager.h"
#include "game/services/ServiceSettings.h"
#include "game/state/SavedData.h"
#include "packages/ads/AdService.h"

namespace {

using engine::PlayerPrefs;
using game::PopUpManager;
using game::SavedData;
using testsupport::MainMenuFixture;
using testsupport::Tap;

// These tests drive the dialog by tapping menu buttons or by calling
// PopUpManager::onMainButtonClicked with a command word. A request sets the heading, the
// description and one handler on each answer button, and the tapped answer then runs its handler.
// Results are read from the dialog's visibility, the listener counts, the saved prefs, the list of
// opened URLs and the quit flag. Levels and prompt flags must be saved before the menu starts,
// because the automatic prompt is decided during that start.
constexpr const char* kPopUpDialog = "Canvas/PopUps/Dialog";
constexpr const char* kPopUpYes = "Canvas/PopUps/Dialog/YesBtn";
constexpr const char* kPopUpNo = "Canvas/PopUps/Dialog/NoBtn";

class PopUpDialog : public MainMenuFixture {
protected:
    // A flag given as 0 is not written at all, so the default arguments stand for a player whose
    // prefs have no such key.
    void StartReturning(int levelsCompleted, int three = 0, int seven = 0) {
        Returning();
        PlayerPrefs::SetInt(SavedData::kLevelsCompleted, levelsCompleted);
        if (three) PlayerPrefs::SetInt(SavedData::kThree, three);
        if (seven) PlayerPrefs::SetInt(SavedData::kSeven, seven);
        Start();
    }
    // Dereferenced without a check, so call it only after StartReturning has brought the menu up.
    static PopUpManager& PopUps() { return *PopUpManager::instance; }
    // Listeners are counted because a handler left over from an earlier request would not show in
    // the texts, but would run along with the new one.
    static size_t YesHandlers() { return At<engine::Button>(kPopUpYes)->onClick.listenerCount(); }
    static size_t NoHandlers() { return At<engine::Button>(kPopUpNo)->onClick.listenerCount(); }
    // Opens the settings panel, where the buttons that ask first are.
    void OpenSettings() {
        // Goes home first, since the settings button sits on the main menu panel.
        Tap("Canvas/NavBar/HomeBtn");
        Tap("Canvas/MainMenuPanel/SettingsBtn");
    }
};

// ---------------------------------------------------------------- the automatic rate prompts

struct PopUpPromptCase {
    const char* name;
    int levels, three, seven;
    bool asked;
    // The flags expected right after the start, before any answer. For a case that is not asked
    // they equal the values put in.
    int threeAfter, sevenAfter;
};

// WithParamInterface adds only GetParam; the fixture already derives from testing::Test, so
// TestWithParam would bring in that base a second time.
class PopUpPrompt : public PopUpDialog, public testing::WithParamInterface<PopUpPromptCase> {};

TEST_P(PopUpPrompt, TheMenuAsksForARatingOnceAfterThreeAndOnceAfterSevenLevels) {
    const PopUpPromptCase& c = GetParam();
    StartReturning(c.levels, c.three, c.seven);
    EXPECT_EQ(Shown(kPopUpDialog), c.asked);
    if (c.asked) {
        EXPECT_EQ(TextAt("Canvas/PopUps/Dialog/Heading"), "RATE US");
        EXPECT_EQ(TextAt("Canvas/PopUps/Dialog/Description"), "DO YOU WANT TO RATE THIS GAME?");
        // Asked twice at one start is still one dialog, answered once.
        EXPECT_EQ(YesHandlers(), 1u);
        EXPECT_EQ(NoHandlers(), 1u);
    }
    // No answer has been tapped yet, so these checks show that asking alone sets the flags. With
    // seven levels and neither flag set, both become 1 although a single dialog is shown.
    EXPECT_EQ(PlayerPrefs::GetInt(SavedData::kThree), c.threeAfter);
    EXPECT_EQ(PlayerPrefs::GetInt(SavedData::kSeven), c.sevenAfter);
    EXPECT_EQ(Errors(), 0) << ErrorLines();
}

INSTANTIATE_TEST_SUITE_P(
    Levels, PopUpPrompt,
    testing::Values(PopUpPromptCase{"TwoLevels", 2, 0, 0, false, 0, 0},
                    PopUpPromptCase{"ExactlyThree", 3, 0, 0, true, 1, 0},
                    PopUpPromptCase{"SixAfterTheFirst", 6, 1, 0, false, 1, 0},
                    PopUpPromptCase{"ExactlySevenAfterTheFirst", 7, 1, 0, true, 1, 1},
                    PopUpPromptCase{"SevenSeenNeither", 7, 0, 0, true, 1, 1},
                    PopUpPromptCase{"ManySeenBoth", 40, 1, 1, false, 1, 1},
                    // Only 1 counts as shown: another value asks again.
                    PopUpPromptCase{"AFlagOtherThanOne", 3, 2, 0, true, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Walks both records in step, so the same entries in another order would count as different. The
// size check comes first because the loop tests only the end of a.
bool PopUpSameRecord(const engine::PrefEntries& a, const engine::PrefEntries& b) {
    if (a.size() != b.size()) return false;
    for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib)
        if (ia->first != ib->first || !engine::SameValue(ia->second, ib->second)) return false;
    return true;
}

TEST_F(PopUpDialog, NoSavesNothingAndThePromptDoesNotComeBack) {
    StartReturning(7);
    ASSERT_TRUE(Shown(kPopUpDialog));
    // A copy taken after the prompt has appeared, because showing it already writes the flags.
    // What is compared is the effect of the No alone.
    const engine::PrefEntries before = w.prefs().entries();
    Tap(kPopUpNo);
    EXPECT_FALSE(Shown(kPopUpDialog));
    EXPECT_TRUE(PopUpSameRecord(w.prefs().entries(), before));
    EXPECT_TRUE(w.app().openedUrls.empty());

    // The prefs outlive the scene change: the level count is still 7, but both flags are now 1, so
    // nothing is asked.
    engine::SceneManager::LoadScene("MainMenu");  // the next visit of the menu
    w.Step();
    EXPECT_FALSE(Shown(kPopUpDialog));
}

// ---------------------------------------------------------------- the requests

struct PopUpRequestCase {
    const char* button;  // under Canvas/SettingsPanel
    const char* heading;
    const char* description;
};

TEST_F(PopUpDialog, EachButtonSetsItsTextsAndOneHandlerPerAnswer) {
    StartReturning(0);
    OpenSettings();
    const PopUpRequestCase cases[] = {
        {"RateBtn", "RATE US", "DO YOU WANT TO RATE THIS GAME?"},
        {"MoreBtn", "MORE GAMES", "DO YOU WANT TO VISIT OUR MORE GAMES"},  // no question mark
        {"PrivacyBtn", "PRIVACY POLICY", "DO YOU WANT TO VISIT OUR PRIVACY POLICY?"},
        {"QuitBtn", "EXIT GAME", "DO YOU WANT TO QUIT THE GAME?"},
    };
    // One after the other without closing: each request replaces the last one.
    for (const auto& c : cases) {
        Tap(std::string("Canvas/SettingsPanel/") + c.button);
        EXPECT_TRUE(Shown(kPopUpDialog)) << c.button;
        EXPECT_EQ(TextAt("Canvas/PopUps/Dialog/Heading"), c.heading);
        EXPECT_EQ(TextAt("Canvas/PopUps/Dialog/Description"), c.description);
        EXPECT_EQ(YesHandlers(), 1u) << c.button;
        EXPECT_EQ(NoHandlers(), 1u) << c.button;
    }
    // The last request was to quit, so this No has to turn that one down; no earlier request may
    // run either.
    Tap(kPopUpNo);
    EXPECT_FALSE(Shown(kPopUpDialog));
    EXPECT_FALSE(w.quitRequested());
    EXPECT_TRUE(w.app().openedUrls.empty());
}

TEST_F(PopUpDialog, UnknownCommandsChangeNothing) {
    StartReturning(0);
    // Gives the dialog known contents before the bad commands. No closes it but leaves the heading
    // and the Yes handler in place, so the checks after the loop can tell whether a command
    // touched them.
    PopUps().onMainButtonClicked("More");
    Tap(kPopUpNo);
    // Near misses on purpose: the empty string, a wrong case, a trailing space and "ExitYES".
    // Command words have to match exactly, both as a request and as an answer.
    for (const char* val : {"", "rate", "Rate ", "Yes", "ExitYES", "Bogus"}) {
        PopUps().onMainButtonClicked(val);
        PopUps().UpdatePopUpStatus(val);
    }
    EXPECT_FALSE(Shown(kPopUpDialog));
    EXPECT_EQ(TextAt("Canvas/PopUps/Dialog/Heading"), "MORE GAMES");
    EXPECT_EQ(YesHandlers(), 1u);
    EXPECT_FALSE(w.quitRequested());
    EXPECT_TRUE(w.app().openedUrls.empty());
}

TEST_F(PopUpDialog, EachYesOpensItsPageOnceAndLeavesYesEmptyUntilTheNextRequest) {
    StartReturning(0);
    OpenSettings();
    const game::StoreLinks& links = game::ServiceSettings::Get().links;
    const struct {
        const char* button;
        // The rate page is put together from a common prefix and the application's identifier; the
        // other two come whole from the settings.
        std::string url;
    } cases[] = {
        {"RateBtn", links.appDetails + engine::Application::identifier()},
        {"MoreBtn", links.makerGames},
        {"PrivacyBtn", links.privacyPolicy},
    };
    for (const auto& c : cases) {
        // Emptied for each case so that the whole list can be compared, which also catches a page
        // opened twice or a page of another request.
        w.app().openedUrls.clear();
        Tap(std::string("Canvas/SettingsPanel/") + c.button);
        Tap(kPopUpYes);
        EXPECT_EQ(w.app().openedUrls, std::vector<std::string>{c.url}) << c.button;
        EXPECT_FALSE(Shown(kPopUpDialog)) << c.button;
        // Unlike No, which leaves its request's handlers in place, Yes removes its own.
        EXPECT_EQ(YesHandlers(), 0u) << c.button;
        // A yes pressed again (the dialog shown by other code) opens nothing more.
        At<engine::Button>(kPopUpYes)->onClick.Invoke();
        EXPECT_EQ(w.app().openedUrls.size(), 1u) << c.button;
    }
    w.app().openedUrls.clear();
    // This button opens its page at once, with no dialog and no Yes in between.
    Tap("Canvas/SettingsPanel/NewGameBtn");
    EXPECT_EQ(w.app().openedUrls, std::vector<std::string>{links.otherGame});
    EXPECT_FALSE(w.quitRequested());
}

TEST_F(PopUpDialog, TheScenesOwnLinksAreTheOnesOpened) {
    StartReturning(0);
    OpenSettings();
    // Set on the manager after the menu has started, so the links have to be read when the request
    // is made or answered, not fixed at the start.
    PopUps().moreGamesLink = "https://example.org/more";
    PopUps().privacyPolicyLink = "https://example.org/privacy";
    Tap("Canvas/SettingsPanel/MoreBtn");
    Tap(kPopUpYes);
    Tap("Canvas/SettingsPanel/PrivacyBtn");
    Tap(kPopUpYes);
    EXPECT_EQ(w.app().openedUrls, (std::vector<std::string>{"https://example.org/more", "https://example.org/privacy"}));
}

TEST_F(PopUpDialog, TheExitDialogAsksForTheInterstitialBeforeTheAnswerAndYesQuits) {
    StartReturning(0);
    auto& ads = ads::AdService::Get();
    // Readiness is waited for, and the ASSERT ends the test here if it never comes, instead of
    // letting the count below fail for an unrelated reason.
    ASSERT_TRUE(StepUntil([&] { return ads.IsInterstitialReady(PopUpManager::kExitInterstitial); }, 10));
    // Only the growth from here counts, so ads shown during the start do not matter.
    const size_t before = ads.shown().size();
    PopUps().onMainButtonClicked("Exit");
    EXPECT_TRUE(Shown(kPopUpDialog));
    // An ASSERT, because back() below needs a non-empty list.
    ASSERT_EQ(ads.shown().size(), before + 1);
    EXPECT_EQ(ads.shown().back().kind, ads::AdKind::Interstitial);
    EXPECT_EQ(ads.shown().back().placement, PopUpManager::kExitInterstitial);
    EXPECT_FALSE(w.quitRequested()) << "nothing is decided before the answer";

    Tap(kPopUpYes);
    EXPECT_TRUE(w.quitRequested());
    EXPECT_EQ(Errors(), 0) << ErrorLines();
}

TEST_F(PopUpDialog, TheShadeComesWithTheDialogAndATapOnItAnswersNo) {
    // Three completed levels bring up the automatic rate prompt, so a dialog is open without any
    // tap.
    StartReturning(3);
    ASSERT_TRUE(Shown(kPopUpDialog));
    EXPECT_TRUE(Shown("Canvas/PopUpShade"));
    Tap("Canvas/PopUpShade");
    EXPECT_FALSE(Shown(kPopUpDialog));
    EXPECT_FALSE(Shown("Canvas/PopUpShade"));
    EXPECT_TRUE(w.app().openedUrls.empty());
    // A second request after the shade was tapped away shows that it comes back with each dialog
    // and not just with the automatic one.
    PopUps().onMainButtonClicked("Privacy");
    EXPECT_TRUE(Shown("Canvas/PopUpShade"));
}

}  // namespace
