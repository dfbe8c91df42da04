/*
 * Checks events, widgets, audio, animation, rigid bodies, random draws, the log and application
 * services through their public calls. A test that needs the engine first puts a World on the
 * stack, and facade calls such as GameObject::Create or Debug::Log then act on that world.
 * Handlers write into local vectors or counters, which are compared with the exact calls expected,
 * in order. Time passes only through Step, at 1/60 s a frame, so durations are checked by counting
 * frames. Destroy outside a frame acts at once, so no Step is needed before its effects are
 * tested.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "engine/Engine.h"

using namespace engine;
using ::testing::ElementsAre;

namespace {

// Has no behaviour of its own: it serves as the owner half of a listener's key, with a lifetime a
// test can end.
class Owner : public Component {};

// Both registrations share one key, and the factor of 10 in the second tells them apart: Invoke(1)
// gives 1 and then 10.
TEST(Event, AddedTwiceRunsTwiceAndRemoveTakesOneRegistration) {
    World w;
    auto* o = GameObject::Create("O")->AddComponent<Owner>();
    Event<int> e;
    std::vector<int> got;
    e.AddListener({o, "h"}, [&](int v) { got.push_back(v); });
    e.AddListener({o, "h"}, [&](int v) { got.push_back(v * 10); });
    e.Invoke(1);
    EXPECT_THAT(got, ElementsAre(1, 10));
    e.RemoveListener({o, "h"});  // the most recent one
    e.Invoke(2);
    // A lone 2, with no 20 after it, shows that the first registration is the one left.
    EXPECT_THAT(got, ElementsAre(1, 10, 2));
    // An unknown name under a known owner removes nothing, so the next call still finds the
    // remaining "h".
    e.RemoveListener({o, "absent"});
    e.RemoveListener({o, "h"});
    e.RemoveListener({o, "h"});  // nothing left: does nothing
    e.Invoke(3);
    EXPECT_THAT(got, ElementsAre(1, 10, 2));
}

TEST(Event, HandlersOfDestroyedOwnersAreDroppedNeverCalled) {
    World w;
    auto* a = GameObject::Create("A")->AddComponent<Owner>();
    auto* b = GameObject::Create("B")->AddComponent<Owner>();
    Event<> e;
    std::vector<std::string> got;
    e.AddListener({a, "x"}, [&] { got.push_back("a"); });
    e.AddListener({b, "x"}, [&] { got.push_back("b"); });
    // A key made of a name alone has no owner, so no object's destruction can drop this handler.
    e.AddListener("static", [&] { got.push_back("static"); });
    Destroy(a->gameObject());
    e.Invoke();
    EXPECT_THAT(got, ElementsAre("b", "static"));
    // The dead owner's registration is gone from the count as well, not merely skipped: three were
    // added and two remain.
    EXPECT_EQ(e.listenerCount(), 2u);
}

TEST(Event, DispatchRunsOverASnapshot) {
    World w;
    Event<> e;
    std::vector<std::string> got;
    e.AddListener("self-removing", [&] {
        got.push_back("first");
        // The handler removes itself while its body is running and then goes on to use its
        // captures, so the dispatch must keep the callable alive until it returns.
        e.RemoveListener("self-removing");
        e.AddListener("late", [&] { got.push_back("late"); });
    });
    e.AddListener("second", [&] { got.push_back("second"); });
    e.Invoke();
    EXPECT_THAT(got, ElementsAre("first", "second"));
    e.Invoke();
    // The second dispatch adds "second" and "late": the first handler removed itself, and the
    // listener it added during the first dispatch is now part of the snapshot.
    EXPECT_THAT(got, ElementsAre("first", "second", "second", "late"));
}

TEST(Event, TheSnapshotHoldsForRemovalsOfOthersNestedDispatchesAndHandlersThatAddMany) {
    World w;
    Event<> e;
    std::vector<std::string> got;
    bool nested = false;
    e.AddListener("a", [&] {
        got.push_back("a");
        e.RemoveListener("b");  // b was there when this dispatch began: it still runs in it
        for (int i = 0; i < 100; ++i) e.AddListener("many", [] {});  // moves nothing that runs
        if (!nested) {
            nested = true;
            e.Invoke();  // begun after the removal and the additions: skips b, runs the new ones
        }
    });
    e.AddListener("b", [&] { got.push_back("b"); });
    e.Invoke();
    // The outer dispatch runs a, the nested one inside it runs a again without b, and then the
    // outer one reaches b from its own older snapshot.
    EXPECT_THAT(got, ElementsAre("a", "a", "b"));
    got.clear();
    e.Invoke();
    EXPECT_THAT(got, ElementsAre("a"));
    // The handler a ran three times, outer, nested and after the clear, adding 100 listeners each
    // time: 300 plus a itself.
    EXPECT_EQ(e.listenerCount(), 301u);
}

TEST(Widgets, ChangeEventsFireOnlyOnChangeAndNotWhenSetSilently) {
    World w;
    auto* go = GameObject::Create("W");
    auto* toggle = go->AddComponent<Toggle>();
    auto* slider = go->AddComponent<Slider>();
    auto* input = go->AddComponent<InputField>();
    std::vector<std::string> got;
    toggle->onValueChanged.AddListener("t", [&](bool v) { got.push_back(v ? "on" : "off"); });
    // The cast to int keeps the text short: std::to_string on a float would give "4.000000".
    slider->onValueChanged.AddListener("s", [&](float v) { got.push_back("slider " + std::to_string(int(v))); });
    input->onValueChanged.AddListener("i", [&](std::string v) { got.push_back("text " + v); });
    toggle->setIsOn(true);
    toggle->setIsOn(true);
    // The silent call still changes the state, so the setIsOn(false) after it finds nothing to
    // change and no "off" is heard.
    toggle->SetIsOnWithoutNotify(false);
    toggle->setIsOn(false);
    slider->maxValue = 10;
    slider->setValue(4);
    slider->setValue(4);
    // The value is now 7 without an event, so the next call, clamped to 10, counts as a change and
    // is heard as "slider 10".
    slider->SetValueWithoutNotify(7);
    slider->setValue(99);  // clamped to 10
    input->setText("Ann");
    input->setText("Ann");
    EXPECT_THAT(got, ElementsAre("on", "slider 4", "slider 10", "text Ann"));
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(slider->value(), 10);
}

TEST(Widgets, ButtonPressSelectsAndFiresOnlyWhenInteractableAndImageFillIsClamped) {
    World w;
    auto* es = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    auto* go = GameObject::Create("Play");
    auto* b = go->AddComponent<Button>();
    int clicks = 0;
    b->onClick.AddListener("c", [&] { ++clicks; });
    b->Press();
    b->interactable = false;
    b->Press();
    b->interactable = true;
    go->SetActive(false);
    b->Press();
    // Only the first press counts: the second meets a button that is not interactable, the third
    // an inactive object.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(es->currentSelectedGameObject.get(), go);
    auto* img = GameObject::Create("Bar")->AddComponent<Image>();
    img->setFillAmount(1.7f);
    EXPECT_EQ(img->fillAmount(), 1.0f);
    img->setFillAmount(-2);
    EXPECT_EQ(img->fillAmount(), 0.0f);
}

TEST(Audio, IsPlayingForTheClipsLengthOnTheUnscaledClock) {
    World w;
    auto* src = GameObject::Create("S")->AddComponent<AudioSource>();
    src->clip = {"voice", 0.5f};
    src->Play();
    w.SetTimeScale(0);  // paused game: sounds go on
    // The clip lasts 0.5 s, or 30 frames: after 29 it still plays, and the next frame ends it.
    w.Step(29);
    EXPECT_TRUE(src->isPlaying());
    w.Step();
    EXPECT_FALSE(src->isPlaying());
    src->loop = true;
    src->Play();
    // 100 frames are about 1.67 s, well past the clip's 0.5 s, so only looping can keep it
    // playing.
    w.Step(100);
    EXPECT_TRUE(src->isPlaying());
    src->Stop();
    EXPECT_FALSE(src->isPlaying());
    src->loop = false;
    src->PlayOneShot({"shot", 0.1f}, 0.5f);
    EXPECT_TRUE(src->isPlaying());
    // 0.1 s is 6 frames.
    w.Step(6);
    EXPECT_FALSE(src->isPlaying());
    // Two Play calls and one PlayOneShot. Stopping or finishing a sound does not take its entry
    // out of the history.
    ASSERT_EQ(src->history().size(), 3u);
    EXPECT_EQ(src->history().back().clip, "shot");
    EXPECT_TRUE(src->history().back().oneShot);
    EXPECT_FLOAT_EQ(src->history().back().volume, 0.5f);
}

TEST(Animator, KeepsParametersTriggersAndPlayedStateAndCanBeDisabledAlone) {
    World w;
    auto* go = GameObject::Create("A");
    auto* a = go->AddComponent<Animator>();
    a->SetBool("Run", true);
    a->SetTrigger("Fire");
    a->Play("Reload");
    EXPECT_TRUE(a->GetBool("Run"));
    // A parameter that was never set reads as false.
    EXPECT_FALSE(a->GetBool("Walk"));
    EXPECT_TRUE(a->IsTriggerSet("Fire"));
    a->ResetTrigger("Fire");
    EXPECT_FALSE(a->IsTriggerSet("Fire"));
    EXPECT_EQ(a->currentState(), "Reload");
    a->setEnabled(false);
    EXPECT_FALSE(a->enabled());
    EXPECT_TRUE(go->activeInHierarchy());
}

TEST(Rigidbody, FrozenPositionAxesKeepNoVelocity) {
    World w;
    auto* rb = GameObject::Create("B")->AddComponent<Rigidbody>();
    // Clearing one bit of the full mask leaves Y as the only free axis, so {1, 2, 3} is stored as
    // {0, 2, 0}.
    rb->constraints = FreezeAll & ~FreezePositionY;
    rb->setVelocity({1, 2, 3});
    EXPECT_EQ(rb->velocity(), Vector3(0, 2, 0));
    EXPECT_TRUE(rb->frozen(FreezeRotation));
    EXPECT_FALSE(rb->frozen(FreezePositionY));
    rb->constraints = None;
    rb->AddForce({1, 0, 0});
    // The force changes the velocity at once, without a Step, and adds to the 2 already held on Y.
    EXPECT_EQ(rb->velocity(), Vector3(1, 2, 0));
}

TEST(Random, SameSeedSameDrawsAndIntRangeNeverReturnsItsUpperBound) {
    RandomGenerator a(42), b(42), c(43);
    std::vector<int> da, db, dc;
    for (int i = 0; i < 50; ++i) {
        da.push_back(a.Range(0, 1000));
        db.push_back(b.Range(0, 1000));
        dc.push_back(c.Range(0, 1000));
    }
    EXPECT_EQ(da, db);
    EXPECT_NE(da, dc);
    std::set<int> seen;
    // With 2000 draws over three values, missing one by chance is practically impossible, so the
    // set shows both that 0 to 2 all occur and that 3 does not.
    for (int i = 0; i < 2000; ++i) seen.insert(a.Range(0, 3));
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
    // An empty or reversed range returns its first argument.
    EXPECT_EQ(a.Range(5, 5), 5);
    EXPECT_EQ(a.Range(5, 2), 5);
    for (int i = 0; i < 2000; ++i) {
        float f = a.Range(1.0f, 2.0f);
        ASSERT_GE(f, 1.0f);
        // Unlike the int version, the float range may return its upper bound.
        ASSERT_LE(f, 2.0f);
    }
}

TEST(Random, TheFacadeDrawsFromTheWorldsSeededGenerator) {
    std::vector<int> first, second;
    {
        // Each block ends its world, so the second ten draws come from a new generator with the
        // same seed, not from the first one carried on.
        World w(WorldOptions{7});
        for (int i = 0; i < 10; ++i) first.push_back(Random::Range(0, 100));
    }
    {
        World w(WorldOptions{7});
        for (int i = 0; i < 10; ++i) second.push_back(Random::Range(0, 100));
    }
    EXPECT_EQ(first, second);
}

TEST(Log, AppendsPlainLinesWithTheirLevelAndEchoesThroughTheSink) {
    World w;
    std::vector<std::string> echoed;
    w.log().SetSink([&](const LogLine& l) { echoed.push_back(l.text); });
    Debug::Log("Player Score Added");
    Debug::LogWarning("careful");
    Debug::LogError("broken");
    EXPECT_EQ(w.log().lines().size(), 3u);
    EXPECT_EQ(w.log().lines()[0].level, LogLevel::Info);
    EXPECT_EQ(w.log().Count(LogLevel::Error), 1);
    EXPECT_TRUE(w.log().Contains("Score Added"));
    EXPECT_THAT(echoed, ElementsAre("Player Score Added", "careful", "broken"));
}

TEST(Application, RecordsLinksAndKnowsItsDate) {
    World w;
    Application::OpenURL("https://store.example/app");
    EXPECT_THAT(w.app().openedUrls, ElementsAre("https://store.example/app"));
    Application::OpenURL("https://example.org/privacy");
    // Taking the list returns both entries and empties it; reading the field above removed
    // nothing.
    EXPECT_THAT(w.app().TakeOpenedUrls(), ElementsAre("https://store.example/app", "https://example.org/privacy"));
    EXPECT_TRUE(w.app().openedUrls.empty());
    w.app().today = Date{2026, 12, 22};
    EXPECT_EQ(Application::Today(), (Date{2026, 12, 22}));
    // Day numbers are consecutive across a year's end and count from 1 January 1970 as day 0.
    EXPECT_EQ((Date{2026, 1, 1}).DayNumber() - (Date{2025, 12, 31}).DayNumber(), 1);
    EXPECT_EQ((Date{1970, 1, 1}).DayNumber(), 0);
}

TEST(Audio, ASourceThatIsInactiveOrDisabledDoesNotPlay) {
    World w;
    auto* go = GameObject::Create("S");
    auto* src = go->AddComponent<AudioSource>();
    src->clip = {"alarm", 5};
    src->setEnabled(false);
    src->Play();
    src->PlayOneShot({"shot", 1});
    EXPECT_FALSE(src->isPlaying());
    src->setEnabled(true);
    go->SetActive(false);
    src->Play();
    EXPECT_FALSE(src->isPlaying());
    EXPECT_TRUE(src->history().empty());
    // One warning for each refused call: Play and PlayOneShot while disabled, then Play while the
    // object is inactive. None of them enters the history.
    EXPECT_EQ(w.log().Count(LogLevel::Warning), 3);
    EXPECT_TRUE(w.log().Contains("\"S\""));
}

TEST(Audio, PlayOnAwakePlaysEachTimeTheSourceBecomesActiveAndEnabled) {
    World w;
    // Build holds back waking until the lambda returns, so the clip and playOnAwake are set in
    // time. On an object created active, AddComponent would wake the source before either was set.
    auto* go = Build([] {
        auto* g = GameObject::Create("Music");
        auto* s = g->AddComponent<AudioSource>();
        s->clip = {"theme", 100};
        s->playOnAwake = true;
        return g;
    });
    auto* src = go->GetComponent<AudioSource>();
    EXPECT_TRUE(src->isPlaying());
    go->SetActive(false);
    EXPECT_FALSE(src->isPlaying());
    go->SetActive(true);
    EXPECT_TRUE(src->isPlaying());
    src->setEnabled(false);
    src->setEnabled(true);
    EXPECT_TRUE(src->isPlaying());
    // One play each for the build, the reactivation and the re-enabling: a source switched back on
    // starts a new play instead of resuming the old one.
    EXPECT_EQ(src->history().size(), 3u);
}

TEST(Widgets, ASliderNeverReadsOutsideItsRange) {
    World w;
    auto* s = GameObject::Create("Volume")->AddComponent<Slider>();
    s->maxValue = 10;
    s->setValue(8);
    s->maxValue = 5;
    EXPECT_EQ(s->value(), 5.0f);
    s->minValue = 6;
    s->maxValue = 9;
    // The earlier limit of 5 has replaced the 8 for good: 5 is raised to the new minimum 6,
    // whereas a remembered 8 would fit the range 6 to 9 and be read here.
    EXPECT_EQ(s->value(), 6.0f);
    std::vector<float> heard;
    s->onValueChanged.AddListener("v", [&](float v) { heard.push_back(v); });
    s->setValue(6);  // what it already reads: no change
    s->setValue(7);
    EXPECT_THAT(heard, ElementsAre(7.0f));
}

TEST(Widgets, AHandlerThatThrowsBetweenFramesIsLoggedAndTheOthersStillRun) {
    World w;
    auto* b = GameObject::Create("Quit")->AddComponent<Button>();
    auto* o = GameObject::Create("O")->AddComponent<Owner>();
    int later = 0;
    // Added first, so `later` can rise only if the dispatch goes on after the throw.
    b->onClick.AddListener({o, "broken"}, [] { throw MissingReferenceError("the panel is gone"); });
    b->onClick.AddListener("later", [&] { ++later; });
    EXPECT_NO_THROW(b->Press());
    EXPECT_EQ(later, 1);
    ASSERT_EQ(w.log().Count(LogLevel::Error), 1);
    EXPECT_THAT(w.log().lines().back().text, ::testing::HasSubstr("the panel is gone"));
    EXPECT_THAT(w.log().lines().back().text, ::testing::HasSubstr("broken"));
}

TEST(Histories, KeepTheLatestEntriesWhileTheLogCountsEveryLine) {
    World w;
    auto* src = GameObject::Create("Gun")->AddComponent<AudioSource>();
    auto* anim = GameObject::Create("Soldier")->AddComponent<Animator>();
    // 36 more than are kept, so shot0 to shot35 fall out and shot36 becomes the oldest.
    const size_t shots = AudioSource::kKeptPlays + 36;
    for (size_t i = 0; i < shots; ++i) {
        src->PlayOneShot({"shot" + std::to_string(i), 0.1f});
        anim->SetTrigger("Fire" + std::to_string(i));
    }
    ASSERT_EQ(src->history().size(), AudioSource::kKeptPlays);
    EXPECT_EQ(src->history().front().clip, "shot36");
    EXPECT_EQ(src->history().back().clip, "shot" + std::to_string(shots - 1));
    ASSERT_EQ(anim->triggerHistory().size(), Animator::kKept);
    // The animator has its own limit, so its oldest entry is worked out from kKept, not from the
    // 36 used above.
    EXPECT_EQ(anim->triggerHistory()[0], "Fire" + std::to_string(shots - Animator::kKept));

    const int lines = int(Log::kKeptLines) + 10;
    for (int i = 0; i < lines; ++i) Debug::LogError("miss " + std::to_string(i));
    Debug::LogWarning("last");
    EXPECT_EQ(w.log().Count(LogLevel::Error), lines);
    EXPECT_EQ(w.log().Count(LogLevel::Warning), 1);
    EXPECT_EQ(w.log().lines().size(), Log::kKeptLines);
    // The errors exceed the limit by 10 and the warning adds one more line, so 11 are dropped:
    // "miss 0" to "miss 10". The counts above still include them.
    EXPECT_EQ(w.log().lines().front().text, "miss 11");
    EXPECT_TRUE(w.log().Contains("last"));
    w.log().Clear();
    EXPECT_EQ(w.log().Count(LogLevel::Error), 0);
    EXPECT_TRUE(w.log().lines().empty());
}

}  // namespace
