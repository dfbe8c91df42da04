// Renames that must not replace, on every kind of file system, and the
// folder's lock that every opener of the record takes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "native/RecordFile.h"
#include "native/RecordTestSupport.h"

namespace {

namespace fs = std::filesystem;
using recordtest::ReadBytes;
using recordtest::TempDir;
using recordtest::WriteBytes;

int fails(int e) {
    errno = e;
    return -1;
}

struct FileSystem {
    const char* name;
    native::NoReplaceCalls calls;
};

void PrintTo(const FileSystem& f, std::ostream* os) { *os << f.name; }

class NoReplace : public ::testing::TestWithParam<FileSystem> {};

TEST_P(NoReplace, MovesToAFreeNameAndNeverOverAnExistingFile) {
    TempDir dir;
    WriteBytes(dir / "from", "moved");
    WriteBytes(dir / "taken", "kept");

    EXPECT_FALSE(native::RenameNoReplace(dir / "from", dir / "taken", GetParam().calls));
    EXPECT_EQ(errno, EEXIST);
    EXPECT_EQ(ReadBytes(dir / "taken"), "kept");
    EXPECT_EQ(ReadBytes(dir / "from"), "moved");

    EXPECT_TRUE(native::RenameNoReplace(dir / "from", dir / "free", GetParam().calls));
    EXPECT_EQ(ReadBytes(dir / "free"), "moved");
    EXPECT_FALSE(fs::exists(dir / "from"));

    // Another failure is passed on, not taken for a missing feature.
    errno = 0;
    EXPECT_FALSE(native::RenameNoReplace(dir / "missing", dir / "other", GetParam().calls));
    EXPECT_EQ(errno, ENOENT);
    EXPECT_FALSE(fs::exists(dir / "other"));
}

INSTANTIATE_TEST_SUITE_P(
    FileSystems, NoReplace,
    ::testing::Values(FileSystem{"WithTheFlag", {}},
                      FileSystem{"WithoutTheFlag", {[](const char*, const char*) { return fails(EINVAL); }, {}}},
                      // Neither the flag nor hard links: the look-then-rename path.
                      FileSystem{"WithoutFlagOrLinks",
                                 {[](const char*, const char*) { return fails(EINVAL); },
                                  [](const char* from, const char*) {
                                      // As such a file system would: a missing source is still ENOENT.
                                      return fails(::access(from, F_OK) == 0 ? EPERM : ENOENT);
                                  }}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RecordLocks, AFolderLockedPastTheWaitLeavesTheRecordAsItIs) {
    TempDir dir;
    {
        auto store = native::OpenRecordStore(dir.path(), {});
        store->SetInt("Coins", 5);
    }
    int fd = ::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);  // another fps opening the record
    std::vector<std::string> messages;
    const auto start = std::chrono::steady_clock::now();
    auto store = native::OpenRecordStore(dir.path(), [&](const std::string& m) { messages.push_back(m); }, {},
                                         native::RecordWaits{30, 1});
    const auto waited = std::chrono::steady_clock::now() - start;
    ::close(fd);
    EXPECT_TRUE(store->inMemoryOnly());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("locked"), std::string::npos) << messages[0];
    EXPECT_GE(waited, std::chrono::milliseconds(30));  // it did wait before giving up
    store->SetInt("Coins", 6);
    store.reset();

    auto again = native::OpenRecordStore(dir.path(), [](const std::string& m) { ADD_FAILURE() << m; });
    EXPECT_EQ(again->GetInt("Coins"), 5);
}

// Another holder of the folder's lock, as another fps would be: its own open
// of the folder, so it competes with this process's sessions.
bool RecordLocksOtherCanLock(const fs::path& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    const bool got = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return got;
}

TEST(RecordLocks, ASessionKeepsOthersOutUntilItsLastHolderGoesButNotItsOwnOpeners) {
    TempDir dir;
    auto first = std::make_unique<native::FolderSession>(dir.path(), 0);
    ASSERT_FALSE(first->busy());
    EXPECT_FALSE(RecordLocksOtherCanLock(dir.path()));
    {
        // The process's own openers go straight in, by any spelling of the
        // folder; each would otherwise wait for the process itself.
        native::FolderLock own(dir.path() / ".", 1000);
        EXPECT_FALSE(own.busy());
        auto store = native::OpenRecordStore(dir.path(), [](const std::string& m) { ADD_FAILURE() << m; }, {},
                                             native::RecordWaits{0, 0});
        EXPECT_FALSE(store->inMemoryOnly());
        store->SetInt("Coins", 7);
        EXPECT_TRUE(store->Save());
    }
    auto nested = std::make_unique<native::FolderSession>(dir.path() / "." / ".", 0);
    EXPECT_FALSE(nested->busy());
    first.reset();
    EXPECT_FALSE(RecordLocksOtherCanLock(dir.path()));  // the nested one still holds it
    nested.reset();
    EXPECT_TRUE(RecordLocksOtherCanLock(dir.path()));
}

TEST(RecordLocks, ASessionWaitsForAnotherHolderAndHoldsNothingWhenTheWaitRunsOut) {
    TempDir dir;
    int other = ::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX), 0);
    {
        native::FolderSession refused(dir.path(), 20);
        EXPECT_TRUE(refused.busy());
        // Not taken for held: this process's openers still wait for the other.
        native::FolderLock opener(dir.path(), 0);
        EXPECT_TRUE(opener.busy());
    }
    ::close(other);  // the other fps is done
    native::FolderSession next(dir.path(), 0);
    EXPECT_FALSE(next.busy());
    EXPECT_FALSE(RecordLocksOtherCanLock(dir.path()));
}

}  // namespace
