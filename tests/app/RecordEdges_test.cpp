// fps save and the saved record at their edges, through the real binary:
// export onto nodes that are not plain files, onto the record itself, a
// record that cannot be read, first runs side by side, locks, size limits,
// and output that cannot be written. Every node is made in a scratch folder.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "FpsProcess.h"
#include "native/RecordFile.h"
#include "native/RecordTestSupport.h"
#include "native/SqlitePrefsBackend.h"

namespace {

namespace fs = std::filesystem;
using apptest::FpsRun;
using engine::PrefEntries;
using engine::PrefValue;
using json = nlohmann::json;
using recordtest::RawDb;
using recordtest::ReadBytes;
using RecordScratch = recordtest::TempDir;
using recordtest::WriteBytes;
using ::testing::HasSubstr;

// Seeds a record through the store, runs the fps binary on it as a separate process, then checks
// the exit code, the message and what the store reads back. The record lives in the `data` folder,
// while exports, imports and odd file nodes sit beside it in the scratch folder. Many tests expect
// a refusal that changes nothing, which makes kRecord both the starting state and the expected end
// state. Connections opened by the test are closed before the binary runs, except where holding a
// lock is the point.
const PrefEntries kRecord = {{"Coins", PrefValue::Int(100)}, {"PlayerName", PrefValue::String("Ann")}};

::testing::AssertionResult SameRecord(const PrefEntries& got, const PrefEntries& want) {
    // Keys are unique, so equal sizes plus a match for every wanted key also rule out extra
    // entries.
    bool same = got.size() == want.size();
    for (auto& [k, v] : want) {
        auto it = got.find(k);
        same = same && it != got.end() && engine::SameValue(it->second, v);
    }
    if (same) return ::testing::AssertionSuccess();
    auto r = ::testing::AssertionFailure() << "the record holds " << got.size() << " entries:";
    // Keys are cut to 40 characters so that a huge one does not flood the failure text.
    for (auto& [k, v] : got) r << " " << k.substr(0, 40);
    return r;
}

class RecordEdges : public ::testing::Test {
protected:
    RecordScratch tmp;
    // Built from `tmp`, so it must be declared after it. It is not const because one test points
    // it at a new folder in each round.
    fs::path data = tmp / "data";

    // `env` is shell text put ahead of the command, so besides NAME=value it can be `cd folder &&`
    // or `umask 027;`.
    FpsRun fps(const std::string& args, const std::string& env = "") {
        return apptest::RunFps("--data-dir '" + data.string() + "' " + args, env);
    }
    // `input` is a shell command whose output is piped to fps, not the text itself. `stdoutPath`,
    // when given, is where fps's standard output goes.
    FpsRun fpsIo(const std::string& args, const std::string& env, const std::string& input,
                 const std::string& stdoutPath = "") {
        return apptest::RunFpsIo("--data-dir '" + data.string() + "' " + args, env, input, stdoutPath);
    }
    // Any complaint from the store fails the test. The store is local, so it is gone before a test
    // starts the binary. A failed ASSERT here leaves only this helper, not the calling test.
    void seed(const PrefEntries& entries = kRecord) {
        fs::create_directories(data);
        auto store = native::OpenRecordStore(data, [](const std::string& m) { ADD_FAILURE() << m; });
        ASSERT_TRUE(store->ReplaceAll(entries));
    }
    // Goes through the store rather than `save show`, so a fault in the command's own output
    // cannot hide a changed record.
    PrefEntries load() {
        auto store = native::OpenRecordStore(data, [](const std::string& m) { ADD_FAILURE() << m; });
        return store->entries();
    }
    // A character device node in the scratch folder, or false when this
    // machine does not let the test make one.
    bool makeDevice(const fs::path& p, unsigned major, unsigned minor) {
        return ::mknod(p.c_str(), S_IFCHR | 0666, makedev(major, minor)) == 0;
    }
    static std::string quoted(const fs::path& p) { return "'" + p.string() + "'"; }
};

// Expects the Coins value of kRecord. Broken JSON and values of the wrong type both throw a
// json::exception, so they count as a plain no instead of ending the test.
bool isRecordJson(const std::string& text) {
    try {
        return json::parse(text)["entries"]["Coins"]["value"] == 100;
    } catch (const json::exception&) {
        return false;
    }
}

// ---- export onto what is not a plain file

TEST_F(RecordEdges, ExportWritesThroughDevicesAndPipesAndNeverReplacesTheNode) {
    seed();
    // On Linux, device 1,3 swallows whatever is written and 1,7 fails each write with the error
    // for a full disk.
    const fs::path null = tmp / "null", full = tmp / "full";
    if (!makeDevice(null, 1, 3) || !makeDevice(full, 1, 7))
        GTEST_SKIP() << "cannot make device nodes in " << tmp.path() << ": " << std::strerror(errno);
    struct stat before {};
    ASSERT_EQ(::stat(null.c_str(), &before), 0);

    FpsRun r = fps("save export " + quoted(null));
    EXPECT_EQ(r.code, 0) << r.err;
    struct stat after {};
    ASSERT_EQ(::stat(null.c_str(), &after), 0);
    // A file renamed over the node would be a regular file with another inode, so type, device
    // number and inode together show that the same node is still there.
    EXPECT_TRUE(S_ISCHR(after.st_mode));
    EXPECT_EQ(after.st_rdev, before.st_rdev);
    EXPECT_EQ(after.st_ino, before.st_ino);

    r = fps("save export " + quoted(full));
    EXPECT_EQ(r.code, 1);
    EXPECT_THAT(r.err, HasSubstr("No space left"));
    EXPECT_TRUE(fs::is_character_file(full));
    for (auto& e : fs::directory_iterator(tmp.path()))
        EXPECT_EQ(e.path().filename().string().find(".json."), std::string::npos) << "a temporary file is left";
}

TEST_F(RecordEdges, ExportIntoANamedPipeFeedsItsReader) {
    seed();
    const fs::path pipe = tmp / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0) << std::strerror(errno);
    // Opened for reading first, so the export's open for writing does not wait.
    int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    FpsRun r = fps("save export " + quoted(pipe));
    EXPECT_EQ(r.code, 0) << r.err;
    std::string got;
    char buf[4096];
    // Reading starts only after the export has ended, so its output must fit the pipe's buffer, as
    // two small entries do. With the writer gone, read returns 0 once the buffer is empty, which
    // ends the loop.
    for (ssize_t n; (n = ::read(reader, buf, sizeof buf)) > 0;) got.append(buf, size_t(n));
    ::close(reader);
    EXPECT_TRUE(isRecordJson(got)) << got;
    // symlink_status does not follow links, so a link put in the pipe's place would not pass.
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(pipe)));
}

TEST_F(RecordEdges, ExportFollowsALinkAndRefusesFoldersAndSockets) {
    seed();
    WriteBytes(tmp / "target.json", "old");
    fs::create_symlink(tmp / "target.json", tmp / "link.json");
    FpsRun r = fps("save export " + quoted(tmp / "link.json"));
    EXPECT_EQ(r.code, 0) << r.err;
    // The link must survive: a rename onto its own name would replace it and leave target.json
    // with the old text.
    EXPECT_TRUE(fs::is_symlink(tmp / "link.json"));
    EXPECT_TRUE(isRecordJson(ReadBytes(tmp / "target.json")));

    // A link to a name not there yet makes the file it names.
    fs::create_symlink(tmp / "new.json", tmp / "dangling");
    r = fps("save export " + quoted(tmp / "dangling"));
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(fs::is_symlink(tmp / "dangling"));
    EXPECT_TRUE(isRecordJson(ReadBytes(tmp / "new.json")));

    fs::create_directory(tmp / "folder");
    r = fps("save export " + quoted(tmp / "folder"));
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(fs::is_directory(tmp / "folder"));

    const fs::path sock = tmp / "sock";
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // sun_path is a short fixed array. The strict comparison leaves one byte for the terminating
    // zero that strcpy adds.
    ASSERT_LT(sock.string().size(), sizeof addr.sun_path);
    std::strcpy(addr.sun_path, sock.c_str());
    // bind makes the socket's node in the folder. Closing the descriptor does not remove it, so it
    // can still be checked after the export.
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0) << std::strerror(errno);
    r = fps("save export " + quoted(sock));
    ::close(fd);
    EXPECT_EQ(r.code, 1);
    EXPECT_THAT(r.err, HasSubstr("not a regular file"));
    EXPECT_TRUE(fs::is_socket(fs::symlink_status(sock)));
}

TEST_F(RecordEdges, ExportToDashWritesStandardOutput) {
    seed();
    // Run from inside the scratch folder, so that a file wrongly named `-` would turn up where the
    // last check looks.
    FpsRun r = fps("save export -", "cd " + quoted(tmp.path()) + " &&");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(isRecordJson(r.out)) << r.out;
    EXPECT_FALSE(fs::exists(tmp / "-"));
}

TEST_F(RecordEdges, ExportOntoAFileKeepsItsModeAndBreaksAHardLink) {
    seed();
    const fs::path file = tmp / "backup.json", other = tmp / "other-name.json";
    WriteBytes(file, "old");
    ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
    // Both names now share one file. Writing in place would change both, while renaming a new file
    // over the first changes only that name.
    fs::create_hard_link(file, other);
    FpsRun r = fps("save export " + quoted(file));
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(isRecordJson(ReadBytes(file)));
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::mask, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(ReadBytes(other), "old");  // the replace is atomic, so the other name keeps the old file

    // A new file gets the ordinary mode under the umask.
    r = fps("save export " + quoted(tmp / "fresh.json"), "umask 027;");
    EXPECT_EQ(r.code, 0) << r.err;
    // Worked through: 0666 with the bits of 027 taken away is 0640, read and write for the owner
    // and read for the group.
    EXPECT_EQ(fs::status(tmp / "fresh.json").permissions() & fs::perms::mask,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(RecordEdges, ExportOntoTheRecordOrItsCompanionsIsRefused) {
    seed();
    fs::create_symlink(data / "record.db", tmp / "link-to-record");
    fs::create_hard_link(data / "record.db", tmp / "hard-link-to-record");
    // This link leads to a file that does not exist, so there is no inode to compare and the
    // refusal has to come from the resolved name.
    fs::create_symlink(data / "record.db-journal", tmp / "link-to-no-journal-yet");
    // Covers the record and its companion names directly, through symbolic links, through a hard
    // link whose name gives nothing away, and through a path with `..` and `.` in it.
    const std::vector<fs::path> targets = {
        data / "record.db",           data / "record.db-wal",           data / "record.db-shm",
        data / "record.db-journal",   tmp / "link-to-record",           tmp / "hard-link-to-record",
        tmp / "link-to-no-journal-yet",
        data / ".." / "data" / "." / "record.db",
    };
    const std::string before = ReadBytes(data / "record.db");
    for (const fs::path& t : targets) {
        FpsRun r = fps("save export " + quoted(t));
        EXPECT_EQ(r.code, 1) << t;
        EXPECT_THAT(r.err, HasSubstr("is the saved record itself")) << t;
    }
    // SQLite looks under this name for a rollback journal when it opens the record, so an export
    // must not leave a file there.
    EXPECT_FALSE(fs::exists(data / "record.db-journal"));
    // Compared before load() opens the record again. EXPECT_TRUE on the comparison keeps the
    // database's bytes out of the failure text.
    EXPECT_TRUE(ReadBytes(data / "record.db") == before);
    EXPECT_TRUE(SameRecord(load(), kRecord));
    // A relative name from inside the data folder is the same file.
    FpsRun r = apptest::RunFps("--data-dir . save export record.db", "cd '" + data.string() + "' &&");
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_TRUE(SameRecord(load(), kRecord));
}

// ---- a record that cannot be read is never shown or exported as empty

struct Unreadable {
    // Becomes part of the test's name, where gtest accepts only letters, digits and underscores.
    const char* name;
    // Called once the data folder exists and before anything has made a record in it.
    std::function<void(const fs::path& data, const fs::path& tmp)> make;
    const char* reason;  // a part of the message that says why
    const char* playOn;  // what the game says when it plays on without the record
};

// gtest finds this by argument lookup when it prints a parameter. Without it, the struct would be
// shown as raw bytes.
void PrintTo(const Unreadable& u, std::ostream* os) { *os << u.name; }

// Adds GetParam() to the fixture's helpers, so that one test body runs once for each way of
// spoiling the record.
class UnreadableRecord : public RecordEdges, public ::testing::WithParamInterface<Unreadable> {};

TEST_P(UnreadableRecord, ShowAndExportExitOneAndAnOlderBackupStays) {
    fs::create_directories(data);
    GetParam().make(data, tmp.path());
    WriteBytes(tmp / "backup.json", "an older backup");

    FpsRun r = fps("save show --json");
    EXPECT_EQ(r.code, 1);
    // Empty output matters as much as the exit code: a script reading it must not take an
    // unreadable record for an empty one.
    EXPECT_EQ(r.out, "");
    EXPECT_THAT(r.err, HasSubstr(GetParam().reason));
    r = fps("save show");
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, "");
    // The record has to be read before the target is touched. Opening the target for writing first
    // would empty what may be the only good copy.
    r = fps("save export " + quoted(tmp / "backup.json"));
    EXPECT_EQ(r.code, 1);
    EXPECT_THAT(r.err, HasSubstr(GetParam().reason));
    EXPECT_EQ(ReadBytes(tmp / "backup.json"), "an older backup");
    r = fps("save export -");
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, "");

    // The import file is valid, so the refusal below can come only from the record.
    WriteBytes(tmp / "in.json", R"({"entries": {"Coins": {"kind": "int", "value": 5}}})");
    r = fps("save import " + quoted(tmp / "in.json"));
    EXPECT_EQ(r.code, 1);
    EXPECT_THAT(r.err, HasSubstr("nothing was imported"));

    // The game itself plays on, in memory, and says so.
    r = fps("sim --mode LevelBased --map 0 --level 1 --json");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_THAT(r.err, HasSubstr(GetParam().playOn));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadableRecord,
    ::testing::Values(
        Unreadable{"RecordIsAFolder", [](const fs::path& d, const fs::path&) { fs::create_directory(d / "record.db"); },
                   "unable to open", "in memory only"},
        // The record cannot be created, even by root: its name leads below a plain file.
        Unreadable{"RecordCannotBeCreated",
                   [](const fs::path& d, const fs::path& t) {
                       WriteBytes(t / "plain", "x");
                       fs::create_symlink(t / "plain" / "record.db", d / "record.db");
                   },
                   "unable to open", "in memory only"},
        Unreadable{"NewerLayoutItCannotRead",
                   [](const fs::path& d, const fs::path&) {
                       RawDb raw(d / "record.db");
                       // One above the layout version the program knows, and with no `entries`
                       // table, so the version has to be checked before the rows are read.
                       raw.Exec("PRAGMA journal_mode = WAL; CREATE TABLE entries_v9 (x); PRAGMA user_version = " +
                                std::to_string(native::SqlitePrefsBackend::kSchemaVersion + 1));
                   },
                   "newer version", "empty record that is not saved"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecordEdges, AFolderWithoutWritePermissionCannotHoldANewRecord) {
    fs::create_directories(data);
    // 0500 lets the owner list and enter the folder but not create anything in it.
    ASSERT_EQ(::chmod(data.c_str(), 0500), 0);
    // Asks the system rather than comparing user ids, so other ways of passing over permission
    // bits are noticed too.
    const bool bypassed = ::access(data.c_str(), W_OK) == 0;
    if (bypassed) {
        ::chmod(data.c_str(), 0700);
        GTEST_SKIP() << "this user writes through permission bits (root); the cases of a record that cannot be "
                        "created by anyone cover the same path";
    }
    // The folder is made writable again right after this run, ahead of the checks, so a failing
    // check cannot leave it locked.
    FpsRun r = fps("save show");
    ::chmod(data.c_str(), 0700);
    EXPECT_EQ(r.code, 1);
    EXPECT_THAT(r.err, HasSubstr("could not open the saved record"));
}

// ---- locks: waited for, long enough, and then said

// Holds the record the way another fps writing to it does, until `release`.
class HeldRecord {
public:
    HeldRecord(const fs::path& file, bool exclusive) : raw_(file) {
        // Exclusive locking also shuts readers out, as a record being set up does.
        if (exclusive) raw_.Exec("PRAGMA locking_mode = EXCLUSIVE");
        // The insert makes this a writer with a change pending, not just an open transaction.
        // Either step may fail, so tests assert ok() before relying on the lock.
        ok_ = raw_.Exec("BEGIN EXCLUSIVE") == SQLITE_OK &&
              raw_.Exec("INSERT INTO entries (key, kind, num) VALUES (x'4865', 0, 7)") == SQLITE_OK;
    }
    bool ok() const { return ok_; }
    // Rolling back also drops the inserted row, so the record afterwards holds what it held
    // before.
    void release() { raw_.Exec("ROLLBACK"); }

private:
    RawDb raw_;
    bool ok_ = false;
};

TEST_F(RecordEdges, ALockHeldPastTheWaitIsAClearFailureAndChangesNothing) {
    seed();
    WriteBytes(tmp / "in.json", R"({"entries": {"Coins": {"kind": "int", "value": 5}}})");
    {
        // The inner block has to end before load(). In exclusive locking mode SQLite keeps its
        // file locks after a rollback and gives them up when the connection closes.
        HeldRecord held(data / "record.db", true);
        ASSERT_TRUE(held.ok());
        FpsRun r = fps("save import " + quoted(tmp / "in.json"), "FPS_RECORD_WAIT_MS=100");
        EXPECT_EQ(r.code, 1);
        EXPECT_THAT(r.err, HasSubstr("locked"));
        r = fps("save show", "FPS_RECORD_WAIT_MS=100");
        EXPECT_EQ(r.code, 1);
        EXPECT_THAT(r.err, HasSubstr("locked"));
        held.release();
    }
    EXPECT_TRUE(SameRecord(load(), kRecord));

    // Another fps opening the same folder holds its lock: also waited for, then said.
    int dir = ::open(data.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(dir, 0);
    // A second kind of lock, on the folder itself and apart from SQLite's. It belongs to this open
    // descriptor, so the fps process is shut out until the close below.
    ASSERT_EQ(::flock(dir, LOCK_EX), 0);
    FpsRun r = fps("save show", "FPS_RECORD_WAIT_MS=100");
    ::close(dir);
    EXPECT_EQ(r.code, 1);
    // The message repeats the configured wait, which shows that the setting was used and not a
    // built-in value.
    EXPECT_THAT(r.err, HasSubstr("locked for 100 ms"));
}

TEST_F(RecordEdges, ACommandWaitsForALockThatIsLetGoInTime) {
    seed();
    WriteBytes(tmp / "in.json", R"({"entries": {"Coins": {"kind": "int", "value": 5}}})");
    HeldRecord held(data / "record.db", false);
    ASSERT_TRUE(held.ok());
    // Let go well after the 50 ms a write during play waits, well within the command's wait.
    std::thread letGo([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        held.release();
    });
    FpsRun r = fps("save import " + quoted(tmp / "in.json"), "FPS_RECORD_WAIT_MS=20000");
    // Joined before `held` goes out of scope, since the thread still uses it, and before load()
    // opens the record.
    letGo.join();
    EXPECT_EQ(r.code, 0) << r.err;
    // An import replaces the record instead of merging into it: the seeded PlayerName is gone and
    // only Coins is left.
    EXPECT_TRUE(SameRecord(load(), (PrefEntries{{"Coins", PrefValue::Int(5)}})));
}

TEST_F(RecordEdges, ABadSettingIsARefusedCommandLine) {
    // Covers a word, a negative number, an exponent, an empty value and flags that are out of
    // range. `save show` imports nothing, yet a bad import limit stops it as well.
    for (const char* env : {"FPS_RECORD_WAIT_MS=soon", "FPS_RECORD_WAIT_MS=-1", "FPS_IMPORT_MAX_BYTES=1e6",
                            "FPS_IMPORT_MAX_BYTES=", "FPS_SCRATCH_DATA=2", "FPS_SCRATCH_DATA=yes"}) {
        FpsRun r = fps("save show", env);
        // 2 marks a refused command line, as opposed to 1 for a command that was understood and
        // failed.
        EXPECT_EQ(r.code, 2) << env;
        EXPECT_THAT(r.err, HasSubstr(std::string(env).substr(0, std::string(env).find('=')))) << env;
    }
}

// ---- first runs side by side

TEST_F(RecordEdges, AnImportAmongShowsOnAnEmptyFolderIsNeverLost) {
    WriteBytes(tmp / "in.json", R"({"entries": {"A": {"kind": "int", "value": 1}, "B": {"kind": "int", "value": 2},
                                    "C": {"kind": "string", "value": "three"}}})");
    const PrefEntries imported = {
        {"A", PrefValue::Int(1)}, {"B", PrefValue::Int(2)}, {"C", PrefValue::String("three")}};
    // The outcome depends on timing, so one round proves little. Thirty rounds of one import and
    // five shows start 180 processes.
    constexpr int kRounds = 30, kShows = 5;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(::testing::Message() << "round " << round);
        // A folder that does not exist yet, so six processes compete to set up the record. It is
        // set before the threads start, and they only read it.
        data = tmp / ("round" + std::to_string(round));
        // Sized up front: each thread writes its own element and nothing moves, so no lock is
        // needed.
        std::vector<FpsRun> runs(kShows + 1);
        std::vector<std::thread> threads;
        threads.emplace_back([&] { runs[0] = fps("save import " + quoted(tmp / "in.json")); });
        // `i` is captured by value because the loop goes on changing it while the threads run.
        for (int i = 1; i <= kShows; ++i) threads.emplace_back([&, i] { runs[size_t(i)] = fps("save show --json"); });
        for (auto& t : threads) t.join();

        EXPECT_EQ(runs[0].code, 0) << runs[0].err;
        EXPECT_THAT(runs[0].out, HasSubstr("Imported 3 entries"));
        for (int i = 1; i <= kShows; ++i) {
            const FpsRun& s = runs[size_t(i)];
            ASSERT_EQ(s.code, 0) << s.err;
            // Before the import or after it, never in between.
            const size_t shown = json::parse(s.out)["entries"].size();
            EXPECT_TRUE(shown == 0 || shown == 3) << s.out;
        }
        EXPECT_TRUE(SameRecord(load(), imported));
        for (auto& e : fs::directory_iterator(data))
            ASSERT_EQ(e.path().filename().string().find(".bad-"), std::string::npos) << e.path();
        // Stops at the first bad round, so the output shows one failure rather than up to thirty.
        if (HasFailure()) return;
    }
}

// ---- what import reads

TEST_F(RecordEdges, ImportReadsAtMostTheLimitFromAPipe) {
    seed();
    // Two such lines in a row are not one JSON document, so a message about size, not syntax,
    // shows that the limit is applied before parsing.
    const std::string endless = "yes '{}' | head -c 100000";
    FpsRun r = fpsIo("save import -", "FPS_IMPORT_MAX_BYTES=1000", endless);
    EXPECT_EQ(r.code, 1);
    EXPECT_THAT(r.err, HasSubstr("larger than the import limit of 1000 bytes"));
    EXPECT_LT(r.err.size(), 400u);
    EXPECT_TRUE(SameRecord(load(), kRecord));

    // A file of exactly the limit is read, through the pipe too.
    std::string text = R"({"entries": {"Coins": {"kind": "int", "value": 5}}})";
    // Spaces after the closing brace are valid JSON, so the text stays good at exactly 200 bytes.
    // A limit of 200 accepts it and 199 refuses it.
    text.resize(200, ' ');
    WriteBytes(tmp / "in.json", text);
    r = fpsIo("save import -", "FPS_IMPORT_MAX_BYTES=200", "cat " + quoted(tmp / "in.json"));
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(SameRecord(load(), (PrefEntries{{"Coins", PrefValue::Int(5)}})));
    r = fps("save import " + quoted(tmp / "in.json"), "FPS_IMPORT_MAX_BYTES=199");
    EXPECT_EQ(r.code, 1);
    EXPECT_THAT(r.err, HasSubstr("199 bytes"));
}

TEST_F(RecordEdges, ARefusalQuotesOnlyAnExcerptOfTheFile) {
    seed();
    // 1 << 20 is 1,048,576 bytes, so a message that quoted the file in full would far exceed the
    // 600 checked below.
    const std::string huge(1 << 20, 'a');
    struct File {
        const char* name;
        std::string text;
        const char* excerpt;  // still shows what it is about
    };
    // Four different refusals: a string that never ends, an entry without a value, text where an
    // int belongs, and a 1 followed by 1,048,576 zeros, which no double can hold.
    const File files[] = {
        {"unclosed string", "{\"entries\": {\"" + huge, "\"aaaaaaaaaa"},
        {"long key", R"({"entries": {")" + huge + R"(": {"kind": "int"}}})", "\"aaaaaaaaaa"},
        {"long value", R"({"entries": {"Coins": {"kind": "int", "value": ")" + huge + R"("}}})", "\"aaaaaaaaaa"},
        {"long number", R"({"entries": {"Coins": {"kind": "float", "value": 1)" + std::string(1 << 20, '0') + "}}}",
         "1000000000"},
    };
    for (const File& f : files) {
        WriteBytes(tmp / "in.json", f.text);
        FpsRun r = fps("save import " + quoted(tmp / "in.json"));
        EXPECT_EQ(r.code, 1) << f.name;
        EXPECT_LT(r.err.size(), 600u) << f.name << ": " << r.err.substr(0, 600);
        EXPECT_THAT(r.err, HasSubstr(f.excerpt)) << f.name;
    }
    // Where the parser stopped is said, counted from 1: here the end of the file, one past its last byte.
    WriteBytes(tmp / "in.json", "{\"entries\": {\"" + huge);
    // The text before the run of letters is 14 bytes and the run is 1,048,576, so the last byte is
    // 1,048,590 and the end is one more.
    EXPECT_THAT(fps("save import " + quoted(tmp / "in.json")).err, HasSubstr("at byte 1048591,"));
    WriteBytes(tmp / "in.json", "{\"entries\": x" + huge);
    // Twelve bytes come before the x, so it is byte 13. The comma in the searched text keeps 130
    // or 1300 from matching.
    EXPECT_THAT(fps("save import " + quoted(tmp / "in.json")).err, HasSubstr("at byte 13,"));
    EXPECT_TRUE(SameRecord(load(), kRecord));
}

// ---- output that cannot be written

TEST_F(RecordEdges, OutputThatCannotBeWrittenFailsTheCommand) {
    seed();
    const fs::path full = tmp / "full";
    if (!makeDevice(full, 1, 7))
        GTEST_SKIP() << "cannot make a device node in " << tmp.path() << ": " << std::strerror(errno);
    for (const char* args : {"save show", "save show --json", "save export -",
                             "sim --mode LevelBased --map 0 --level 1 --json", "--help"}) {
        // The device can be opened but fails on writing, and buffered output may meet that error
        // only when flushed. A command that did not check at its end would exit 0 with its output
        // lost.
        FpsRun r = fpsIo(args, "", "", full.string());
        EXPECT_EQ(r.code, 1) << args << "\n" << r.err;
        EXPECT_THAT(r.err, HasSubstr("cannot write standard output")) << args;
    }
}

// ---- a write the record refuses, and a failed write of the export itself

TEST_F(RecordEdges, AnImportTheRecordRefusesToWriteChangesNothing) {
    seed();
    {
        // The trigger is stored in the database file, so the separate fps process meets it too.
        // The block closes this connection before the import starts.
        RawDb raw(data / "record.db");
        ASSERT_EQ(raw.Exec("CREATE TRIGGER refuse BEFORE INSERT ON entries BEGIN SELECT RAISE(ABORT, 'refused by "
                           "the record'); END"),
                  SQLITE_OK);
    }
    WriteBytes(tmp / "in.json", R"({"entries": {"Coins": {"kind": "int", "value": 5}}})");
    FpsRun r = fps("save import " + quoted(tmp / "in.json"));
    EXPECT_EQ(r.code, 1);
    EXPECT_THAT(r.err, HasSubstr("refused by the record"));
    EXPECT_THAT(r.err, HasSubstr("not changed"));
    EXPECT_EQ(r.out, "");
    // Both seeded entries must still be there, so anything the import removed ahead of the refused
    // insert has to be undone with it.
    EXPECT_TRUE(SameRecord(load(), kRecord));
}

TEST_F(RecordEdges, AnExportCutShortLeavesTheOlderFileAsItWas) {
    // The value is 1 MiB. The limit of 256 blocks comes to 128 or 256 KiB, depending on the
    // shell's block size, so the write fails part way. This seed runs in the test's own process,
    // outside the limit.
    seed({{"Big", PrefValue::String(std::string(1 << 20, 'b'))}});
    WriteBytes(tmp / "backup.json", "an older backup");
    // A file size limit makes the write fail part way, for root too; the
    // signal it raises is ignored so the write returns its error.
    FpsRun r = fps("save export " + quoted(tmp / "backup.json"), "trap '' XFSZ; ulimit -f 256;");
    EXPECT_EQ(r.code, 1);
    EXPECT_THAT(r.err, HasSubstr("too large"));
    EXPECT_EQ(ReadBytes(tmp / "backup.json"), "an older backup");
    // The dot at the end of the searched name leaves out backup.json itself and finds only longer
    // names built from it, such as a half-written temporary file.
    for (auto& e : fs::directory_iterator(tmp.path()))
        EXPECT_EQ(e.path().filename().string().find("backup.json."), std::string::npos) << e.path();
}

}  // namespace
