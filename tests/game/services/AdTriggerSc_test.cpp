/*
 * Opens and closes a panel that carries an ad trigger and checks what the ad service recorded. The
 * fixture resets the process-wide service, sets its delays to zero and starts it before the
 * manager is created, so a few world steps are enough for an ad to come and go. The parameter
 * supplies the trigger's two fields and the record expected from them.
 */
#include "game/services/AdTriggerSc.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "game/services/AdsManager.h"
#include "game/state/PlaySelection.h"

namespace {

using ads::AdKind;
using ads::AdService;

struct AdTriggerCase {
    std::string name;
    bool showBanner;
    int adSequence;
    AdKind kind;
    int placement;
};

class AdTriggerTest : public testing::TestWithParam<AdTriggerCase> {
protected:
    AdTriggerTest() {
        game::ResetProcessState();
        ads::AdSettings s;
        s.initializeSeconds = 0;
        s.loadSeconds = 0;
        s.interstitialSeconds = 0;
        AdService::Get().Configure(s);
        AdService::Get().Initialize(false);
        w.Step(2);  // up, and every interstitial loaded
        engine::GameObject::Create("AdsManager")->AddComponent<game::AdsManager>();
    }
    // The body runs before the world member is destroyed, so the reset happens while the engine
    // still exists.
    ~AdTriggerTest() override { game::ResetProcessState(); }

    engine::World w;
};

TEST_P(AdTriggerTest, EveryOpeningOfItsPanelShowsAnAd) {
    const AdTriggerCase& c = GetParam();
    engine::GameObject* panel = engine::GameObject::Create("Panel");
    // Closed before the trigger is added, so both fields are in place by the first opening.
    panel->SetActive(false);
    auto* trigger = panel->AddComponent<game::AdTriggerSc>();
    trigger->ShowBanner = c.showBanner;
    // The banner case ignores this number: with 3 set it still expects placement 0, while the
    // interstitial case expects 3.
    trigger->AdSequence = c.adSequence;
    EXPECT_TRUE(AdService::Get().shown().empty()) << "a closed panel shows nothing";

    for (size_t opened = 1; opened <= 2; ++opened) {
        panel->SetActive(true);
        w.Step(3);  // the ad arrives (a banner) or closes and is loaded again (an interstitial)
        panel->SetActive(false);
        ASSERT_EQ(AdService::Get().shown().size(), opened);
        EXPECT_EQ(AdService::Get().shown().back().kind, c.kind);
        EXPECT_EQ(AdService::Get().shown().back().placement, c.placement);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, AdTriggerTest,
                         testing::Values(AdTriggerCase{"Banner", true, 3, AdKind::Banner, 0},
                                         AdTriggerCase{"Interstitial", false, 3, AdKind::Interstitial, 3}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
