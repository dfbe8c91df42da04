// The menu scene's start: first-run defaults, the player's name, the profile
// summary, the saved settings in their widgets, the music, the lobby values.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <utility>

#include "MainMenuFixture.h"
#include "game/mission/SoundManager.h"
#include "game/tdm/TDMPlayersHandlerScript.h"
#include "packages/analytics/AnalyticsService.h"

namespace {

using engine::PlayerPrefs;
using game::CurrentMenu;
using game::MainMenuManager;
using testsupport::MainMenuFixture;

// Brings the menu scene up on a chosen PlayerPrefs record and checks what its start writes back,
// shows in the widgets, plays and hands to the lobby. Values go into the record before Start or
// Load, because the menu reads them as it comes up; the checks then look widgets up by scene path.
// A record left blank takes the first-run path, and Returning skips it. Calling Start twice in a
// test rebuilds the scene on the same record, like a second launch. Tests that need several random
// seeds build one MainMenuWorld per seed instead of using the fixture.
constexpr const char* kProfile = "Canvas/ProfileViewPanel/";

// The number of a generated "Player_" name, -1 when the text is not one.
int GeneratedNumber(const std::string& name) {
    const std::string prefix = "Player_";
    // With position 0, rfind can match at the start alone, so this is a prefix test. A bare
    // "Player_" is refused here because the digit loop would pass over it and stoi throws on an
    // empty string.
    if (name.rfind(prefix, 0) != 0 || name.size() == prefix.size()) return -1;
    // A sign, space or letter gives -1, so "Player_12a" is not a generated name and -1 can't be
    // mistaken for a real number. The cast is needed because isdigit is undefined for a negative
    // char, which a non-ASCII byte can be.
    for (size_t i = prefix.size(); i < name.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) return -1;
    return std::stoi(name.substr(prefix.size()));
}

// ---------------------------------------------------------------- first and second start

class MainMenuStart : public MainMenuFixture {};

// Returning is left out on purpose: the record then has no FirstTime and no name, and the start
// must write both along with the guns.
TEST_F(MainMenuStart, FirstStartGrantsTheStarterGunsNamesThePlayerAndOpensTheProfile) {
    Start();
    EXPECT_EQ(PlayerPrefs::GetInt("Gun0"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Gun1"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("FirstTime"), 1);
    const std::string name = PlayerPrefs::GetString("PlayerName");
    const int n = GeneratedNumber(name);
    // A name of the wrong form comes back as -1 and fails the lower bound, so the two limits check
    // the form as well as the range.
    EXPECT_GE(n, 10000) << name;
    EXPECT_LE(n, 899999) << name;
    EXPECT_EQ(TextAt(std::string(kProfile) + "PlayerNameText"), name);
    EXPECT_EQ(TextAt(std::string(kProfile) + "PlayerNameInput/Placeholder"), name);

    EXPECT_EQ(Menu().currentTab, CurrentMenu::Profile);
    EXPECT_TRUE(Shown("Canvas/ProfileViewPanel"));
    EXPECT_FALSE(Shown("Canvas/MainMenuPanel"));
    EXPECT_TRUE(Shown(std::string(kProfile) + "SaveBtn"));
    EXPECT_FALSE(Shown(std::string(kProfile) + "PlayBtn"));
    EXPECT_TRUE(Shown("Canvas/BtnStart"));
    EXPECT_TRUE(At<engine::Animator>(std::string(kProfile) + "PlayerNameSide")->enabled());
    EXPECT_FLOAT_EQ(At<engine::Slider>("Canvas/SettingsPanel/SensitivitySlider")->value(), 2.0f);
}

TEST_F(MainMenuStart, SecondStartNeitherGrantsNorOpensTheProfile) {
    Start();
    const std::string name = PlayerPrefs::GetString("PlayerName");
    // Changed behind the menu's back, so a second grant would show.
    PlayerPrefs::SetInt("Gun1", 0);
    // 3.5 differs from the 2.0 that a first start sets, so the slider check at the end can tell a
    // value read from the record from a default put back.
    PlayerPrefs::SetFloat("cameraSenstivity", 3.5f);

    Start();
    EXPECT_EQ(PlayerPrefs::GetInt("Gun1"), 0);
    EXPECT_EQ(PlayerPrefs::GetString("PlayerName"), name);
    EXPECT_EQ(Menu().currentTab, CurrentMenu::MainMenu);
    EXPECT_FALSE(Shown("Canvas/ProfileViewPanel"));
    EXPECT_TRUE(Shown("Canvas/MainMenuPanel"));
    EXPECT_FALSE(Shown(std::string(kProfile) + "SaveBtn"));
    EXPECT_TRUE(Shown(std::string(kProfile) + "PlayBtn"));
    EXPECT_FALSE(At<engine::Animator>(std::string(kProfile) + "PlayerNameSide")->enabled());
    EXPECT_FLOAT_EQ(At<engine::Slider>("Canvas/SettingsPanel/SensitivitySlider")->value(), 3.5f);
}

TEST(MainMenuNames, GeneratedNumbersStayWithin10000And899999) {
    std::set<int> seen;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        // Built and destroyed within one pass, so each seed gets a blank record and its own first
        // start; a name kept from the pass before would hide the draw.
        testsupport::MainMenuWorld run(seed);
        run.Start();
        const int n = GeneratedNumber(PlayerPrefs::GetString("PlayerName"));
        ASSERT_GE(n, 10000) << "seed " << seed;
        ASSERT_LE(n, 899999) << "seed " << seed;
        seen.insert(n);
    }
    // Up to nine repeats among the 40 draws are tolerated, because two seeds may draw the same
    // number; a constant name would leave a single entry.
    EXPECT_GT(seen.size(), 30u) << "drawn, not fixed";
}

struct NameCase {
    const char* label;
    const char* saved;
    bool replaced;
};

// MainMenuFixture already brings in testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would add a second Test base.
class MainMenuBlankName : public MainMenuFixture, public testing::WithParamInterface<NameCase> {};

// Trimming decides whether the name counts as blank but must not alter a name that is kept: "Ace
// " stays in the record with both its trailing spaces.
TEST_P(MainMenuBlankName, OnlyANameBlankAfterCuttingTrailingSpaceIsReplaced) {
    Returning();
    PlayerPrefs::SetString("PlayerName", GetParam().saved);
    Start();
    const std::string saved = PlayerPrefs::GetString("PlayerName");
    if (GetParam().replaced)
        EXPECT_GE(GeneratedNumber(saved), 10000) << saved;
    else
        EXPECT_EQ(saved, GetParam().saved);
    EXPECT_EQ(TextAt(std::string(kProfile) + "PlayerNameText"), saved);
}

// The label ends up in the test's name, where gtest accepts letters, digits and underscores, and
// it must be unique within the suite. That is why the blank names are described rather than used.
INSTANTIATE_TEST_SUITE_P(Names, MainMenuBlankName,
                         testing::Values(NameCase{"empty", "", true}, NameCase{"spaces", "   ", true},
                                         NameCase{"tabAndSpaces", " \t ", true},
                                         NameCase{"trailingSpaces", "Ace  ", false},
                                         NameCase{"leadingSpaces", "  Ace", false}),
                         [](const auto& info) { return std::string(info.param.label); });

// ---------------------------------------------------------------- profile summary

struct RankCase {
    int kills;
    const char* rank;
};

class MainMenuRank : public MainMenuFixture, public testing::WithParamInterface<RankCase> {};

TEST_P(MainMenuRank, RankRisesEvery50KillsUpToFieldMarshal) {
    Returning();
    PlayerPrefs::SetInt("EnemyBotsKilled", GetParam().kills);
    Start();
    EXPECT_EQ(TextAt(std::string(kProfile) + "PlayerRank"), GetParam().rank);
    EXPECT_EQ(TextAt(std::string(kProfile) + "EnemiesKilledText"), std::to_string(GetParam().kills));
}

// The cases sit on the edges of the 50-kill steps: 49 / 50 is step 0, 50 / 50 is step 1, and 749 /
// 50 is step 14. 800 / 50 would be step 16, yet it shows the same rank as step 14, so the rank
// stops rising instead of running past the last name.
INSTANTIATE_TEST_SUITE_P(Kills, MainMenuRank,
                         testing::Values(RankCase{0, "Soldier"}, RankCase{49, "Soldier"}, RankCase{50, "LanceNaik"},
                                         RankCase{749, "Field_marshal"}, RankCase{800, "Field_marshal"}),
                         [](const auto& info) { return "kills" + std::to_string(info.param.kills); });

struct RatioCase {
    int wins, losses;
    const char* text;
};

class MainMenuWinRatio : public MainMenuFixture, public testing::WithParamInterface<RatioCase> {};

TEST_P(MainMenuWinRatio, PercentOfMatchesWonTruncated) {
    Returning();
    PlayerPrefs::SetInt("TDMWins", GetParam().wins);
    PlayerPrefs::SetInt("TDMLoose", GetParam().losses);
    Start();
    EXPECT_EQ(TextAt(std::string(kProfile) + "WinLooseRatio"), GetParam().text);
}

// Matches played are wins plus losses: 1 of 3 is 33.3 and shows 33%, 2 of 3 is 66.7 and shows 66%,
// where rounding would give 67%. With no match played the divisor would be zero, and the text must
// still read 0%.
INSTANTIATE_TEST_SUITE_P(Matches, MainMenuWinRatio,
                         testing::Values(RatioCase{1, 2, "33%"}, RatioCase{2, 1, "66%"}, RatioCase{0, 5, "0%"},
                                         RatioCase{0, 0, "0%"}, RatioCase{3, 0, "100%"}),
                         [](const auto& info) {
                             const RatioCase& c = info.param;
                             return "won" + std::to_string(c.wins) + "_lost" + std::to_string(c.losses);
                         });

// The numbers all differ, so a statistic written into another one's text would show up. The ratio
// is worked out from the wins and losses: 4 of 10 gives 40%.
TEST_F(MainMenuStart, ProfileShowsTheSavedStatisticsAvatarAndCounters) {
    Returning();
    PlayerPrefs::SetInt("HeadshotKills", 12);
    PlayerPrefs::SetInt("TDMWins", 4);
    PlayerPrefs::SetInt("TDMLoose", 6);
    PlayerPrefs::SetInt("PlayerDeaths", 9);
    PlayerPrefs::SetInt("MaxKillStreak", 3);
    PlayerPrefs::SetInt("Coins", 4200);
    PlayerPrefs::SetInt("PlayerAvatar", 5);
    Start();
    const std::string p = kProfile;
    EXPECT_EQ(TextAt(p + "HeadshotText"), "12");
    EXPECT_EQ(TextAt(p + "TDMGameWins"), "4");
    EXPECT_EQ(TextAt(p + "TDMGameLoose"), "6");
    EXPECT_EQ(TextAt(p + "PlayerDeaths"), "9");
    EXPECT_EQ(TextAt(p + "MaxKillStreak"), "3");
    EXPECT_EQ(TextAt(p + "CoinsText"), "4200");
    EXPECT_EQ(TextAt(p + "WinLooseRatio"), "40%");
    // Each number with its caption, which the number's updates leave alone.
    const std::pair<const char*, const char*> captions[] = {
        {"HeadshotText", "Head shots"},  {"EnemiesKilledText", "Enemies killed"}, {"TDMGameWins", "Matches won"},
        {"TDMGameLoose", "Matches lost"}, {"WinLooseRatio", "Win ratio"},          {"MaxKillStreak", "Best streak"},
        {"PlayerDeaths", "Deaths"},       {"CoinsText", "Coins"},                  {"HighScore", "High score"},
    };
    // A caption is a child object named Label under its number's text, so updating the number must
    // write to the parent's text and leave the child's untouched.
    for (const auto& [stat, caption] : captions) EXPECT_EQ(TextAt(p + stat + "/Label"), caption) << stat;
    EXPECT_EQ(At<engine::Image>(p + "PlayerAvatar")->sprite.name, "avatar_5");
    EXPECT_EQ(TextAt("Canvas/MainMenuPanel/CoinsText"), "4200");
    EXPECT_EQ(TextAt("Canvas/MainMenuPanel/MedKitsText"), "2") << "a fresh record shows 2 medkits";
}

TEST_F(MainMenuStart, TheRostersPlayerEntryShowsTheProfilesAvatar) {
    Returning();
    PlayerPrefs::SetInt("PlayerAvatar", 7);
    Start();
    auto* roster = engine::FindObjectOfType<game::TDMPlayersHandlerScript>();
    ASSERT_NE(roster, nullptr);
    // An assert rather than an expect, because the next line follows myInfo and an empty team
    // would leave no player entry to speak of.
    ASSERT_FALSE(roster->TeamAPlayers.empty());
    EXPECT_EQ(roster->myInfo->PlayerIcon.name, "avatar_7");
}

// ---------------------------------------------------------------- settings, sound, device

TEST_F(MainMenuStart, MusicIsSilentBeforeTheFirstStartThenPlaysTheMenuTheme) {
    // Load stops before the first frame, which makes the state between waking and Start visible.
    // The empty history shows that nothing was played and stopped in between, and the music
    // setting still reads 0.
    Load();
    auto* music = At<engine::AudioSource>("SoundManager/GameMusic");
    EXPECT_FALSE(music->isPlaying());
    EXPECT_TRUE(music->history().empty());
    EXPECT_EQ(PlayerPrefs::GetInt("music"), 0);

    w.Step();
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(music->clip.name, game::SoundManager::instance->MainMenuSound.name);
    EXPECT_FLOAT_EQ(music->volume, 0.4f);
}

TEST_F(MainMenuStart, StartUnmutesTheSceneRestartsTheClockAndPutsTheSettingsInTheToggles) {
    Returning();
    PlayerPrefs::SetInt("music", 0);  // music muted, clicks audible
    // Set before the scene loads, so the expected 1.0 can come about only through the menu's own
    // start.
    engine::Time::SetTimeScale(0);    // as a paused mission leaves it
    Load();
    // The source exists only once the scene is built, so it is muted between Load and the frame
    // that runs Start.
    At<engine::AudioSource>("SoundManager/ShoutSource")->mute = true;
    w.Step();
    EXPECT_FALSE(At<engine::AudioSource>("SoundManager/ShoutSource")->mute);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(At<engine::AudioSource>("SoundManager/GameMusic")->volume, 0.0f);
    // The toggles mean "off": isOn is the opposite of the saved value, so music 0 gives a Music
    // toggle that is on, and sound 1 a Sound toggle that is off.
    EXPECT_TRUE(At<engine::Toggle>("Canvas/SettingsPanel/Music")->isOn());
    EXPECT_FALSE(At<engine::Toggle>("Canvas/SettingsPanel/Sound")->isOn());
    // Filling a toggle from the record must not write back through its change handler; a handler
    // that flipped the setting would leave music at 1 or sound at 0.
    EXPECT_EQ(PlayerPrefs::GetInt("music"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("sound"), 1);
}

TEST_F(MainMenuStart, ScreenNeverSleepsInTheMenuAndAnalyticsHearsOfIt) {
    Start();
    EXPECT_EQ(w.app().sleepTimeout, engine::SleepTimeout::NeverSleep);
    auto& analytics = analytics::AnalyticsService::Get();
    EXPECT_TRUE(analytics.isInitialized());
    // The menu's own event, then the level selection's start: the campaign is selected.
    const char* expected[] = {"Main Menu", "Level Mode Selected", "Level Selection"};
    // The exact count rules out additional events, and stopping here on a mismatch keeps the loop
    // from indexing past the end of the list.
    ASSERT_EQ(analytics.sent().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(analytics.sent()[i].status, analytics::ProgressionStatus::Start);
        EXPECT_EQ(analytics.sent()[i].text, expected[i]);
    }
}

// ---------------------------------------------------------------- deathmatch lobby

TEST_F(MainMenuStart, StartLeavesTheTeamsArrangementAlone) {
    Start();
    // Three seconds run well past the lobby handover, which comes one second after the menu is up,
    // so a delayed write would be caught too.
    Seconds(3);
    // HasKey is used because a missing key and a saved 0 read the same through GetInt.
    EXPECT_FALSE(PlayerPrefs::HasKey("TeamsArrangement"));
    PlayerPrefs::SetInt("TeamsArrangement", 1);
    Start();
    Seconds(3);
    EXPECT_EQ(PlayerPrefs::GetInt("TeamsArrangement"), 1);
}

TEST(MainMenuLobbyValues, BotCountsAreDrawnAndThePointTargetIs250) {
    std::set<int> friendly, enemy;
    for (uint64_t seed = 1; seed <= 24; ++seed) {
        testsupport::MainMenuWorld run(seed);
        // The target is static and outlives a world, so it is cleared before each start; otherwise
        // 250 could be left over from the previous seed.
        MainMenuManager::tdmPoints = 0;
        run.Start();
        ASSERT_EQ(MainMenuManager::tdmPoints, 250);
        friendly.insert(MainMenuManager::friendlyBots);
        enemy.insert(MainMenuManager::enemyBots);
    }
    // Comparing whole sets checks both directions: no count outside the range is drawn, and both
    // values turn up within the 24 seeds.
    EXPECT_EQ(friendly, (std::set<int>{1, 2}));
    EXPECT_EQ(enemy, (std::set<int>{2, 3}));
}

TEST_F(MainMenuStart, LobbyWidgetsGoToTheRosterOneSecondAfterTheMenuComesUp) {
    Load();
    auto* roster = engine::FindObjectOfType<game::TDMPlayersHandlerScript>();
    ASSERT_NE(roster, nullptr);
    roster->counter = 3;  // as a picked map leaves it
    // At 60 frames a second this is one frame short of the full second: the roster must still be
    // untouched, and the next single step must fill it.
    w.Step(59);
    EXPECT_TRUE(roster->teamAPlayerDataHolder.empty());
    EXPECT_EQ(roster->counter, 3);

    w.Step();
    ASSERT_EQ(roster->teamAPlayerDataHolder.size(), 4u);
    ASSERT_EQ(roster->teamBPlayerDataHolder.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        const std::string row = "/PlayerRow" + std::to_string(i);
        // Pointers are compared, so the roster must hold the scene's own row and not a lookalike.
        // The index matters as well: entry 0 belongs to PlayerRow0, and swapped rows would fail.
        EXPECT_EQ(roster->teamAPlayerDataHolder[i].get(), Obj("Canvas/TDMLobby/TeamA" + row));
        EXPECT_EQ(roster->teamBPlayerDataHolder[i].get(), Obj("Canvas/TDMLobby/TeamB" + row));
        EXPECT_EQ(roster->teamAPlayersName[i].get(), At<engine::Text>("Canvas/TDMLobby/TeamA" + row + "/Name"));
        EXPECT_EQ(roster->teamBPlayersName[i].get(), At<engine::Text>("Canvas/TDMLobby/TeamB" + row + "/Name"));
    }
    EXPECT_EQ(roster->countDown.get(), At<engine::Text>("Canvas/TDMLobby/CountDownText"));
    EXPECT_EQ(roster->LoadingDailog.get(), Obj("Canvas/TDMLobby/LoadingDialogueTDM"));
    EXPECT_EQ(roster->loadingBar.get(), At<engine::Image>("Canvas/TDMLobby/LoadingDialogueTDM/LoadingBar"));
    EXPECT_EQ(roster->loadingText.get(), At<engine::Text>("Canvas/TDMLobby/LoadingDialogueTDM/LoadingText"));
    EXPECT_EQ(roster->btnStart.get(), Obj("Canvas/BtnStart"));
    // The handover also sets the counter, replacing the 3 from before, so a value left by an
    // earlier map choice doesn't carry into this lobby.
    EXPECT_EQ(roster->counter, 5);
}

}  // namespace
