/*
 * Checks a shared play services instance from sign-in to storage. A report is taken only after
 * initialising, activating and authenticating; it then changes the service's state, which is saved
 * through a replaceable store. The store stays attached across Reset, so a test can reset and
 * initialise again to act out a restart. Scores reported during a frame are saved together at its
 * end, while an unlock, or a score reported between frames, is saved at once. The memory store
 * counts its saves to make that timing visible.
 */
#include "packages/gameservices/PlayServices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "engine/Engine.h"

namespace {

using gameservices::ClientConfiguration;
using gameservices::PlayServices;
using gameservices::Screen;
using gameservices::ServiceState;
using gameservices::SignInInteractivity;
using gameservices::SignInStatus;

// Keeps what it is given, like a file would, and counts the writes.
struct MemoryStore : gameservices::StateStore {
    ServiceState kept;
    int saves = 0;
    ServiceState Load() override { return kept; }
    void Save(const ServiceState& s) override {
        kept = s;
        ++saves;
    }
};

class PlayServicesTest : public testing::Test {
protected:
    // Reset clears what an earlier test left in the shared instance before this test's own store
    // is attached.
    PlayServicesTest() {
        PlayServices::Reset();
        service().SetStore(store);
    }
    ~PlayServicesTest() override {
        // Reset does not drop the store, so it is detached here. Otherwise the next user of the
        // instance would load this test's state.
        service().SetStore(nullptr);
        PlayServices::Reset();
    }
    static PlayServices& service() { return PlayServices::Get(); }
    // What the game does when a scene starts, then a sign-in the player accepts.
    void SignIn() {
        service().InitializeInstance(ClientConfiguration::Default());
        service().Activate();
        // No prompt answer is set here, so this relies on the service accepting the prompt by
        // default after a Reset.
        service().Authenticate(SignInInteractivity::CanPromptAlways);
    }

    engine::World w;
    std::shared_ptr<MemoryStore> store = std::make_shared<MemoryStore>();
};

TEST_F(PlayServicesTest, AReportIsTakenOnlyOnceInitialisedActivatedAndSignedIn) {
    struct Case {
        bool init, activate, signIn;
    };
    // Each of the first three cases leaves out one step. The accepted case has to come last: the
    // store outlives Reset, so a report taken earlier would be loaded again by the cases after it.
    for (Case c : {Case{false, true, true}, Case{true, false, true}, Case{true, true, false}, Case{true, true, true}}) {
        PlayServices::Reset();
        if (c.init) service().InitializeInstance(ClientConfiguration::Default());
        if (c.activate) service().Activate();
        if (c.signIn) service().Authenticate(SignInInteractivity::CanPromptAlways);
        const bool expected = c.init && c.activate && c.signIn;
        // Both flags start at the opposite of the expected result, so a callback that is never
        // called fails the test too.
        bool scoreTaken = !expected, progressTaken = !expected;
        // The flags are read right after these calls, so the callback has to run before the report
        // returns.
        service().ReportScore(7, "board", [&](bool ok) { scoreTaken = ok; });
        service().ReportProgress("ach", 100.0, [&](bool ok) { progressTaken = ok; });
        SCOPED_TRACE(testing::Message() << c.init << c.activate << c.signIn);
        EXPECT_EQ(scoreTaken, expected);
        EXPECT_EQ(progressTaken, expected);
        EXPECT_EQ(service().state().leaderboards.count("board"), expected ? 1u : 0u);
        EXPECT_EQ(service().isUnlocked("ach"), expected);
    }
}

TEST_F(PlayServicesTest, SignInPromptsFollowTheInteractivity) {
    SignInStatus status{};
    auto keep = [&](SignInStatus s) { status = s; };

    // Before initialisation even the most insistent kind of sign-in fails without showing a
    // prompt.
    service().Authenticate(SignInInteractivity::CanPromptAlways, keep);
    EXPECT_EQ(status, SignInStatus::NotInitialized);
    EXPECT_EQ(service().promptsShown(), 0);

    service().InitializeInstance(ClientConfiguration::Default());
    service().Authenticate(SignInInteractivity::NoPrompt, keep);
    EXPECT_EQ(status, SignInStatus::UiSignInRequired);
    EXPECT_EQ(service().promptsShown(), 0);

    service().SetPromptAnswer(false);
    // The first call shows the prompt and is refused. The second shows none and reports that a
    // sign-in is still required, so the status changes from Canceled to UiSignInRequired.
    service().Authenticate(SignInInteractivity::CanPromptOnce, keep);
    EXPECT_EQ(status, SignInStatus::Canceled);
    service().Authenticate(SignInInteractivity::CanPromptOnce, keep);
    EXPECT_EQ(service().promptsShown(), 1) << "once answered, that kind does not ask again";
    EXPECT_EQ(status, SignInStatus::UiSignInRequired);

    service().SetPromptAnswer(true);
    // An earlier refusal does not bind CanPromptAlways: it asks again, which takes the count from
    // 1 to 2.
    service().Authenticate(SignInInteractivity::CanPromptAlways, keep);
    EXPECT_EQ(service().promptsShown(), 2);
    EXPECT_EQ(status, SignInStatus::Success);
    EXPECT_TRUE(service().isAuthenticated());
    service().Authenticate(SignInInteractivity::CanPromptAlways, keep);
    EXPECT_EQ(service().promptsShown(), 2) << "a signed-in player is not asked again";
}

TEST_F(PlayServicesTest, SigningOutLosesLaterReportsAndClosesTheScreen) {
    SignIn();
    service().ShowAchievementsUI();
    EXPECT_EQ(service().screen(), Screen::Achievements);
    service().SignOut();
    EXPECT_FALSE(service().isAuthenticated());
    EXPECT_EQ(service().screen(), Screen::None);
    // With no callback given, the report is simply dropped. Only the empty leaderboards show it.
    service().ReportScore(5, "board");
    service().ShowLeaderboardUI();
    EXPECT_TRUE(service().state().leaderboards.empty());
    EXPECT_EQ(service().screen(), Screen::None) << "nobody signed in: no screen";
}

TEST_F(PlayServicesTest, EachBoardKeepsItsBestScoreAndOnlyABetterOneIsWritten) {
    SignIn();
    const int64_t big = std::numeric_limits<int64_t>::max();
    // 5 is the first score and 9 beats it. 3 and -4 are lower and the second 9 only equal, so
    // those three write nothing.
    for (int64_t s : {int64_t{5}, int64_t{3}, int64_t{9}, int64_t{9}, int64_t{-4}}) service().ReportScore(s, "a");
    // The largest 64-bit value shows that scores are not narrowed on their way to the state.
    service().ReportScore(big, "b");
    // A board's first score is kept even when negative, so a board without a score must not be
    // treated as one holding 0.
    service().ReportScore(-2, "c");
    EXPECT_EQ(service().state().leaderboards, (std::map<std::string, int64_t>{{"a", 9}, {"b", big}, {"c", -2}}));
    // These reports are made outside a frame, so each accepted one is saved separately.
    EXPECT_EQ(store->saves, 4) << "5, 9, the new b and the new c";
    EXPECT_EQ(store->kept, service().state());
}

// A component that reports what a kill with a headshot reports, in one frame.
struct PlayServicesReporter : engine::Component {
    std::function<void()> during;
    // Runs the test's reports from inside a frame's update, where score saves are put off until
    // the frame ends.
    void Update() override {
        if (during) during();
    }
};

TEST_F(PlayServicesTest, ScoresOfOneFrameAreWrittenOnceAtItsEndAndAnUnlockAtOnce) {
    SignIn();
    auto* reporter = w.CreateObject("Reporter")->AddComponent<PlayServicesReporter>();
    // Starts at -1 so that a callback that never ran cannot pass for zero saves.
    int savesSeenInFrame = -1;
    reporter->during = [&] {
        service().ReportScore(47, "kills");
        service().ReportScore(37, "headshots");
        // Sampled inside the frame, because after the step the save at the frame's end has already
        // happened.
        savesSeenInFrame = store->saves;
    };
    w.Step();
    EXPECT_EQ(savesSeenInFrame, 0);
    EXPECT_EQ(store->saves, 1);
    EXPECT_EQ(store->kept.leaderboards, (std::map<std::string, int64_t>{{"kills", 47}, {"headshots", 37}}));

    // An unlock is written when reported, and takes a waiting score with it.
    reporter->during = [&] {
        service().ReportScore(48, "kills");
        service().ReportProgress("ach", PlayServices::kComplete);
        savesSeenInFrame = store->saves;
    };
    w.Step();
    // One save from the last frame plus one for the unlock. The unlock saves the whole state, so
    // the 48 goes with it and the frame's end has nothing more to write.
    EXPECT_EQ(savesSeenInFrame, 2);
    EXPECT_EQ(store->saves, 2) << "nothing left for the frame's end";
    EXPECT_EQ(store->kept.leaderboards.at("kills"), 48);
    EXPECT_TRUE(store->kept.achievements.count("ach"));

    // Between frames (a button pressed by a front end) a score is written at once.
    reporter->during = nullptr;
    service().ReportScore(49, "kills");
    EXPECT_EQ(store->saves, 3);
    EXPECT_EQ(store->kept.leaderboards.at("kills"), 49);
}

TEST_F(PlayServicesTest, ProgressOneHundredUnlocksAndProgressNeverGoesBack) {
    SignIn();
    service().ReportProgress("ach", 40.0);
    EXPECT_FALSE(service().isUnlocked("ach"));
    service().ReportProgress("ach", 100.0);
    EXPECT_TRUE(service().isUnlocked("ach"));
    service().ReportProgress("ach", 10.0);
    EXPECT_TRUE(service().isUnlocked("ach"));
    bool taken = true;
    // NaN is refused through the callback and leaves no entry, which is why "other" is absent from
    // the map below.
    service().ReportProgress("other", std::nan(""), [&](bool ok) { taken = ok; });
    EXPECT_FALSE(taken);
    // Progress above 100 is taken but capped, so 250 is kept as 100.
    service().ReportProgress("over", 250.0);
    EXPECT_EQ(service().state().achievements,
              (std::map<std::string, double>{{"ach", 100.0}, {"over", 100.0}}));
}

TEST_F(PlayServicesTest, TheStateSurvivesARestartThroughTheStore) {
    SignIn();
    service().ReportScore(42, "board");
    service().ReportProgress("ach", 100.0);
    // A copy, because the reset below empties the service's own state.
    const ServiceState before = service().state();

    PlayServices::Reset();  // a new run; the store is the same file
    EXPECT_TRUE(service().state().leaderboards.empty());
    // Initialising is what loads the state from the store. Until then the new run has no scores.
    service().InitializeInstance(ClientConfiguration::Default());
    EXPECT_EQ(service().state(), before);
    service().InitializeInstance(ClientConfiguration::Default());  // once only: reports since are not lost
    EXPECT_EQ(service().state(), before);
}

TEST_F(PlayServicesTest, DebugLoggingSpeaksOnlyWhenEnabled) {
    SignIn();
    service().ReportScore(1, "quiet");
    // The board's name doubles as the text to look for, so a log line for the quiet report would
    // be found.
    EXPECT_FALSE(w.log().Contains("quiet"));
    service().DebugLogEnabled(true);
    service().ReportScore(1, "loud");
    EXPECT_TRUE(w.log().Contains("score 1 on loud"));
}

// Without a world there is no frame end to wait for, so the score has to be taken at once. The
// service is set up inside a short-lived world and outlives it. Debug logging is switched on so
// that the logging path also runs with no world.
TEST(PlayServicesWithoutAWorld, AReportWithNoWorldCurrentIsStillKept) {
    PlayServices::Reset();
    {
        engine::World w;
        PlayServices::Get().InitializeInstance(ClientConfiguration::Default());
        PlayServices::Get().DebugLogEnabled(true);
        PlayServices::Get().Activate();
        PlayServices::Get().Authenticate(SignInInteractivity::CanPromptAlways);
    }
    ASSERT_EQ(engine::World::currentOrNull(), nullptr);
    PlayServices::Get().ReportScore(3, "board");
    EXPECT_EQ(PlayServices::Get().state().leaderboards.at("board"), 3);
    // There is no fixture here to clean up, so the shared instance is reset by hand.
    PlayServices::Reset();
}

}  // namespace
