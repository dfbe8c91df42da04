// The props that act a while after they are shown: each waits game time (so
// a paused game holds them), counts afresh each time it is shown, and
// gives up its wait when hidden first.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "game/props/MaterialSwaper.h"
#include "game/props/OffObject_Delay.h"
#include "game/props/autoOffObjectSc.h"
#include "game/props/delayOn.h"
#include "packages/touch/TouchInput.h"

namespace {

using engine::GameObject;

// One prop on an object made switched off: `acted` tells whether it has done
// its thing, once it has been shown. `delay` is the wait it was given.
struct PropTimerRig {
    GameObject* host = nullptr;
    double delay = 0;
    std::function<bool()> acted;
    bool hidesItself = false;  // then `acted` reads true while it is hidden anyway
};

struct PropTimerCase {
    const char* name;
    std::function<PropTimerRig()> make;
};

void PrintTo(const PropTimerCase& c, std::ostream* os) { *os << c.name; }

PropTimerRig MakeAutoOff() {
    GameObject* host = GameObject::Create("Notice");
    host->SetActive(false);
    host->AddComponent<game::autoOffObjectSc>()->Delay = 1.5f;
    return {host, 1.5, [host] { return !host->activeSelf(); }, true};
}

PropTimerRig MakeOffObjectDelay() {
    GameObject* host = GameObject::Create("Hint");
    host->SetActive(false);
    auto* off = host->AddComponent<game::OffObject_Delay>();
    off->delay = 2;
    off->OtherWorking = false;
    return {host, 2, [host] { return !host->activeSelf(); }, true};
}

PropTimerRig MakeDelayOn() {
    GameObject* host = GameObject::Create("PickupTimer");
    host->SetActive(false);
    GameObject* pickups = GameObject::Create("PickUps");
    pickups->SetActive(false);
    auto* on = host->AddComponent<game::delayOn>();
    on->delay = 4;
    on->PickUps = pickups;
    return {host, 4, [pickups] { return pickups->activeSelf(); }};
}

PropTimerRig MakeMaterialSwaper() {
    GameObject* host = GameObject::Create("Scope");
    host->SetActive(false);
    auto* mesh = GameObject::Create("Lens")->AddComponent<engine::Renderer>();
    mesh->materials = {{"LensOff"}, {"Body"}};
    auto* swap = host->AddComponent<game::MaterialSwaper>();
    swap->scopeMesh = mesh;
    swap->scopeMaterials = {{"LensOn"}};
    // The whole list is replaced, not its first entry.
    return {host, game::MaterialSwaper::kSwapSeconds,
            [mesh] { return mesh->materials == std::vector<engine::Material>{{"LensOn"}}; }};
}

class PropTimer : public testing::TestWithParam<PropTimerCase> {
protected:
    PropTimer() { engine::Time::SetTimeScale(1); }
    ~PropTimer() override { engine::Time::SetTimeScale(1); }
    void Seconds(double s) { w.Step(int(s * w.framesPerSecond() + 0.5)); }
    engine::World w;
};

TEST_P(PropTimer, ActsOnceItsDelayOfGameTimeHasPassedSinceItWasShown) {
    PropTimerRig rig = GetParam().make();
    Seconds(rig.delay + 1);
    if (!rig.hidesItself) {
        EXPECT_FALSE(rig.acted()) << "nothing before it is shown";
    }

    rig.host->SetActive(true);
    Seconds(rig.delay - 0.1);
    EXPECT_FALSE(rig.acted());
    Seconds(0.2);
    EXPECT_TRUE(rig.acted());
}

TEST_P(PropTimer, APausedGameHoldsTheWait) {
    PropTimerRig rig = GetParam().make();
    rig.host->SetActive(true);
    Seconds(rig.delay / 2);
    engine::Time::SetTimeScale(0);
    Seconds(rig.delay * 3);
    EXPECT_FALSE(rig.acted());
    engine::Time::SetTimeScale(1);
    Seconds(rig.delay / 2 + 0.1);
    EXPECT_TRUE(rig.acted());
}

TEST_P(PropTimer, ShownAgainItWaitsTheWholeDelayAgain) {
    PropTimerRig rig = GetParam().make();
    rig.host->SetActive(true);
    Seconds(rig.delay - 0.5);
    rig.host->SetActive(false);
    // Shown again before the first wait would have ended: that wait must be gone.
    Seconds(0.2);
    if (!rig.hidesItself) {
        EXPECT_FALSE(rig.acted()) << "hidden before its time, it does nothing";
    }
    rig.host->SetActive(true);
    Seconds(rig.delay - 0.1);
    EXPECT_FALSE(rig.acted());
    Seconds(0.2);
    EXPECT_TRUE(rig.acted());
}

INSTANTIATE_TEST_SUITE_P(Props, PropTimer,
                         testing::Values(PropTimerCase{"autoOffObjectSc", MakeAutoOff},
                                         PropTimerCase{"OffObject_Delay", MakeOffObjectDelay},
                                         PropTimerCase{"delayOn", MakeDelayOn},
                                         PropTimerCase{"MaterialSwaper", MakeMaterialSwaper}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PropTimerTargets, UnsetTargetsAreLeftAlone) {
    engine::World w;
    GameObject* host = GameObject::Create("Host");
    host->AddComponent<game::delayOn>()->delay = 0.1f;
    host->AddComponent<game::MaterialSwaper>();
    w.Step(int(3 * w.framesPerSecond()));
    EXPECT_EQ(w.log().Count(engine::LogLevel::Error), 0);
}

TEST(PropZoomHint, StaysUpUntilThePlayerZoomsHoweverLongThatTakes) {
    engine::World w;
    auto* controls = GameObject::Create("TouchControls")->AddComponent<touch::TouchInput>();
    GameObject* hint = GameObject::Create("ZoomHint");
    hint->SetActive(false);
    auto* off = hint->AddComponent<game::OffObject_Delay>();
    off->delay = 1;
    off->OtherWorking = true;
    hint->SetActive(true);
    controls->SetButton("Fire", true);  // other controls do not count
    w.Step(int(120 * w.framesPerSecond()));
    EXPECT_TRUE(hint->activeSelf());
    controls->SetAxis("Zoom", 1);
    w.Step();
    EXPECT_FALSE(hint->activeSelf());
}

}  // namespace
