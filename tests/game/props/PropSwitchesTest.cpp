// The props that switch something else: a mirrored back button, the two
// animators of an intro, the ledge tripwire, the floating number's pop, and
// the rain on the lens.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "game/props/AimatorOffSc.h"
#include "game/props/AutoOffObject.h"
#include "game/props/EdgeClimbTriggerActivate.h"
#include "game/props/ObjectOn.h"
#include "game/props/PEDestoryTimed.h"
#include "game/props/autoOffObjectSc.h"
#include "game/props/rainDropsHandler.h"
#include "game/state/PlaySelection.h"

namespace {

using engine::GameObject;

TEST(PropSwitches, TheBackButtonIsShownExactlyWhileItsPanelIs) {
    engine::World w;
    GameObject* back = GameObject::Create("BackBtn");
    back->SetActive(false);
    GameObject* panel = GameObject::Create("Panel");
    panel->SetActive(false);
    panel->AddComponent<game::ObjectOn>()->BackBtn = back;
    // The panel starts hidden, so each value in this list is a real change of state and none
    // repeats the one before.
    for (bool shown : {true, false, true}) {
        panel->SetActive(shown);
        EXPECT_EQ(back->activeSelf(), shown);
    }
    // Without a button, showing and hiding is all that happens.
    GameObject* bare = GameObject::Create("Bare");
    // This object is active when the component is added, so the unset button is met at once as
    // well as in the two switches below.
    bare->AddComponent<game::ObjectOn>();
    bare->SetActive(false);
    bare->SetActive(true);
    EXPECT_TRUE(back->activeSelf());
    EXPECT_EQ(w.log().Count(engine::LogLevel::Error), 0);
}

TEST(PropSwitches, TheIntroAnimatorComesOnWithItsObjectAndTheOtherGoesOffWhenAsked) {
    engine::World w;
    auto* on = GameObject::Create("Intro")->AddComponent<engine::Animator>();
    auto* off = GameObject::Create("Idle")->AddComponent<engine::Animator>();
    on->setEnabled(false);
    GameObject* host = GameObject::Create("Host");
    // Switched off first, so both animators are assigned before the component is first enabled;
    // enabling it is what turns OnAnim on.
    host->SetActive(false);
    auto* sc = host->AddComponent<game::AimatorOffSc>();
    sc->OnAnim = on;
    sc->OffAnim = off;
    EXPECT_FALSE(on->enabled());
    host->SetActive(true);
    EXPECT_TRUE(on->enabled());
    EXPECT_TRUE(off->enabled()) << "only OffAnimator turns it off";
    sc->OffAnimator();
    EXPECT_FALSE(off->enabled());
    EXPECT_TRUE(on->enabled());

    // Both animators are unset here, and the call must pass without an error in the log.
    auto* unset = GameObject::Create("Unset")->AddComponent<game::AimatorOffSc>();
    unset->OffAnimator();
    EXPECT_EQ(w.log().Count(engine::LogLevel::Error), 0);
}

TEST(PropSwitches, TheLedgeTripwireSwitchesTheClimbZoneOnForGood) {
    engine::World w;
    auto* climb = GameObject::Create("ClimbZone")->AddComponent<engine::BoxCollider>();
    climb->isTrigger = true;
    climb->setEnabled(false);
    GameObject* wire = GameObject::Create("Tripwire");
    wire->transform()->setPosition({10, 0, 0});
    auto* zone = wire->AddComponent<engine::BoxCollider>();
    zone->isTrigger = true;
    // The zone reaches from x = 9 to 11, so a walker of radius 0.4 is well clear of it at x = 0
    // and inside it at x = 10.
    zone->size = {2, 2, 2};
    wire->AddComponent<game::EdgeClimbTriggerActivate>()->triggerToActivate = climb;
    GameObject* walker = GameObject::Create("Walker");
    walker->AddComponent<engine::SphereCollider>()->radius = 0.4f;

    w.Step(3);
    EXPECT_FALSE(climb->enabled()) << "nothing has come in yet";
    walker->transform()->setPosition({10, 0, 0});
    w.Step(2);
    EXPECT_TRUE(climb->enabled());
    // Leaving must not undo the switch, and coming in a second time must not toggle it.
    for (float x : {0.0f, 10.0f, 0.0f}) {  // out, in again, out again: it stays on
        walker->transform()->setPosition({x, 0, 0});
        w.Step(2);
        EXPECT_TRUE(climb->enabled()) << "walker at " << x;
    }
    // The enabled flag alone would not show that the collider is back in the physics world, so
    // that is checked apart.
    EXPECT_TRUE(climb->registered()) << "the physics counts it again";
}

TEST(PropSwitches, AFloatingNumberPicksItsPopAnewEachTimeBothAlike) {
    engine::World w(engine::WorldOptions{7});
    GameObject* number = GameObject::Create("DamageNumber");
    number->SetActive(false);
    auto* anim = number->AddComponent<engine::Animator>();
    auto* floating = number->AddComponent<game::AutoOffObject>();
    floating->anim = anim;
    floating->delayTime = 0.1f;
    floating->Target = GameObject::Create("Camera");  // no mission: a target of its own
    int ones = 0, twos = 0;
    constexpr int kShows = 400;
    for (int i = 0; i < kShows; ++i) {
        number->SetActive(true);
        // Showing the number must fire a trigger at once: back() needs a history that is not
        // empty, and no frame is stepped before it is read.
        const std::string& fired = anim->triggerHistory().back();
        if (fired == "1") ++ones;
        else if (fired == "2") ++twos;
        // Both triggers are cleared so that none is left pending when the number is shown again.
        anim->ResetTrigger("1");
        anim->ResetTrigger("2");
        // Eight frames have to outlast the 0.1 s delay; at 60 a second they take about 0.13 s. The
        // number must be hidden by then, or the next SetActive(true) would change nothing.
        w.Step(8);  // its moment passes; it hides itself
        ASSERT_FALSE(number->activeSelf());
    }
    EXPECT_EQ(ones + twos, kShows) << "one of the two, every time";
    // An even split gives 200 of each. The bound of 160 leaves four standard deviations for chance
    // (one is 10) and still catches a lopsided pick.
    EXPECT_GT(ones, kShows * 4 / 10);
    EXPECT_GT(twos, kShows * 4 / 10);
}

// ---------------------------------------------------------------- rain on the lens

class PropRain : public testing::Test {
protected:
    // The drop count belongs to the process and outlives the world, so it is reset on both sides
    // of each test; otherwise one test's drops would use up the next one's limit.
    PropRain() { game::ResetProcessState(); }
    ~PropRain() override { game::ResetProcessState(); }

    // An overlay switched off, with `drops` drops that hide themselves after `life` seconds.
    game::rainDropsHandler* MakeOverlay(const char* name, int drops, float life, int max, float every) {
        GameObject* overlay = GameObject::Create(name);
        // The overlay stays off until a test shows it, so its drops, limit and pace are all set
        // before it starts to run.
        overlay->SetActive(false);
        auto* rain = overlay->AddComponent<game::rainDropsHandler>();
        for (int i = 0; i < drops; ++i) {
            GameObject* drop = GameObject::Create("Drop" + std::to_string(i), overlay);
            drop->SetActive(false);
            drop->AddComponent<game::autoOffObjectSc>()->Delay = life;
            rain->rainDrops.push_back(drop);
        }
        rain->max_DropsOnScreen = max;
        rain->dropGenerateTime = every;
        return rain;
    }
    static int Showing(const game::rainDropsHandler* rain) {
        int n = 0;
        // activeSelf reads the drop's own switch, not its parent's. A drop left on under a hidden
        // overlay would still be counted here.
        for (const auto& d : rain->rainDrops) n += d->activeSelf() ? 1 : 0;
        return n;
    }
    void Seconds(double s) { w.Step(int(s * w.framesPerSecond() + 0.5)); }
    int& count() { return game::PlaySelection::Get().raindropcount; }

    engine::World w;
};

TEST_F(PropRain, DropsComeAfterThreeSecondsOneARoundUpToTheLimit) {
    // Drops that live 100 s cannot hide during this test, so the number showing can only grow.
    game::rainDropsHandler* rain = MakeOverlay("Rain", 8, 100, 3, 0.5f);
    rain->gameObject()->SetActive(true);
    Seconds(2.9);
    EXPECT_EQ(Showing(rain), 0);
    // This is 3.1 s in. With rounds 0.5 s apart a second drop is not due yet, so exactly one
    // shows.
    Seconds(0.2);
    EXPECT_EQ(Showing(rain), 1);
    // Ten seconds hold about twenty rounds and there are eight drops, so it is the limit of 3 that
    // stops them.
    Seconds(10);
    EXPECT_EQ(Showing(rain), 3) << "no more than the limit";
    EXPECT_EQ(count(), 3);
    EXPECT_EQ(rain->shownDrops(), 3);
}

TEST_F(PropRain, AHiddenDropGivesItsPlaceBackAndTheCountIsSharedByEveryOverlay) {
    // Each overlay has a limit of 2. If each kept its own count, four drops could show at once.
    game::rainDropsHandler* near = MakeOverlay("RainNear", 6, 1, 2, 0.25f);
    game::rainDropsHandler* far = MakeOverlay("RainFar", 6, 1, 2, 0.25f);
    near->gameObject()->SetActive(true);
    far->gameObject()->SetActive(true);
    std::set<int> seen;
    for (int i = 0; i < 60; ++i) {
        Seconds(0.25);
        // Never more on screen than the shared limit, over both overlays.
        ASSERT_LE(Showing(near) + Showing(far), 2);
        // The count may stand above the drops showing but not below them, as each visible drop has
        // to hold a place.
        ASSERT_GE(count(), Showing(near) + Showing(far));
        seen.insert(Showing(near) + Showing(far));
    }
    // Staying under the limit would also hold if no drop ever came, so one of the samples must
    // have reached 2.
    EXPECT_TRUE(seen.count(2)) << "the limit is reached";
    // Some drop must still be up at this point, or the zeros checked after hiding would prove
    // nothing.
    EXPECT_GT(near->shownDrops() + far->shownDrops(), 0);

    // A hidden overlay takes its drops down and gives their places back.
    near->gameObject()->SetActive(false);
    far->gameObject()->SetActive(false);
    EXPECT_EQ(count(), 0);
    EXPECT_EQ(Showing(near) + Showing(far), 0);
}

TEST_F(PropRain, ThePaceIsGameTimeAndThePickLeavesTheGamesOwnDrawsAlone) {
    // A separate generator with the world's default seed gives the world's first draw in advance.
    // The last check matches it only if nothing has drawn from the world's generator in between.
    const uint32_t untouched = engine::RandomGenerator(1).NextU32();
    game::rainDropsHandler* rain = MakeOverlay("Rain", 5, 100, 5, 0.5f);
    rain->gameObject()->SetActive(true);
    engine::Time::SetTimeScale(0);
    // The frames go on at time scale 0 but game time stands still, so even the three-second lead
    // does not run out.
    Seconds(10);
    EXPECT_EQ(Showing(rain), 0);
    // Back to 1 for the drops to come, and so that the scale does not stay at 0 after this test.
    engine::Time::SetTimeScale(1);
    Seconds(6);
    EXPECT_GT(Showing(rain), 1);
    EXPECT_EQ(w.random().NextU32(), untouched) << "the rain drew from the game's own generator";
}

TEST(PropMarks, TheParticleMarkDoesNothingToItsEffect) {
    engine::World w;
    GameObject* effect = GameObject::Create("Explosion");
    effect->AddComponent<game::PEDestoryTimed>();
    // The Ref tells whether the object still exists. It is asserted before the raw pointer is
    // used, which would dangle if the effect had been destroyed.
    engine::Ref<GameObject> ref(effect);
    w.Step(600);
    ASSERT_TRUE(ref);
    EXPECT_TRUE(effect->activeSelf());
}

}  // namespace
