/*
 * Drives the sound manager's cues and checks which clip went to which audio source, at what volume
 * and when, by reading the history each source keeps. The fixture builds a world with one manager,
 * a child source for each cue group and clips named after their list. A test usually writes the
 * saved settings, runs a frame so that the manager starts, calls a cue and reads the history.
 * Settings must come before that first frame, because the start writes its own defaults when
 * nothing is saved. Saved settings and the selected mode outlast a test, so the fixture resets
 * them before and after.
 */
#include "game/mission/SoundManager.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <set>
#include <string>

#include "engine/Engine.h"
#include "game/state/PlaySelection.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;
using engine::PlayerPrefs;
using game::GameMode;
using game::SoundManager;

// A sound player as a scene would author it: one source per cue group and
// clips named after their list, each a second long.
class SoundManagerTest : public ::testing::Test {
protected:
    SoundManagerTest() {
        // Clears what an earlier test may have saved or selected. The first-start test depends on
        // finding no settings at all.
        game::ResetProcessState();
        root = engine::GameObject::Create("SoundManager");
        sm = root->AddComponent<SoundManager>();
        sm->ShoutSource = Source("ShoutSource");
        sm->battleField = Source("battleField");
        sm->BtnClickSource = Source("BtnClickSource");
        sm->DeathSource = Source("DeathSource");
        sm->GameMusic = Source("GameMusic");
        sm->TDMStatusSource = Source("TDMStatusSource");
        sm->HealSourc = Source("HealSourc");
        // Clips are named by list and index, "shout0" to "shout2". Lists with a single clip let
        // the cue tests name the exact clip, while the longer ones serve the random and indexed
        // cues.
        sm->shoutSFX = Clips("shout", 3);
        sm->DeathSFX = Clips("death", 3);
        sm->GrenadSFX = Clips("grenade", 1);
        sm->battleFieldSFX = Clips("battle", 1);
        sm->BtnClickSFX = Clips("click", 2);
        sm->CompanionHitSFX = Clips("companionHit", 1);
        sm->Companion_PlayerDeath = Clips("playerDeath", 1);
        sm->ReloadingSFX = Clips("reload", 1);
        sm->HealingSFX = Clips("heal", 2);
        sm->HeadShot = {"headshot", 1};
        sm->GainLead = {"gainLead", 1};
        sm->LostLead = {"lostLead", 1};
        sm->TDM_StartVO = {"tdmStart", 1};
        // Two minutes long, so the music is still playing when the volume tests look at it.
        sm->MainMenuSound = {"menuMusic", 120};
    }
    ~SoundManagerTest() override { game::ResetProcessState(); }

    AudioSource* Source(const std::string& name) {
        // The sources are children of the manager's object, so they are switched off and destroyed
        // together with it.
        return engine::GameObject::Create(name, root)->AddComponent<AudioSource>();
    }
    static std::vector<AudioClip> Clips(const std::string& stem, int n) {
        std::vector<AudioClip> out;
        for (int i = 0; i < n; ++i) out.push_back({stem + std::to_string(i), 1});
        return out;
    }
    static std::vector<std::string> Played(const engine::Ref<AudioSource>& s) {
        std::vector<std::string> out;
        // Oldest first, so a comparison with a list checks the order of the cues as well as their
        // names.
        for (auto& p : s->history()) out.push_back(p.clip);
        return out;
    }
    // A returning player: the first-start defaults are behind them.
    static void Settings(int music, int sound) {
        // Without this mark the start would take the run for a first one and overwrite both
        // settings with 1.
        PlayerPrefs::SetInt("FirstPlay", 1);
        PlayerPrefs::SetInt("music", music);
        PlayerPrefs::SetInt("sound", sound);
    }

    // As the first member, the world exists before the constructor body creates objects in it, and
    // it is still there during the reset in the destructor.
    engine::World w;
    engine::GameObject* root;
    SoundManager* sm;
};

struct VolumeCase {
    int music, sound;
    float musicVolume, clickVolume;
};

// gtest finds this function by its argument type and uses it to describe a failing case, which
// would otherwise appear as raw bytes.
void PrintTo(const VolumeCase& c, std::ostream* os) { *os << "music " << c.music << ", sound " << c.sound; }

class SoundVolumeTest : public SoundManagerTest, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(SoundVolumeTest, MusicAndClicksFollowTheSettingsOnlyWhenExactlyOne) {
    Settings(GetParam().music, GetParam().sound);
    w.Step();
    sm->GamePlayMusic(sm->MainMenuSound);
    sm->Btnclick(1);
    EXPECT_FLOAT_EQ(sm->GameMusic->volume, GetParam().musicVolume);
    EXPECT_EQ(sm->GameMusic->clip.name, "menuMusic");
    EXPECT_TRUE(sm->GameMusic->isPlaying());
    ASSERT_EQ(sm->BtnClickSource->history().size(), 1u);
    EXPECT_EQ(sm->BtnClickSource->history()[0].clip, "click1");
    EXPECT_FLOAT_EQ(sm->BtnClickSource->history()[0].volume, GetParam().clickVolume);

    // A changed setting is applied to the music already playing.
    PlayerPrefs::SetInt("music", GetParam().music == 1 ? 0 : 1);
    // Called without a clip, it keeps the current music and only applies the volume again.
    sm->GamePlayMusic();
    EXPECT_FLOAT_EQ(sm->GameMusic->volume, GetParam().music == 1 ? 0.0f : 0.4f);
}

// The case with 2 shows that a setting is on only when it is exactly 1; any other number must not
// pass as true.
INSTANTIATE_TEST_SUITE_P(Settings, SoundVolumeTest,
                         ::testing::Values(VolumeCase{1, 1, 0.4f, 0.3f}, VolumeCase{0, 1, 0.0f, 0.3f},
                                           VolumeCase{1, 0, 0.4f, 0.0f}, VolumeCase{2, 2, 0.0f, 0.0f}),
                         [](const auto& info) {
                             return "music" + std::to_string(info.param.music) + "_sound" +
                                    std::to_string(info.param.sound);
                         });

TEST_F(SoundManagerTest, WithSoundOffClicksAreSilentButVoicesAndShoutsPlay) {
    Settings(1, 0);
    w.Step();
    sm->Btnclick(0);
    sm->HeadShot_Fun();
    sm->EnemyDeathSound();
    sm->TDM_StatusFun(true);
    // A muted click is still played, at volume 0, so it appears in the history instead of being
    // left out.
    EXPECT_FLOAT_EQ(sm->BtnClickSource->history().back().volume, 0.0f);
    EXPECT_FLOAT_EQ(sm->ShoutSource->history().back().volume, 0.8f);
    EXPECT_FLOAT_EQ(sm->DeathSource->history().back().volume, 0.8f);
    EXPECT_FLOAT_EQ(sm->TDMStatusSource->history().back().volume, 0.6f);
}

// The manager is passed to both functions as an argument, because the cases are built when the
// suite is registered, before any fixture exists.
struct CueCase {
    const char* cue;
    std::function<void(SoundManager&)> play;
    std::function<engine::Ref<AudioSource>(SoundManager&)> source;
    const char* clip;
    float volume;
};

void PrintTo(const CueCase& c, std::ostream* os) { *os << c.cue; }

class SoundCueTest : public SoundManagerTest, public ::testing::WithParamInterface<CueCase> {};

TEST_P(SoundCueTest, EachCuePlaysOnItsSourceAtItsVolume) {
    Settings(1, 1);
    w.Step();
    GetParam().play(*sm);
    auto source = GetParam().source(*sm);
    // Exactly one entry, so a cue that played twice would fail. It is fatal because the lines
    // below read the first entry.
    ASSERT_EQ(source->history().size(), 1u) << GetParam().cue;
    EXPECT_EQ(source->history()[0].clip, GetParam().clip);
    EXPECT_FLOAT_EQ(source->history()[0].volume, GetParam().volume);
}

INSTANTIATE_TEST_SUITE_P(
    Cues, SoundCueTest,
    ::testing::Values(
        CueCase{"ReloadingFun", [](SoundManager& s) { s.ReloadingFun(); }, [](SoundManager& s) { return s.ShoutSource; },
                "reload0", 0.8f},
        CueCase{"BattleField", [](SoundManager& s) { s.BattleField(); }, [](SoundManager& s) { return s.battleField; },
                "battle0", 0.5f},
        CueCase{"ComapnionHitSound", [](SoundManager& s) { s.ComapnionHitSound(); },
                [](SoundManager& s) { return s.ShoutSource; }, "companionHit0", 0.3f},
        CueCase{"PlayerDeathSound", [](SoundManager& s) { s.PlayerDeathSound(); },
                [](SoundManager& s) { return s.ShoutSource; }, "playerDeath0", 0.5f},
        CueCase{"HeadShot_Fun", [](SoundManager& s) { s.HeadShot_Fun(); }, [](SoundManager& s) { return s.ShoutSource; },
                "headshot", 0.8f},
        CueCase{"Grenade_Fun", [](SoundManager& s) { s.Grenade_Fun(); }, [](SoundManager& s) { return s.ShoutSource; },
                "grenade0", 0.6f},
        CueCase{"TDM_Start", [](SoundManager& s) { s.TDM_Start(); }, [](SoundManager& s) { return s.ShoutSource; },
                "tdmStart", 0.6f},
        CueCase{"TDM_StatusFun(true)", [](SoundManager& s) { s.TDM_StatusFun(true); },
                [](SoundManager& s) { return s.TDMStatusSource; }, "gainLead", 0.6f},
        CueCase{"TDM_StatusFun(false)", [](SoundManager& s) { s.TDM_StatusFun(false); },
                [](SoundManager& s) { return s.TDMStatusSource; }, "lostLead", 0.6f}),
    [](const auto& info) {
        std::string n = info.param.cue;
        // gtest allows only letters, digits and underscores in these names, so
        // "TDM_StatusFun(true)" becomes "TDMStatusFuntrue". The cast is needed because isalnum is
        // undefined for negative char values.
        std::erase_if(n, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
        return n;
    });

TEST_F(SoundManagerTest, AReloadWaitsForTheShoutSourceAndAHeadshotCutsItOff) {
    Settings(1, 1);
    w.Step();
    sm->HeadShot_Fun();
    sm->ReloadingFun();
    EXPECT_EQ(Played(sm->ShoutSource), (std::vector<std::string>{"headshot"})) << "skipped while the headshot plays";

    w.Step(60);  // the headshot voice (1 s) is over
    sm->ReloadingFun();
    // Ten frames in, the one-second reload is still playing, so the headshot has to interrupt it
    // instead of waiting as a reload does.
    w.Step(10);
    sm->HeadShot_Fun();
    EXPECT_EQ(Played(sm->ShoutSource), (std::vector<std::string>{"headshot", "reload0", "headshot"}));
    EXPECT_EQ(sm->ShoutSource->clip.name, "headshot");
    // The interrupted reload would have ended 50 frames after the headshot began. Still playing at
    // 59 shows that the source follows the new clip's length and not what was left of the old one.
    w.Step(59);
    EXPECT_TRUE(sm->ShoutSource->isPlaying()) << "the headshot voice plays its whole length";
}

TEST_F(SoundManagerTest, HealVoicesFollowTwoSecondsAfterTheRequestThenAtHalfVolume) {
    Settings(1, 1);
    w.Step(5);
    const double asked = w.unscaledTime();
    sm->Healing_Fun(2);
    // One frame short of 2 s, so a voice that came early would be caught.
    w.Step(119);
    EXPECT_TRUE(sm->HealSourc->history().empty());
    // Now at 149 frames, about 2.5 s, which also covers the second voice, due at 2.3 s.
    w.Step(30);
    auto& h = sm->HealSourc->history();
    ASSERT_EQ(h.size(), 2u);
    EXPECT_EQ(h[0].clip, "heal0");
    // Both times fall on whole frames, 120 and 138 at 60 a second, so the tolerance only has to
    // absorb rounding.
    EXPECT_NEAR(h[0].at - asked, 2.0, 1e-9);
    EXPECT_FLOAT_EQ(h[0].volume, 1.0f);
    EXPECT_EQ(h[1].clip, "heal1");
    EXPECT_NEAR(h[1].at - asked, 2.3, 1e-9);
    EXPECT_FLOAT_EQ(h[1].volume, 0.5f);
}

TEST_F(SoundManagerTest, MusicIsSilentUntilTheFirstStartWritesTheDefaults) {
    // A fresh install: nothing saved yet.
    sm->GamePlayMusic(sm->MainMenuSound);
    sm->Btnclick(0);
    // With nothing saved, the settings do not read as 1, so the cues are silent until the start
    // has written the defaults.
    EXPECT_FLOAT_EQ(sm->GameMusic->volume, 0.0f);
    EXPECT_FLOAT_EQ(sm->BtnClickSource->history().back().volume, 0.0f);

    w.Step();  // Start
    EXPECT_EQ(PlayerPrefs::GetInt("FirstPlay"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("music"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("sound"), 1);
    // Asked for again, because the music began at volume 0 and this call applies the newly written
    // setting.
    sm->GamePlayMusic();
    EXPECT_FLOAT_EQ(sm->GameMusic->volume, 0.4f);
}

TEST_F(SoundManagerTest, ALaterStartLeavesThePlayersSettingsAlone) {
    Settings(0, 0);
    w.Step();
    EXPECT_EQ(PlayerPrefs::GetInt("music"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("sound"), 0);
}

struct ShoutCase {
    GameMode mode;
    const char* list;  // stem of the clip list the shout comes from
};

void PrintTo(const ShoutCase& c, std::ostream* os) { *os << game::ToString(c.mode); }

class ShoutTest : public SoundManagerTest, public ::testing::WithParamInterface<ShoutCase> {};

TEST_P(ShoutTest, AUnitDeathShoutsOneAndAHalfSecondsLaterFromTheModesList) {
    game::PlaySelection::Get().currentGameMode = GetParam().mode;
    Settings(1, 1);
    w.Step();
    sm->Shout(1.5f);
    // One frame short of the 90 that make 1.5 s; the single step below completes the delay.
    w.Step(89);
    EXPECT_TRUE(sm->DeathSource->history().empty());
    w.Step();
    // Despite the method's name, the shout plays on the death source and not on ShoutSource.
    auto& h = sm->DeathSource->history();
    ASSERT_EQ(h.size(), 1u);
    // The clip is drawn at random, so only its list is checked: rfind with position 0 gives 0
    // exactly when the name begins with the stem.
    EXPECT_EQ(h[0].clip.rfind(GetParam().list, 0), 0u) << h[0].clip;
    EXPECT_FLOAT_EQ(h[0].volume, 0.8f);
}

// The deathmatch draws from the shout list; the other modes tried here draw from the death list.
INSTANTIATE_TEST_SUITE_P(Modes, ShoutTest,
                         ::testing::Values(ShoutCase{GameMode::TDM, "shout"}, ShoutCase{GameMode::LevelBased, "death"},
                                           ShoutCase{GameMode::Companion, "death"},
                                           ShoutCase{GameMode::BombDiffuse, "death"}),
                         [](const auto& info) { return game::ToString(info.param.mode); });

TEST_F(SoundManagerTest, RandomCuesReachEveryClipOfTheirList) {
    Settings(1, 1);
    w.Step();
    std::set<std::string> heard;
    // With even draws, the chance that one of three clips is missing after 60 is below one in a
    // billion, so the test does not fail by luck.
    for (int i = 0; i < 60; ++i) sm->EnemyDeathSound();
    for (auto& p : sm->DeathSource->history()) heard.insert(p.clip);
    EXPECT_EQ(heard, (std::set<std::string>{"death0", "death1", "death2"}));
}

TEST_F(SoundManagerTest, MissingClipsPlayNothingAndSayWhy) {
    Settings(1, 1);
    w.Step();
    sm->ReloadingSFX.clear();
    // One heal clip is left, so the first voice plays and the second has nothing to play.
    sm->HealingSFX.resize(1);
    sm->ReloadingFun();
    // The click list has indices 0 and 1, so 2 lies just past its end.
    sm->Btnclick(2);
    sm->Healing_Fun(0);
    // Half a second covers both voices, since the second would follow the first by 0.3 s.
    w.Step(30);
    EXPECT_TRUE(sm->ShoutSource->history().empty());
    EXPECT_TRUE(sm->BtnClickSource->history().empty());
    EXPECT_EQ(Played(sm->HealSourc), (std::vector<std::string>{"heal0"}));
    EXPECT_TRUE(w.log().Contains("no button click clip 2"));
    // The gaps are reported as messages below error level, because a missing clip must not count
    // as a failure of the game.
    EXPECT_EQ(w.log().Count(engine::LogLevel::Error), 0);
}

TEST_F(SoundManagerTest, TheNewestEnabledSoundPlayerIsTheInstance) {
    // No frame has run yet, so the instance is set when the component is added and not at its
    // start.
    EXPECT_EQ(SoundManager::instance.get(), sm);
    engine::GameObject* next = engine::GameObject::Create("NextSoundManager");
    auto* second = next->AddComponent<SoundManager>();
    EXPECT_EQ(SoundManager::instance.get(), second);
    root->SetActive(false);
    root->SetActive(true);
    EXPECT_EQ(SoundManager::instance.get(), sm) << "set again each time it is enabled";
    // The second player still exists, but the instance does not fall back to it; it stays empty
    // until a player is enabled again.
    engine::Destroy(root);
    EXPECT_FALSE(SoundManager::instance);
    game::ResetProcessState();
    EXPECT_EQ(SoundManager::instance.get(), nullptr);
}

}  // namespace
