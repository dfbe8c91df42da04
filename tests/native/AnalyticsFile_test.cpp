/*
 * Checks the sink that stores analytics events as one JSON object per line in analytics.jsonl.
 * Events enter through the global AnalyticsService or straight through Write, and come back as raw
 * lines or through AnalyticsFile::Read. The service is shared by the whole process, so the fixture
 * resets it around each test and gives each test its own folder. The last tests feed it bad UTF-8,
 * a half-written line and a folder that does not exist.
 */
#include "native/AnalyticsFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "RecordTestSupport.h"
#include "engine/World.h"

namespace fs = std::filesystem;

namespace {

using analytics::AnalyticsEvent;
using analytics::AnalyticsService;
using analytics::ProgressionStatus;
using native::AnalyticsFile;

class AnalyticsFileTest : public ::testing::Test {
protected:
    AnalyticsFileTest() { AnalyticsService::Reset(); }
    ~AnalyticsFileTest() override {
        // This body runs before the members are destroyed, so the service lets go of its file sink
        // while scratch still exists.
        AnalyticsService::Get().SetSink(nullptr);
        AnalyticsService::Reset();
    }
    std::vector<std::string> Lines() const {
        std::ifstream in(dir / "analytics.jsonl");
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }

    engine::World w;
    // A folder of this run's own: two runs at once (two builds, two checkouts) never share one.
    recordtest::TempDir scratch;
    // Members are initialised in declaration order, so this must stay below scratch, whose path it
    // reads.
    const fs::path dir = scratch.path();
};

TEST_F(AnalyticsFileTest, TheServiceAppendsOneJsonLinePerEvent) {
    AnalyticsService::Get().SetSink(std::make_shared<AnalyticsFile>(dir));
    AnalyticsService::Get().Initialize();
    AnalyticsService::Get().NewProgressionEvent(ProgressionStatus::Start, "Main Menu");
    // Moves the clock between the two events: the second line's 0.117 is 7/60 = 0.11667 rounded to
    // three decimals.
    w.Step(7);
    AnalyticsService::Get().NewProgressionEvent(ProgressionStatus::Fail, "LevelBased Level 3 Start Map 0Failed");

    auto lines = Lines();
    // Exactly two lines also shows that Initialize writes none of its own.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], R"({"event":"progression","status":"start","text":"Main Menu","time":0.0})");
    EXPECT_EQ(lines[1],
              R"({"event":"progression","status":"fail","text":"LevelBased Level 3 Start Map 0Failed","time":0.117})");
}

TEST_F(AnalyticsFileTest, LinesReadBackAndALaterSinkAppendsToThem) {
    std::vector<AnalyticsEvent> events{
        {"progression", ProgressionStatus::Start, "TDM Win", 12.25},
        {"progression", ProgressionStatus::Start, "a \"quoted\"\ntext\\", 13},
    };
    AnalyticsFile(dir).Write(events[0]);
    AnalyticsFile(dir).Write(events[1]);  // a new run: appends, never truncates

    auto contents = AnalyticsFile::Read(dir / "analytics.jsonl");
    EXPECT_EQ(contents.events, events);
    EXPECT_EQ(contents.unreadableLines, 0);
    EXPECT_EQ(Lines().size(), 2u) << "a newline inside a text stays escaped on its line";
}

TEST_F(AnalyticsFileTest, TextThatIsNotUtf8IsWrittenWithReplacements) {
    // The byte 0xFF occurs nowhere in valid UTF-8; it must come back as U+FFFD, the bytes EF BF
    // BD, with the rest of the text kept.
    AnalyticsFile(dir).Write({"progression", ProgressionStatus::Start, std::string("Map \xff"), 0});
    auto contents = AnalyticsFile::Read(dir / "analytics.jsonl");
    ASSERT_EQ(contents.events.size(), 1u);
    EXPECT_EQ(contents.events[0].text, "Map \xEF\xBF\xBD");
}

TEST_F(AnalyticsFileTest, ALineCutShortByACrashIsSkippedWhenReading) {
    AnalyticsFile(dir).Write({"progression", ProgressionStatus::Start, "Main Menu", 1});
    {
        // The inner block closes the stream, so the cut line, with no closing quote, brace or
        // newline, is on disk before Read runs.
        std::ofstream out(dir / "analytics.jsonl", std::ios::app);
        out << R"({"event":"progression","status":"start","text":"Gun Sel)";
    }
    auto contents = AnalyticsFile::Read(dir / "analytics.jsonl");
    ASSERT_EQ(contents.events.size(), 1u);
    EXPECT_EQ(contents.events[0].text, "Main Menu");
    EXPECT_EQ(contents.unreadableLines, 1);
    EXPECT_TRUE(AnalyticsFile::Read(dir / "absent.jsonl").events.empty());
}

TEST_F(AnalyticsFileTest, AFolderThatCannotBeWrittenIsReportedOnceAndNeverThrows) {
    AnalyticsFile file(dir / "no" / "such" / "folder");
    ::testing::internal::CaptureStderr();
    file.Write({"progression", ProgressionStatus::Start, "Main Menu", 0});
    file.Write({"progression", ProgressionStatus::Start, "Gun Selection", 0});
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("cannot write analytics events to"), std::string::npos) << err;
    // The second search starts one character past the first hit, so it can only find a repeat. Two
    // failed writes must leave one message.
    EXPECT_EQ(err.find("cannot write", err.find("cannot write") + 1), std::string::npos) << "reported once: " << err;
}

}  // namespace
