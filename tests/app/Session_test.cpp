// One game at a time per data folder, through the real binary: a second fps
// on a folder in use waits for the first and then plays on its results, or is
// refused with the folder untouched when the wait runs out; a killed holder
// frees the folder.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <nlohmann/json.hpp>
#include <thread>

#include "FpsProcess.h"
#include "native/RecordFile.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

// Every file of the folder with its bytes.
std::map<std::string, std::string> SessionFolderBytes(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(dir)) files[e.path().filename().string()] = apptest::ReadFile(e.path());
    return files;
}

// Whether a process other than the holder could take the folder's lock now.
bool SessionFolderFree(const fs::path& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    const bool got = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return got;
}

class Session : public ::testing::Test {
protected:
    apptest::TempDir tmp;
    fs::path data = tmp.path / "data";

    apptest::FpsRun fps(const std::string& args, const std::string& env = "") {
        return apptest::RunFps("--data-dir '" + data.string() + "' " + args, env);
    }
    int64_t savedCoins() {
        auto store = native::OpenRecordStore(data, [](const std::string& m) { ADD_FAILURE() << m; });
        return store->GetInt("Coins");
    }
};

TEST_F(Session, TwoGamesAtOnceOnOneFolderPlayInTurnAndBothPayOutsAreKept) {
    fs::create_directories(data);
    apptest::FpsRun a, b;
    // Long enough to wait for a whole mission of the other one.
    std::thread first([&] { a = fps("sim --level 1 --json", "FPS_RECORD_WAIT_MS=120000"); });
    std::thread second([&] { b = fps("sim --level 1 --json", "FPS_RECORD_WAIT_MS=120000"); });
    first.join();
    second.join();
    ASSERT_EQ(a.code, 0) << a.err;
    ASSERT_EQ(b.code, 0) << b.err;
    const auto ma = nlohmann::json::parse(a.out), mb = nlohmann::json::parse(b.out);
    // Whichever went first, the other started from its coins, and the record
    // holds the pay-outs of both.
    const bool aFirst = ma["coinsBefore"] == 0;
    const auto& earlier = aFirst ? ma : mb;
    const auto& later = aFirst ? mb : ma;
    EXPECT_EQ(earlier["coinsBefore"], 0);
    EXPECT_GT(earlier["coinsAfter"].get<int64_t>(), 0);
    EXPECT_EQ(later["coinsBefore"], earlier["coinsAfter"]);
    EXPECT_GT(later["coinsAfter"].get<int64_t>(), later["coinsBefore"].get<int64_t>());
    EXPECT_EQ(savedCoins(), later["coinsAfter"].get<int64_t>());
}

TEST_F(Session, AFolderKeptPastTheWaitIsRefusedByEveryCommandThatPlaysOrWritesAndStaysAsItWas) {
    ASSERT_EQ(fps("sim --level 1").code, 0);
    apptest::TempDir other;
    const fs::path in = other.path / "in.json", out = other.path / "out.json";
    {
        std::ofstream(in) << R"({"entries": {"Coins": {"kind": "int", "value": 5}}})";
    }
    const fs::path fresh = other.path / "fresh";
    fs::create_directories(fresh);
    struct Case {
        const char* args;
        const char* says;  // what the refusal goes on with
    };
    const Case cases[] = {
        {"sim --level 1 --json", "the saved record is left as it is"},
        {"menu --json", "the saved record is left as it is"},
        {"save import IN", "the saved record is not changed"},
        {"save show", "nothing was shown"},
        {"save export OUT", "nothing was written"},
    };
    const auto before = SessionFolderBytes(data);
    for (const fs::path& dir : {data, fresh}) {
        int holder = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
        ASSERT_GE(holder, 0);
        ASSERT_EQ(::flock(holder, LOCK_EX), 0);  // another fps playing on it
        for (const Case& c : cases) {
            std::string args = c.args;
            if (auto at = args.find("IN"); at != std::string::npos) args.replace(at, 2, "'" + in.string() + "'");
            if (auto at = args.find("OUT"); at != std::string::npos) args.replace(at, 3, "'" + out.string() + "'");
            apptest::FpsRun r =
                apptest::RunFps("--data-dir '" + dir.string() + "' " + args, "FPS_RECORD_WAIT_MS=100");
            EXPECT_EQ(r.code, 1) << c.args;
            EXPECT_THAT(r.err, HasSubstr(dir.string() + " is in use by another fps")) << c.args;
            EXPECT_THAT(r.err, HasSubstr(c.says)) << c.args;
            EXPECT_EQ(r.out, "") << c.args;
        }
        ::close(holder);
    }
    EXPECT_EQ(SessionFolderBytes(data), before);
    EXPECT_TRUE(fs::is_empty(fresh));
    EXPECT_FALSE(fs::exists(out));
    // A refused command line is told as such, without waiting for the folder.
    int holder = ::open(data.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    apptest::FpsRun refused = fps("sim --level 0", "FPS_RECORD_WAIT_MS=100");
    ::close(holder);
    EXPECT_EQ(refused.code, 2) << refused.err;
    EXPECT_THAT(refused.err, Not(HasSubstr("in use")));
}

TEST_F(Session, AKilledGameFreesTheFolder) {
    ASSERT_EQ(fps("sim --level 1").code, 0);
    const int64_t coins = savedCoins();
    const std::string dataArg = "--data-dir=" + data.string();
    const char* argv[] = {FPS_BINARY, dataArg.c_str(), "sim", "--missions", "100000", "--json", nullptr};
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t game = -1;
    ASSERT_EQ(posix_spawn(&game, FPS_BINARY, &quiet, nullptr, const_cast<char**>(argv), environ), 0);
    posix_spawn_file_actions_destroy(&quiet);
    // Until it plays: it holds the folder from its start.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (SessionFolderFree(data) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const bool held = !SessionFolderFree(data);
    ::kill(game, SIGKILL);
    int status = 0;
    ::waitpid(game, &status, 0);
    ASSERT_TRUE(held) << "the game never held its folder";
    ASSERT_TRUE(WIFSIGNALED(status));

    apptest::FpsRun r = fps("sim --level 1 --json", "FPS_RECORD_WAIT_MS=100");
    ASSERT_EQ(r.code, 0) << r.err;
    // What the killed game had committed is there to start from.
    EXPECT_GE(nlohmann::json::parse(r.out)["coinsBefore"].get<int64_t>(), coins);
}

}  // namespace
