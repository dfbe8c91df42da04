// The sounds the page plays: every play once, at the volume the player hears
// (mute, the sound setting, the music's own setting), loops told when they
// stop or fall silent, and the blasts that play on no audio source.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "game/mission/SoundManager.h"
#include "game/state/SavedData.h"
#include "packages/player/Grenade.h"
#include "web/core/SoundFeed.h"

namespace {

// Preferences and the game's static fields are shared by the whole process, so they are reset
// before and after each test. The world is declared first and so exists when the constructor's
// body creates objects in it.
class SoundFeedTest : public testing::Test {
protected:
    engine::World w;
    web::SoundFeed feed;
    game::SoundManager* sounds = nullptr;
    engine::AudioSource* music = nullptr;

    SoundFeedTest() {
        game::ResetProcessState();
        engine::PlayerPrefs::SetInt("FirstPlay", 1);  // the sound player leaves the settings as the test sets them
        engine::GameObject* player = engine::GameObject::Create("SoundManager");
        music = engine::GameObject::Create("GameMusic", player)->AddComponent<engine::AudioSource>();
        music->loop = true;
        music->clip = {"mission_theme", 142};
        sounds = player->AddComponent<game::SoundManager>();
        // The music source is handed over before the first Step, so the sound player's first tick
        // already knows which source is the music.
        sounds->GameMusic = music;
        w.Step();
    }
    ~SoundFeedTest() override { game::ResetProcessState(); }

    static engine::AudioSource* Source(const std::string& name) {
        return engine::GameObject::Create(name)->AddComponent<engine::AudioSource>();
    }
    // Reading uses the entries up: each call returns only what is new since the one before. Tests
    // therefore call it once at the start to discard what the setup left.
    nlohmann::json Drain() { return nlohmann::json::parse(feed.Drain(w)); }
};

// The source's 0.8 times the play's 0.5 gives 0.4, which is then multiplied by 1 or 0 for the mute
// and the setting. A silenced effect is still told, as one entry with volume 0. The sound setting
// doesn't touch the music, but the mute does.
TEST_F(SoundFeedTest, APlayIsHeardAtItsVolumeTimesTheMuteAndTheSettingThatGovernsIt) {
    struct Case {
        const char* what;
        int soundSetting;
        bool muted, isMusic;
        float heard;  // share of the play's own volume
    } cases[] = {
        {"an effect, sound on", 1, false, false, 1},
        {"an effect, sound off", 0, false, false, 0},
        {"an effect, muted", 1, true, false, 0},
        {"the music, sound off", 0, false, true, 1},
        {"the music, muted", 1, true, true, 0},
    };
    Drain();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::PlayerPrefs::SetInt(game::SavedData::kSound, c.soundSetting);
        engine::AudioSource* src = c.isMusic ? music : Source("Effect");
        src->volume = 0.8f;
        src->mute = c.muted;
        src->PlayOneShot({"pop", 0.3f}, 0.5f);
        const nlohmann::json out = Drain();
        ASSERT_EQ(out.size(), 1u) << out.dump();
        EXPECT_EQ(out[0]["clip"], "pop");
        EXPECT_NEAR(out[0]["volume"].get<float>(), 0.4f * c.heard, 1e-6);
        EXPECT_EQ(out[0]["loop"], false);
        EXPECT_EQ(out[0]["stop"], false);
        EXPECT_EQ(out[0]["source"], src->gameObject()->instanceId());
        // The music source is shared by two cases, so a mute left on would carry over into
        // whatever uses it next.
        src->mute = false;
    }
}

TEST_F(SoundFeedTest, EachPlayIsToldOnceInOrderEvenFromASourceSwitchedOffRightAfter) {
    engine::PlayerPrefs::SetInt(game::SavedData::kSound, 1);
    Drain();
    engine::AudioSource* a = Source("A");
    a->PlayOneShot({"first", 1});
    a->PlayOneShot({"second", 1});
    engine::AudioSource* b = Source("B");
    b->PlayOneShot({"third", 1});
    // The source goes inactive before the feed has read anything, yet its play must not be lost. A
    // feed that looked only at active sources when drained would miss it.
    b->gameObject()->SetActive(false);
    w.Step();
    const nlohmann::json out = Drain();
    std::vector<std::string> clips;
    for (const auto& e : out) clips.push_back(e["clip"]);
    EXPECT_EQ(clips, (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_EQ(Drain(), nlohmann::json::array()) << "told once";
}

TEST_F(SoundFeedTest, ALoopIsToldWhenItStartsFallsSilentComesBackAndStops) {
    engine::PlayerPrefs::SetInt(game::SavedData::kMusic, 1);
    Drain();
    music->volume = 0.4f;
    music->Play();
    nlohmann::json out = Drain();
    ASSERT_EQ(out.size(), 1u) << out.dump();
    EXPECT_EQ(out[0]["clip"], "mission_theme");
    EXPECT_EQ(out[0]["loop"], true);
    EXPECT_NEAR(out[0]["volume"].get<float>(), 0.4f, 1e-6);

    // The steps build on one another: the second needs the mute of the first, and the third needs
    // the loop audible again. A loop falling silent is told as a stop, and coming back as a play,
    // though nobody called Play again.
    struct Step {
        const char* what;
        void (*change)(engine::AudioSource&);
        bool stop;  // the entry told: a stop, else a play
    } steps[] = {
        {"muted at the match's end", [](engine::AudioSource& s) { s.mute = true; }, true},
        {"heard again", [](engine::AudioSource& s) { s.mute = false; }, false},
        {"stopped", [](engine::AudioSource& s) { s.Stop(); }, true},
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(st.what);
        st.change(*music);
        w.Step();
        out = Drain();
        ASSERT_EQ(out.size(), 1u) << out.dump();
        EXPECT_EQ(out[0]["clip"], "mission_theme");
        EXPECT_EQ(out[0]["stop"], st.stop);
        EXPECT_EQ(Drain(), nlohmann::json::array()) << "nothing new";
    }

    // A loop whose source goes with its scene is stopped too.
    music->Play();
    // Takes the entry for the new start, so the stop is the only one left to find after the source
    // is destroyed.
    Drain();
    w.Destroy(music->gameObject());
    w.Step();
    out = Drain();
    ASSERT_EQ(out.size(), 1u) << out.dump();
    EXPECT_EQ(out[0]["stop"], true);
}

TEST_F(SoundFeedTest, AGrenadesBlastIsHeardOnceWhereItBurst) {
    engine::PlayerPrefs::SetInt(game::SavedData::kSound, 1);
    const web::ViewSettings settings;
    player::Grenade* grenade = player::Grenade::Throw({0, 5, 0}, {2, 0, 0}, 0.2f, 3, 10, {}, nullptr);
    // The grenade's object may be gone after it bursts, so the loop asks this Ref before reading a
    // position.
    engine::Ref<engine::GameObject> obj = grenade->gameObject();
    Drain();
    engine::Vector3 last;
    // The page reads every frame; the blast is told where the grenade was last seen.
    nlohmann::json out = nlohmann::json::array();
    // Ends at the first sound told or after 60 ticks. In the tick of the burst, last still holds
    // the place from just before that step.
    for (int f = 0; f < 60 && out.empty(); ++f) {
        if (obj) last = obj->transform()->position();
        w.Step();
        out = Drain();
    }
    ASSERT_EQ(out.size(), 1u) << out.dump();
    EXPECT_EQ(out[0]["clip"], settings.explosion.clip);
    EXPECT_NEAR(out[0]["volume"].get<float>(), settings.explosion.volume, 1e-6);
    EXPECT_GT(last.x, 0.1f) << "the grenade flew: the case would show nothing";
    // The grenade is still moving when it bursts, so the two places may differ by about a tick of
    // flight. The tolerance of 0.2 allows for that.
    EXPECT_NEAR(out[0]["x"].get<float>(), last.x, 0.2f);
    EXPECT_EQ(Drain(), nlohmann::json::array());
}

}  // namespace
