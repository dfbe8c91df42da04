/*
 * Plays simulated time and checks how the play-time counter keeps the longest run and reports it
 * to the loyalty leaderboard. Frames add to a static total; when the application pauses or quits,
 * a total above the saved record is written to the preferences and then sent in milliseconds. The
 * tests read the record from the preferences and the reports from the engine log. The fixture
 * needs its games-service manager, whose first frame signs in.
 */
#include "game/services/SessionLenthCalculator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "game/services/GPGSIds.h"
#include "game/services/GPGSManager.h"
#include "game/state/PlaySelection.h"
#include "native/FileDataSource.h"
#include "packages/gameservices/PlayServices.h"

namespace {

using engine::PlayerPrefs;
using game::SessionLenthCalculator;

// Keeps what the record held each time the games service saved a better score.
struct SessionRecordAtSave : gameservices::StateStore {
    // Filled during a save, so it shows whether the preference had already been written at that
    // moment.
    std::vector<float> recordAtSave;
    gameservices::ServiceState Load() override { return {}; }
    void Save(const gameservices::ServiceState&) override {
        recordAtSave.push_back(PlayerPrefs::GetFloat("SessionLength"));
    }
};

class SessionLengthTest : public testing::Test {
protected:
    SessionLengthTest() {
        game::ResetProcessState();
        w.SetData(std::make_unique<native::FileDataSource>(FPS_TEST_DATA_DIR));
        // The scene's games-service door signs in at its start, in the first frame played.
        engine::GameObject::Create("GPGSManager")->AddComponent<game::GPGSManager>();
        counter = SessionLenthCalculator::Ensure();
    }
    ~SessionLengthTest() override { game::ResetProcessState(); }

    // Turns seconds into a whole number of frames, rounded to the nearest: at 60 frames a second,
    // 2.5 seconds are 150 steps.
    void Play(double seconds) { w.Step(int(std::lround(seconds * w.framesPerSecond()))); }
    // The scores the loyalty board was sent, oldest first.
    std::vector<std::string> LoyaltyReports() {
        const std::string tail = " on " + game::GPGSIds::leaderboard_loyalty_factor();
        std::vector<std::string> out;
        for (const engine::LogLine& l : w.log().lines()) {
            const std::string& t = l.text;
            // The prefix is 21 characters long, so cutting it and the tail from a line leaves just
            // the score, such as "60000". Changing the log wording breaks this helper.
            if (t.starts_with("Games service: score ") && t.ends_with(tail))
                out.push_back(t.substr(21, t.size() - 21 - tail.size()));
        }
        return out;
    }
    static float Record() { return PlayerPrefs::GetFloat("SessionLength"); }

    engine::World w;
    SessionLenthCalculator* counter = nullptr;
};

TEST_F(SessionLengthTest, TheRecordGrowsTwiceInOneRunAndEachTimeTheBoardHearsTheMilliseconds) {
    Play(60);
    w.SetApplicationPause(true);
    EXPECT_FLOAT_EQ(Record(), 60);
    EXPECT_EQ(LoyaltyReports(), (std::vector<std::string>{"60000"}));
    w.SetApplicationPause(false);  // back from the background: nothing
    EXPECT_EQ(LoyaltyReports().size(), 1u);

    Play(30);
    w.SetApplicationPause(true);
    // The total runs on across the pause: 60 and then 30 seconds make 90, which beats the record
    // of 60 and is reported as a new score.
    EXPECT_FLOAT_EQ(Record(), 90);
    EXPECT_EQ(LoyaltyReports(), (std::vector<std::string>{"60000", "90000"}));
    w.SetApplicationPause(true);  // again with no play in between: nothing new
    EXPECT_EQ(LoyaltyReports().size(), 2u);
    EXPECT_EQ(gameservices::PlayServices::Get().state().leaderboards.at(game::GPGSIds::leaderboard_loyalty_factor()),
              90000);
}

TEST_F(SessionLengthTest, ARunShorterThanTheRecordReportsNothing) {
    // Saved before any frame is played, so the run of 60 seconds stays below it at both the pause
    // and the quit.
    PlayerPrefs::SetFloat("SessionLength", 100);
    Play(60);
    w.SetApplicationPause(true);
    w.Quit();
    EXPECT_EQ(Record(), 100);
    EXPECT_TRUE(LoyaltyReports().empty());
}

TEST_F(SessionLengthTest, PausedTimeIsNotCounted) {
    Play(10);
    // At time scale 0 the 50 seconds of frames still run but add nothing, leaving 10 + 5 = 15
    // seconds.
    engine::Time::SetTimeScale(0);
    Play(50);
    engine::Time::SetTimeScale(1);
    Play(5);
    w.Quit();
    EXPECT_FLOAT_EQ(Record(), 15);
    EXPECT_EQ(LoyaltyReports(), (std::vector<std::string>{"15000"}));
}

TEST_F(SessionLengthTest, QuittingKeepsTheRecordAndWritesItBeforeTheReport) {
    auto store = std::make_shared<SessionRecordAtSave>();
    // Installed before the first frame, so the store is in place when the score is saved. The test
    // keeps its own shared pointer to read it afterwards.
    gameservices::PlayServices::Get().SetStore(store);
    Play(2.5);
    w.Quit();
    EXPECT_FLOAT_EQ(Record(), 2.5f);
    EXPECT_EQ(LoyaltyReports(), (std::vector<std::string>{"2500"}));
    ASSERT_EQ(store->recordAtSave.size(), 1u);
    EXPECT_FLOAT_EQ(store->recordAtSave[0], 2.5f) << "the record was already saved when the score went out";
}

TEST_F(SessionLengthTest, AnHourOfFramesCountsAsAnHour) {
    // Frame by frame in a float, a minute of 1/60 s frames sums to 59.9993 s
    // and reports 59999; an hour comes out almost three seconds short.
    Play(3600);
    // The tolerance is a thousandth of a second, one unit of the reported score.
    EXPECT_NEAR(SessionLenthCalculator::sessionLegth, 3600, 1e-3);
    w.Quit();
    EXPECT_EQ(LoyaltyReports(), (std::vector<std::string>{"3600000"}));
}

TEST_F(SessionLengthTest, ASecondCounterGoesAndTheFirstCountsOn) {
    Play(1);
    EXPECT_EQ(SessionLenthCalculator::Ensure(), counter) << "the live one is found";
    // Added directly instead of through Ensure, which would have returned the existing counter.
    engine::GameObject::Create("Another")->AddComponent<SessionLenthCalculator>();
    Play(1);
    EXPECT_EQ(engine::FindObjectsOfType<SessionLenthCalculator>().size(), 1u);
    // The total is static, so two live counters would both add the same frames; one second before
    // and one after must give 2.
    EXPECT_NEAR(SessionLenthCalculator::sessionLegth, 2, 1e-4) << "every frame counted once";
    EXPECT_TRUE(w.log().Contains("a second play-time counter"));
    w.Quit();
    EXPECT_EQ(LoyaltyReports().size(), 1u);
}

TEST_F(SessionLengthTest, AVeryLongRunReportsTheMostTheBoardTakes) {
    // 2,592,000 seconds are 2,592,000,000 milliseconds, above the int limit of 2,147,483,647, so
    // the report is held at that limit.
    SessionLenthCalculator::sessionLegth = 30.0 * 24 * 3600;  // a month: more milliseconds than an int holds
    // This is the first frame of the test, the one in which the manager signs in; without it the
    // quit would come before any sign-in.
    w.Step();
    w.Quit();
    EXPECT_EQ(LoyaltyReports(), (std::vector<std::string>{"2147483647"}));
}

}  // namespace
