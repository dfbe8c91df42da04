/*
 * Tests an ad service whose requests are answered as a World steps its frames, so an ad's whole
 * life can be played through in simulated time. The service is one shared object, and its
 * settings, handlers and loaded ads would pass from test to test if it were not reset. A typical
 * test starts the service, adds handlers, asks for an ad, steps a chosen stretch of time, then
 * checks the handlers' counts, the ready and showing flags or the list of shown ads. Handlers may
 * be added right after a request, because the events come in a later frame.
 */
#include "packages/ads/AdService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/Engine.h"

namespace {

using ads::AdKind;
using ads::AdService;
using ads::Fill;
using ads::RewardedOutcome;

// Short, distinct times so each step of an ad's life can be told apart.
ads::AdSettings QuickSettings() {
    ads::AdSettings s;
    s.initializeSeconds = 0.5;
    s.loadSeconds = 1;
    s.rewardedVideoSeconds = 3;
    s.interstitialSeconds = 2;
    return s;
}

// The service outlives a World, so it is reset on both sides of each test. The member w already
// exists when the constructor's body runs and is destroyed only after the destructor's body, so
// both resets happen while a World is there.
class AdServiceTest : public ::testing::Test {
protected:
    AdServiceTest() {
        AdService::Reset();
        ads().Configure(QuickSettings());
    }
    ~AdServiceTest() override { AdService::Reset(); }

    // Shares its name with the namespace. A name before :: is looked up without regard to
    // functions, so ads::BannerView still works inside the fixture while ads() calls this.
    static AdService& ads() { return AdService::Get(); }
    // Steps whole frames covering `seconds` of real time.
    void Run(double seconds) { w.Step(int(std::lround(seconds * w.framesPerSecond()))); }
    // Up and running, with the start-up loads answered.
    void StartService() {
        // Leaves the world's clock at 1.5 s, the base for the times expected in ad records. A
        // handler added afterwards has missed the first success event.
        ads().Initialize(false);
        Run(0.5 + 1);
    }

    // Run rounds instead of truncating, because a product such as 1.4 times the frame rate may
    // come out just under a whole number and lose a frame.
    engine::World w;
};

TEST_F(AdServiceTest, InitializationSucceedsLaterOnceAndLoadsTheFirstVideo) {
    int raised = 0;
    ads().onInitializationSucceeded.AddListener("count", [&] { ++raised; });
    ads().Initialize(false);
    ads().Initialize(false);
    EXPECT_EQ(raised, 0) << "never inside the caller's call";
    EXPECT_FALSE(ads().isInitialized());
    Run(0.5);
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(ads().isInitialized());
    EXPECT_FALSE(ads().userConsent());
    EXPECT_FALSE(ads().IsRewardedVideoAvailable(0)) << "the first load is still on its way";
    Run(1);
    EXPECT_TRUE(ads().IsRewardedVideoAvailable(0));
    EXPECT_TRUE(ads().IsInterstitialReady(2));
    Run(5);
    EXPECT_EQ(raised, 1);
}

TEST_F(AdServiceTest, StartingAServiceAlreadyUpAnnouncesItAgainLater) {
    StartService();
    int raised = 0;
    ads().onInitializationSucceeded.AddListener("count", [&] { ++raised; });
    // The next scene starts the service, and starts it twice.
    ads().Initialize(false);
    ads().Initialize(false);
    EXPECT_EQ(raised, 0) << "never inside the caller's call";
    // At 60 frames a second this is 27 frames, and 33 after the next Run; the event is due between
    // them, at frame 30, 0.5 s after the call.
    Run(0.45);
    EXPECT_EQ(raised, 0);
    Run(0.1);
    EXPECT_EQ(raised, 1) << "once, as long after the call as a fresh start";
    EXPECT_TRUE(ads().isInitialized());
    EXPECT_TRUE(ads().IsRewardedVideoAvailable(0)) << "the loaded video is kept";
    Run(3);
    EXPECT_EQ(raised, 1);
}

TEST_F(AdServiceTest, LoadsAskedBeforeStartUpAreAnsweredOnceTheServiceIsUp) {
    ads().Configure([] {
        auto s = QuickSettings();
        s.rewardedPlacements = {0, 1};
        return s;
    }());
    ads().LoadRewarded(1);
    Run(3);
    EXPECT_FALSE(ads().IsRewardedVideoAvailable(1)) << "no network before Initialize";
    ads().Initialize(false);
    Run(0.5);
    // Only the start-up time has passed since Initialize, not another loadSeconds: the load asked
    // for earlier is answered together with start-up.
    EXPECT_TRUE(ads().IsRewardedVideoAvailable(1));
}

// The game asks for the video first and registers its handler right after,
// so both events have to come later.
TEST_F(AdServiceTest, RewardedVideoIsShownNextFrameAndCompletesAfterItsLength) {
    StartService();
    std::vector<std::string> heard;
    ads().ShowRewardedVideo(0);
    ads().onRewardedVideoShown.AddListener("shown", [&] { heard.push_back("shown"); });
    ads().onRewardedVideoCompleted.AddListener("completed", [&] { heard.push_back("completed"); });
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(ads().IsRewardedVideoAvailable(0)) << "a shown video is used up";
    EXPECT_TRUE(ads().isShowingFullScreenAd());
    w.Step();
    EXPECT_EQ(heard, (std::vector<std::string>{"shown"}));
    // At 60 frames a second the Step and this Run make 1 + 178 = 179 frames; the next is the
    // 180th, 3 s after the request. The length is thus counted from the call, not from the frame
    // that raised the shown event.
    Run(3 - 2.0 / 60);
    EXPECT_EQ(heard.size(), 1u) << "not before the video's end";
    w.Step();
    EXPECT_EQ(heard, (std::vector<std::string>{"shown", "completed"}));
    EXPECT_FALSE(ads().isShowingFullScreenAd());
    Run(1);
    EXPECT_TRUE(ads().IsRewardedVideoAvailable(0)) << "the next video is fetched by itself";
}

TEST_F(AdServiceTest, RewardedVideoClosedEarlyIsShownButNeverCompletes) {
    ads().SetRewardedOutcome(RewardedOutcome::ClosedEarly);
    StartService();
    int shown = 0, completed = 0, closed = 0, failed = 0;
    ads().onRewardedVideoShown.AddListener("shown", [&] { ++shown; });
    ads().onRewardedVideoCompleted.AddListener("completed", [&] { ++completed; });
    ads().onRewardedVideoClosedEarly.AddListener("closed", [&] { ++closed; });
    ads().onRewardedVideoFailed.AddListener("failed", [&] { ++failed; });
    ads().ShowRewardedVideo(0);
    // Half of 3 s is 1.5 s: at 1.4 s the video still runs, and 0.1 s more closes it. The long Run
    // further down goes past the full length, where a late completion would show up.
    Run(1.4);
    EXPECT_EQ(closed, 0) << "not before half of its length";
    Run(0.1);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(ads().isShowingFullScreenAd()) << "closed half-way";
    Run(10);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(failed, 0);
    ASSERT_EQ(ads().shown().size(), 1u);
    EXPECT_EQ(ads().shown()[0].kind, AdKind::RewardedVideo);
}

TEST_F(AdServiceTest, NoVideoLoadedMeansNothingIsShown) {
    ads().SetFill(Fill::Never());
    StartService();
    int shown = 0, failed = 0;
    ads().onRewardedVideoShown.AddListener("shown", [&] { ++shown; });
    EXPECT_FALSE(ads().IsRewardedVideoAvailable(0));
    ads().ShowRewardedVideo(0);
    // The caller registers its handlers right after asking: the failure comes later.
    ads().onRewardedVideoFailed.AddListener("failed", [&] { ++failed; });
    EXPECT_EQ(failed, 0);
    w.Step();
    EXPECT_EQ(failed, 1);
    Run(5);
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(ads().shown().empty());
}

TEST_F(AdServiceTest, AVideoAskedForWhileAnotherFullScreenAdIsUpFails) {
    StartService();
    int failed = 0, completed = 0;
    ads().onRewardedVideoFailed.AddListener("failed", [&] { ++failed; });
    ads().onRewardedVideoCompleted.AddListener("completed", [&] { ++completed; });
    ads().ShowInterstitial(0);
    ASSERT_TRUE(ads().isShowingFullScreenAd());
    ASSERT_TRUE(ads().IsRewardedVideoAvailable(0));
    ads().ShowRewardedVideo(0);
    Run(0.5);
    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(ads().IsRewardedVideoAvailable(0)) << "the loaded video is kept for later";
    // Long past the interstitial's 2 s, so a request that was queued instead of refused would have
    // played to its end by now.
    Run(40);
    EXPECT_EQ(completed, 0);
}

TEST_F(AdServiceTest, HandlersAddedTwiceRemovedOrOwnedByADestroyedObject) {
    StartService();
    engine::GameObject* panel = engine::GameObject::Create("Panel");
    engine::GameObject* gone = engine::GameObject::Create("Gone");
    int twice = 0, removed = 0, orphaned = 0, kept = 0;
    // A handler is known by its owner and name, but adding the same pair again makes a second
    // registration and both run, hence the expected 2. Removing a pair that was not added does
    // nothing.
    ads().onRewardedVideoCompleted.AddListener({panel, "twice"}, [&] { ++twice; });
    ads().onRewardedVideoCompleted.AddListener({panel, "twice"}, [&] { ++twice; });
    ads().onRewardedVideoCompleted.AddListener({panel, "removed"}, [&] { ++removed; });
    ads().onRewardedVideoCompleted.AddListener({gone, "orphaned"}, [&] { ++orphaned; });
    ads().onRewardedVideoCompleted.AddListener({panel, "kept"}, [&] { ++kept; });
    ads().onRewardedVideoCompleted.RemoveListener({panel, "removed"});
    ads().onRewardedVideoCompleted.RemoveListener({panel, "never added"});

    ads().ShowRewardedVideo(0);
    // The owner goes after the request but before the video ends at 3 s, so its handler was
    // registered in time and must still be skipped.
    engine::Destroy(gone);
    Run(3.5);
    EXPECT_EQ(twice, 2);
    EXPECT_EQ(removed, 0);
    EXPECT_EQ(orphaned, 0);
    EXPECT_EQ(kept, 1);
}

struct FillCase {
    const char* fill;
    std::string answers;  // per banner request: x filled, . not
};

void PrintTo(const FillCase& c, std::ostream* os) { *os << c.fill << " " << c.answers; }

// Takes its parameter through WithParamInterface because AdServiceTest is already a Test;
// TestWithParam would bring in a second Test base.
class AdFillTest : public AdServiceTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(AdFillTest, BannerRequestsAreFilledByTheSetting) {
    auto fill = Fill::Parse(GetParam().fill);
    ASSERT_TRUE(fill);
    ads().SetFill(*fill);
    StartService();
    ads::BannerView view = ads().CreateBannerView();
    int shownEvents = 0;
    ads().onBannerShown.AddListener("count", [&] { ++shownEvents; });
    std::string answers;
    for (size_t i = 0; i < GetParam().answers.size(); ++i) {
        // Clears the previous round's banner, which would otherwise pass for an answer to a
        // request that was not filled. With 1/3, requests 3 and 6 are filled, giving ..x..x; the
        // loads made at start-up do not advance the banner count.
        ads().HideBanner(view);
        ads().ShowBanner(0, view);
        Run(1);
        answers += ads().IsBannerShowing(view) ? 'x' : '.';
    }
    EXPECT_EQ(answers, GetParam().answers);
    EXPECT_EQ(shownEvents, int(std::count(answers.begin(), answers.end(), 'x')));
}

INSTANTIATE_TEST_SUITE_P(Fills, AdFillTest,
                         ::testing::Values(FillCase{"always", "xxxxxx"}, FillCase{"never", "......"},
                                           FillCase{"1/3", "..x..x"}, FillCase{"1/1", "xxxx"}),
                         [](const auto& info) {
                             // Test names may not contain a slash, so 1/3 becomes fill_13.
                             std::string n = info.param.fill;
                             std::erase(n, '/');
                             return "fill_" + n;
                         });

TEST(AdFill, ParsesOnlyItsThreeForms) {
    EXPECT_EQ(Fill::Parse("always"), Fill::Always());
    EXPECT_EQ(Fill::Parse("never"), Fill::Never());
    EXPECT_EQ(Fill::Parse("1/4"), Fill::OneIn(4));
    // The whole text must match: trailing characters, inner spaces, another numerator, a count
    // below 1 and a capital letter are refused.
    for (const char* bad : {"", "sometimes", "1/0", "1/-2", "2/3", "1/3x", "1/", "1/ 3", "Always"})
        EXPECT_FALSE(Fill::Parse(bad)) << bad;
    for (Fill f : {Fill::Always(), Fill::Never(), Fill::OneIn(7)}) EXPECT_EQ(Fill::Parse(f.ToString()), f);
}

TEST_F(AdServiceTest, ARunsFillWinsOverTheSettingsWhicheverCameFirst) {
    // The fixture has already called Configure once, so this fill is set between two calls and has
    // to win over both.
    ads().SetFill(Fill::Never());
    ads().Configure(QuickSettings());  // says "always"
    EXPECT_EQ(ads().fill(), Fill::Never());
    StartService();
    EXPECT_FALSE(ads().IsRewardedVideoAvailable(0));
}

TEST_F(AdServiceTest, EachFillCountsItsOwnKindOfAd) {
    ads().SetFill(Fill::OneIn(2));
    StartService();  // first rewarded request: not filled; interstitials 0, 2, 3, 4: the 2nd and 4th filled
    EXPECT_FALSE(ads().IsRewardedVideoAvailable(0));
    EXPECT_FALSE(ads().IsInterstitialReady(0));
    EXPECT_TRUE(ads().IsInterstitialReady(2));
    EXPECT_TRUE(ads().IsInterstitialReady(4));
    ads().LoadRewarded(0);
    Run(1);
    EXPECT_TRUE(ads().IsRewardedVideoAvailable(0));
}

TEST_F(AdServiceTest, BannerAppearsInItsViewAfterLoadingAndHidesAgain) {
    StartService();
    ads::BannerView menu = ads().CreateBannerView();
    ads::BannerView store = ads().CreateBannerView();
    EXPECT_NE(menu.id, store.id);
    int shown = 0;
    ads().onBannerShown.AddListener("count", [&] { ++shown; });

    ads().ShowBanner(0, menu);
    EXPECT_FALSE(ads().IsBannerShowing(menu));
    Run(1);
    EXPECT_TRUE(ads().IsBannerShowing(menu));
    EXPECT_FALSE(ads().IsBannerShowing(store));
    EXPECT_EQ(shown, 1);

    ads().HideBanner(menu);
    EXPECT_FALSE(ads().IsBannerShowing(menu));

    ads().ShowBanner(0, store);
    ads().HideBanner(store);  // before it arrives
    Run(2);
    EXPECT_FALSE(ads().IsBannerShowing(store));
    EXPECT_EQ(shown, 1);
    ASSERT_EQ(ads().shown().size(), 1u);
    // The record carries the time the banner arrived: 0.5 s start-up, 1 s for the first loads and
    // 1 s for its own load, 2.5 s in all. The banner hidden before its arrival leaves no record.
    EXPECT_EQ(ads().shown()[0], (ads::AdRecord{AdKind::Banner, 0, 0.5 + 1 + 1}));
}

TEST_F(AdServiceTest, BannerHandlerThatHidesTheFirstBannerAndLeaves) {
    // The mission's rule: the first banner of a scene is hidden at once, a second one stays.
    StartService();
    ads::BannerView view = ads().CreateBannerView();
    engine::GameObject* scene = engine::GameObject::Create("GameManager");
    ads().onBannerShown.AddListener({scene, "BannerHIde"}, [&] {
        ads().HideBanner(view);
        // Changes the listener list while its own event is being raised, so raising has to cope
        // with that.
        ads().onBannerShown.RemoveListener({scene, "BannerHIde"});
    });
    ads().ShowBanner(0, view);
    Run(1);
    EXPECT_FALSE(ads().IsBannerShowing(view));
    ads().ShowBanner(0, view);
    Run(1);
    EXPECT_TRUE(ads().IsBannerShowing(view));
    EXPECT_EQ(ads().onBannerShown.listenerCount(), 0u);
}

TEST_F(AdServiceTest, AHandlerAskingAgainAtOnceIsAnsweredNextFrame) {
    ads().Configure([] {
        auto s = QuickSettings();
        s.loadSeconds = 0;
        return s;
    }());
    StartService();
    ads::BannerView view = ads().CreateBannerView();
    int shown = 0;
    ads().onBannerShown.AddListener("again", [&] {
        // With loadSeconds at 0, an answer inside the call would run this handler again and again
        // within one frame, up to the limit of 100. Waiting for the next frame gives 1 after one
        // step and 3 after three.
        if (++shown < 100) ads().ShowBanner(0, view);
    });
    ads().ShowBanner(0, view);
    w.Step();
    EXPECT_EQ(shown, 1);
    w.Step(2);
    EXPECT_EQ(shown, 3);
}

TEST_F(AdServiceTest, InterstitialsShowWhenReadyAndAskForTheNextOtherwise) {
    StartService();
    ads().ShowInterstitial(2);
    EXPECT_TRUE(ads().isShowingFullScreenAd());
    EXPECT_FALSE(ads().IsInterstitialReady(2));
    ads().ShowInterstitial(2);  // nothing ready: asks for one
    ads().ShowInterstitial(4);  // ready, but the screen is taken
    ads().ShowRewardedVideo(0);
    ASSERT_EQ(ads().shown().size(), 1u);
    EXPECT_EQ(ads().shown()[0], (ads::AdRecord{AdKind::Interstitial, 2, 1.5}));
    Run(2);
    EXPECT_FALSE(ads().isShowingFullScreenAd());
    EXPECT_TRUE(ads().IsInterstitialReady(2));
    // The refused request above did not use up placement 4's ad, so it shows now without a new
    // load.
    ads().ShowInterstitial(4);
    ASSERT_EQ(ads().shown().size(), 2u);
    EXPECT_EQ(ads().shown()[1].placement, 4);
}

TEST_F(AdServiceTest, UnknownPlacementIsRefusedWithAWarning) {
    StartService();
    ads().ShowInterstitial(1);
    ads().LoadRewarded(5);
    Run(2);
    EXPECT_TRUE(ads().shown().empty());
    EXPECT_FALSE(ads().IsRewardedVideoAvailable(5));
    EXPECT_TRUE(w.log().Contains("there is no interstitial placement 1"));
    EXPECT_TRUE(w.log().Contains("there is no rewardedVideo placement 5"));
    EXPECT_EQ(w.log().Count(engine::LogLevel::Error), 0);
}

TEST_F(AdServiceTest, KeepsAnsweringAcrossSceneLoads) {
    w.RegisterScene("Next", [] { engine::GameObject::Create("Level"); });
    ads().Initialize(false);
    // The start-up is still pending when the scene change is asked for, and must not be lost with
    // the old scene.
    engine::SceneManager::LoadScene("Next");
    int raised = 0;
    ads().onInitializationSucceeded.AddListener("count", [&] { ++raised; });
    Run(0.5);
    EXPECT_EQ(raised, 1);
}

// Written without the fixture, whose single World lives through the whole test; here one World has
// to end before the next begins.
TEST(AdServiceWorlds, AStartUpLostWithItsWorldCanBeAskedForAgain) {
    AdService::Reset();
    {
        engine::World first;
        AdService::Get().Initialize(false);
        first.Step(5);
    }
    engine::World second;
    int raised = 0;
    AdService::Get().onInitializationSucceeded.AddListener("count", [&] { ++raised; });
    // Within one World a repeated Initialize adds no second event to the pending one; here the
    // pending one went with its World, so this call must start afresh.
    AdService::Get().Initialize(false);
    second.Step(60);
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(AdService::Get().isInitialized());
    AdService::Reset();
}

}  // namespace
