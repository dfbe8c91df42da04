/*
 * Checks how leaderboard scores and achievement progress are kept in a JSON file between runs, and
 * what becomes of that file when it is damaged, locked, linked or shared. The tests use real files
 * in scratch folders: a store is loaded, then saved to, and the result is read back through
 * another store or straight from the file. Two stores on one folder stand for two runs at the same
 * time. Messages go to a sink, so a test can demand silence or exactly one line.
 */
#include "native/ServiceStateFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <functional>
#include <memory>
#include <filesystem>
#include <string>
#include <vector>

#include "native/RecordTestSupport.h"

namespace {

namespace fs = std::filesystem;
using gameservices::ServiceState;
using native::ServiceStateFile;
using recordtest::ReadBytes;
using recordtest::TempDir;
using recordtest::WriteBytes;

// The sink keeps a pointer to this object, so a Messages must stay in place and outlive its store;
// the tests declare it before the store, which is therefore destroyed first.
struct Messages {
    std::vector<std::string> lines;
    native::MessageSink sink() {
        return [this](const std::string& m) { lines.push_back(m); };
    }
    std::string all() const {
        std::string s;
        for (auto& l : lines) s += l + "\n";
        return s;
    }
};

// Covers a negative score and a fractional progress; 50.5 is exact in binary, so the comparisons
// need no tolerance.
const ServiceState kSome{{{"fps.board.total_kills", 120}, {"fps.board.headshots", -3}},
                         {{"fps.ach.head_shooter", 100.0}, {"fps.ach.half", 50.5}}};

TEST(ServiceStateFile, WhatIsSavedIsLoadedByTheNextRunAndAMissingFileIsEmpty) {
    TempDir dir;
    Messages m;
    ServiceStateFile first(dir.path(), m.sink());
    EXPECT_EQ(first.Load(), ServiceState{});
    first.Save(kSome);
    ServiceStateFile next(dir.path(), m.sink());
    EXPECT_EQ(next.Load(), kSome);
    EXPECT_TRUE(m.lines.empty()) << m.all();
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(dir.path())) names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{native::kServiceFileName}) << "no temporary file left";
}

struct BadText {
    const char* name;
    std::string bytes;
};

class UnreadableServiceFile : public testing::TestWithParam<BadText> {};

// Load moves the damaged file to the .bad-1 name with its bytes intact. That frees the original
// name, so the store stays writable and the later Save succeeds.
TEST_P(UnreadableServiceFile, IsKeptAsideWithAMessageAndTheServiceStartsEmpty) {
    TempDir dir;
    Messages m;
    const fs::path file = dir / native::kServiceFileName;
    WriteBytes(file, GetParam().bytes);
    ServiceStateFile store(dir.path(), m.sink());
    EXPECT_EQ(store.Load(), ServiceState{});
    EXPECT_EQ(ReadBytes(file.string() + ".bad-1"), GetParam().bytes);
    ASSERT_EQ(m.lines.size(), 1u) << m.all();
    EXPECT_NE(m.lines[0].find("gameservice.json.bad-1"), std::string::npos) << m.lines[0];
    EXPECT_TRUE(store.writable());
    store.Save(kSome);
    EXPECT_EQ(ServiceStateFile(dir.path(), {}).Load(), kSome);
}

// Two cases sit just past a limit: 9223372036854775808 is 2^63, one more than a signed 64-bit
// integer holds, and 101 is just over a full 100. The last case is an ordinary literal because a
// raw string would keep \xff as four characters instead of one byte.
INSTANTIATE_TEST_SUITE_P(
    Contents, UnreadableServiceFile,
    testing::Values(
        BadText{"Garbage", std::string(300, '\x5A')},
        BadText{"CutShort", R"({"version": 1, "leaderboards": {"a": 3}, "achiev)"},
        BadText{"NewerLayout", R"({"version": 2, "leaderboards": {}, "achievements": {}})"},
        BadText{"NoAchievements", R"({"version": 1, "leaderboards": {}})"},
        BadText{"ScoreNotWhole", R"({"version": 1, "leaderboards": {"a": 1.5}, "achievements": {}})"},
        BadText{"ScoreTooBig", R"({"version": 1, "leaderboards": {"a": 9223372036854775808}, "achievements": {}})"},
        BadText{"ProgressOver100", R"({"version": 1, "leaderboards": {}, "achievements": {"a": 101}})"},
        BadText{"EmptyId", R"({"version": 1, "leaderboards": {"": 1}, "achievements": {}})"},
        BadText{"InvalidUtf8", "{\"version\": 1, \"leaderboards\": {\"\xff\": 1}, \"achievements\": {}}"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ServiceStateFile, AFileThatCannotBeOpenedIsLeftAloneAndNeverWrittenOver) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
    };
    // Opening a pipe for reading normally blocks until someone opens it for writing, and nobody
    // does here, so a plain open in Load would hang the test.
    const std::vector<Case> cases{
        {"folder", [](const fs::path& p) { fs::create_directory(p); }},
        {"pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        Messages m;
        const fs::path file = dir / native::kServiceFileName;
        c.make(file);
        const auto type = fs::symlink_status(file).type();
        ServiceStateFile store(dir.path(), m.sink());
        EXPECT_EQ(store.Load(), ServiceState{});  // and a pipe does not hold it up
        store.Save(kSome);
        EXPECT_FALSE(store.writable());
        EXPECT_EQ(fs::symlink_status(file).type(), type);
        EXPECT_FALSE(fs::exists(file.string() + ".bad-1"));
        // One line covers both calls: the refused Save adds no second message.
        ASSERT_EQ(m.lines.size(), 1u) << m.all();
        EXPECT_NE(m.lines[0].find("left as it is"), std::string::npos) << m.lines[0];
    }
}

TEST(ServiceStateFile, AFileThatCannotBeMovedAsideIsLeftUntouchedAndNotWritten) {
    TempDir dir;
    Messages m;
    const fs::path file = dir / native::kServiceFileName;
    WriteBytes(file, "damaged");
    // Takes the place of the rename that sets a damaged file aside, and fails as a real one would,
    // with errno set. The original name then stays occupied, so a Save would destroy the only
    // copy.
    auto failing = [](const fs::path&, const fs::path&) {
        errno = EACCES;
        return false;
    };
    ServiceStateFile store(dir.path(), m.sink(), failing);
    EXPECT_EQ(store.Load(), ServiceState{});
    store.Save(kSome);
    EXPECT_EQ(ReadBytes(file), "damaged");
    ASSERT_EQ(m.lines.size(), 1u) << m.all();
    EXPECT_NE(m.lines[0].find("could not be moved aside"), std::string::npos) << m.lines[0];
}

TEST(ServiceStateFile, TwoRunsAtOnceKeepTheBestOfBoth) {
    TempDir dir;
    ServiceStateFile a(dir.path(), {}), b(dir.path(), {});
    // Both load while there is no file, so b can learn of a's values only by reading the file
    // again when it saves. The merge goes key by key: board is max(50, 30) = 50, ach is max(100,
    // 20) = 100, and entries known to one side are kept.
    a.Load();
    b.Load();
    a.Save({{{"board", 50}, {"onlyA", 1}}, {{"ach", 100.0}}});
    b.Save({{{"board", 30}, {"onlyB", 2}}, {{"ach", 20.0}, {"achB", 100.0}}});
    const ServiceState both{{{"board", 50}, {"onlyA", 1}, {"onlyB", 2}}, {{"ach", 100.0}, {"achB", 100.0}}};
    EXPECT_EQ(ServiceStateFile(dir.path(), {}).Load(), both);
}

TEST(ServiceStateFile, EachSaveTakesInWhatWasWrittenSinceItsOwnLastOne) {
    TempDir dir;
    const fs::path file = dir / native::kServiceFileName;
    ServiceStateFile a(dir.path(), {}), b(dir.path(), {});
    a.Load();
    b.Load();
    a.Save({{{"board", 50}}, {}});
    b.Save({{{"board", 30}, {"onlyB", 2}}, {}});
    a.Save({{{"board", 51}}, {}});  // after another fps's write
    EXPECT_EQ(native::ReadServiceFile(file).state, (ServiceState{{{"board", 51}, {"onlyB", 2}}, {}}));
    // Changed in place by hand (same file, other size): read again too.
    WriteBytes(file, R"({"version": 1, "leaderboards": {"board": 51, "byHand": 7}, "achievements": {}})");
    // onlyB went missing in the edit and must not return: a adds what the file holds now, not what
    // it found there earlier.
    a.Save({{{"board", 52}}, {}});
    EXPECT_EQ(native::ReadServiceFile(file).state, (ServiceState{{{"board", 52}, {"byHand", 7}}, {}}));
    // Gone: written anew from what this run holds.
    fs::remove(file);
    a.Save({{{"board", 53}}, {}});
    EXPECT_EQ(native::ReadServiceFile(file).state, (ServiceState{{{"board", 53}}, {}}));
}

TEST(ServiceStateFile, AWriteThatFindsTheFolderLockedIsSaidOnceAndMadeWithTheNextOne) {
    TempDir dir;
    Messages m;
    native::RecordWaits waits;
    waits.writeMs = 5;
    ServiceStateFile store(dir.path(), m.sink(), {}, waits);
    store.Load();
    {
        // A FolderLock, unlike a FolderSession, also keeps out this process's own stores, so the
        // saves below are refused.
        native::FolderLock other(dir.path(), 0);  // as another fps would hold it
        ASSERT_FALSE(other.busy());
        store.Save({{{"board", 1}}, {}});
        store.Save({{{"board", 2}}, {}});
    }
    EXPECT_FALSE(fs::exists(dir / native::kServiceFileName));
    ASSERT_EQ(m.lines.size(), 1u) << m.all();
    EXPECT_NE(m.lines[0].find("locked"), std::string::npos) << m.lines[0];
    store.Save({{{"board", 3}}, {}});
    EXPECT_EQ(native::ReadServiceFile(dir / native::kServiceFileName).state, (ServiceState{{{"board", 3}}, {}}));
}

TEST(ServiceStateFile, ALinkToTheStateStaysALink) {
    TempDir dir;
    fs::create_directory(dir / "elsewhere");
    const fs::path real = dir / "elsewhere" / "state.json";
    // Renaming onto the link's own name would replace the link with a plain file, so the text has
    // to land at the target, which the first Save creates.
    fs::create_symlink(real, dir / native::kServiceFileName);  // to a name not there yet
    ServiceStateFile store(dir.path(), {});
    store.Load();
    store.Save(kSome);
    EXPECT_TRUE(fs::is_symlink(dir / native::kServiceFileName));
    EXPECT_EQ(native::ReadServiceFile(real).state, kSome);
}

TEST(ServiceStateFile, TheServicesReportsSurviveARestartOfTheGame) {
    TempDir dir;
    auto& service = gameservices::PlayServices::Get();
    // Plays one run of the game: the service is reset and given a new store, so only the file
    // carries anything over. The service reference is taken once and used after each Reset, which
    // therefore has to keep the same object.
    auto run = [&](const std::function<void()>& play) {
        gameservices::PlayServices::Reset();
        service.SetStore(std::make_shared<ServiceStateFile>(dir.path(), [](const std::string& m) { ADD_FAILURE() << m; }));
        service.InitializeInstance(gameservices::ClientConfiguration::Default());
        service.Activate();
        service.Authenticate(gameservices::SignInInteractivity::CanPromptAlways);
        play();
    };
    run([&] {
        service.ReportScore(10, "board");
        service.ReportProgress("ach", 100.0);
    });
    run([&] {
        EXPECT_EQ(service.state(), (ServiceState{{{"board", 10}}, {{"ach", 100.0}}}));
        service.ReportScore(4, "board");
    });
    EXPECT_EQ(native::ReadServiceFile(dir / native::kServiceFileName).state.leaderboards.at("board"), 10);
    // Detaches the store before its folder is deleted, so that later users of the shared service
    // do not write there.
    service.SetStore(nullptr);
    gameservices::PlayServices::Reset();
}

// Goes through text alone, so a failure here points to the conversion and not to the disk.
TEST(ServiceStateFile, TheTextReadsBackExactly) {
    ServiceState out;
    std::string error;
    ASSERT_TRUE(native::ServiceStateFromJson(native::ServiceStateToJson(kSome), out, error)) << error;
    EXPECT_EQ(out, kSome);
}

}  // namespace
