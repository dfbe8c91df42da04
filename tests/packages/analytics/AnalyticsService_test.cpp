/*
 * Checks that progression events sent before start-up are held, then reach the sink in order with
 * the world time at which they were sent, and that status names survive a round trip through text.
 * The service is a single shared instance, so the fixture resets it and plugs in a memory sink
 * around each test. The service also keeps its own list of sent events, which has to match what
 * the sink received.
 */
#include "packages/analytics/AnalyticsService.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/World.h"

namespace {

using analytics::AnalyticsEvent;
using analytics::AnalyticsService;
using analytics::ProgressionStatus;

struct MemorySink : analytics::EventSink {
    std::vector<AnalyticsEvent> written;
    void Write(const AnalyticsEvent& e) override { written.push_back(e); }
};

class AnalyticsServiceTest : public ::testing::Test {
protected:
    AnalyticsServiceTest() {
        AnalyticsService::Reset();
        service().SetSink(sink);
    }
    ~AnalyticsServiceTest() override {
        // Reset leaves the sink in place, so it has to be taken off by hand or later tests would
        // go on writing to this one.
        service().SetSink(nullptr);
        AnalyticsService::Reset();
    }
    static AnalyticsService& service() { return AnalyticsService::Get(); }

    engine::World w;
    std::shared_ptr<MemorySink> sink = std::make_shared<MemorySink>();
};

TEST_F(AnalyticsServiceTest, EventsBeforeStartUpAreHeldAndGoOutWithItInOrder) {
    service().NewProgressionEvent(ProgressionStatus::Start, "Main Menu");
    // Thirty steps move the clock by half a second, hence the 0.5 expected on the second event.
    w.Step(30);
    service().NewProgressionEvent(ProgressionStatus::Fail, "LevelBased Level 3 Start Map 0Failed");
    EXPECT_TRUE(sink->written.empty());
    EXPECT_EQ(service().held().size(), 2u);

    service().Initialize();
    // The second call must not send the held events again: two are expected, not four.
    service().Initialize();
    std::vector<AnalyticsEvent> expected{
        {"progression", ProgressionStatus::Start, "Main Menu", 0.0},
        {"progression", ProgressionStatus::Fail, "LevelBased Level 3 Start Map 0Failed", 0.5},
    };
    EXPECT_EQ(sink->written, expected) << "held events keep the time they were sent";
    EXPECT_TRUE(service().held().empty());

    w.Step(30);
    service().NewProgressionEvent(ProgressionStatus::Start, "Gun Selection");
    ASSERT_EQ(sink->written.size(), 3u);
    EXPECT_EQ(sink->written[2].time, 1.0);
    EXPECT_EQ(service().sent(), sink->written);
}

TEST_F(AnalyticsServiceTest, ResetStartsAfreshButKeepsTheSink) {
    service().Initialize();
    service().NewProgressionEvent(ProgressionStatus::Start, "Main Menu");
    AnalyticsService::Reset();
    EXPECT_FALSE(service().isInitialized());
    EXPECT_TRUE(service().sent().empty());
    EXPECT_EQ(service().sink(), sink);
}

TEST(ProgressionStatus, NamesReadBackAndUnknownNamesAreRefused) {
    for (auto s : {ProgressionStatus::Undefined, ProgressionStatus::Start, ProgressionStatus::Complete,
                   ProgressionStatus::Fail})
        EXPECT_EQ(analytics::ParseProgressionStatus(analytics::ToString(s)), s);
    EXPECT_EQ(analytics::ToString(ProgressionStatus::Start), "start");
    // Parsing is case-sensitive: "start" reads back, "Start" does not.
    EXPECT_FALSE(analytics::ParseProgressionStatus("Start"));
    EXPECT_FALSE(analytics::ParseProgressionStatus(""));
}

}  // namespace
