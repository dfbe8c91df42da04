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

}  // namespace
