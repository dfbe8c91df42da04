// What the saved record does when its file or the disk misbehaves: nothing
// the player saved is ever deleted or overwritten, and every case is said.
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

#include "native/RecordFile.h"
#include "native/RecordTestSupport.h"
#include "native/SqlitePrefsBackend.h"

namespace {

namespace fs = std::filesystem;
using recordtest::RawDb;
using recordtest::ReadBytes;
using recordtest::TempDir;
using recordtest::WriteBytes;

// An open store together with what it has reported. The log sits behind a shared pointer that the
// store's sink copies, so it keeps one address when an Opened is returned by value, and it
// outlives whichever of the two goes first.
struct Opened {
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
    std::unique_ptr<engine::PrefsStore> store;
    const std::vector<std::string>& messages() const { return *log; }
    std::string all() const {
        std::string s;
        for (auto& m : *log) s += m + "\n";
        return s;
    }
};

// The store keeps the sink, so write failures met later land in `log` too.
Opened open(const TempDir& dir, const native::RenameFn& rename = {}, const native::RecordWaits& waits = {}) {
    Opened o;
    auto log = o.log;
    o.store = native::OpenRecordStore(dir.path(), [log](const std::string& m) { log->push_back(m); }, rename, waits);
    return o;
}

// A record with a few entries and one long string, closed cleanly.
void makeRecord(const TempDir& dir) {
    // The store closes when this local goes out of scope, so callers may then truncate the file or
    // edit it through a second connection.
    auto o = open(dir);
    o.store->SetInt("Coins", 1234);
    // Far longer than one database page, so the file spans many pages and cutting it in half
    // really loses data.
    o.store->SetString("Long", std::string(200000, 'q'));
    o.store->SetFloat("cameraSenstivity", 2.5f);
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// ---- a record file that is not a readable record

struct BadFile {
    // Becomes the suffix of the generated test name, so it may hold only letters, digits and
    // underscores.
    const char* name;
    // Gets an empty folder and must leave a record.db in it; the test asserts that before going
    // on.
    std::function<void(const TempDir&)> make;
};

// GoogleTest finds this by argument-dependent lookup; without it a failing case would be printed
// as the raw bytes of the struct.
void PrintTo(const BadFile& f, std::ostream* os) { *os << f.name; }

class UnreadableRecord : public ::testing::TestWithParam<BadFile> {};

// Each case goes through the same rule: one message, every old file kept byte for byte under the
// first bad number, and a fresh record that saves and reopens without complaint.
TEST_P(UnreadableRecord, IsKeptAsBadOneWithItsCompanionsAndTheGameStartsEmpty) {
    TempDir dir;
    GetParam().make(dir);
    std::map<std::string, std::string> before;  // file name -> bytes
    // Taken before the open, since the open is what renames these files.
    for (auto& e : fs::directory_iterator(dir.path())) before[e.path().filename()] = ReadBytes(e.path());
    ASSERT_TRUE(before.count("record.db"));

    auto o = open(dir);
    ASSERT_EQ(o.messages().size(), 1u) << o.all();
    EXPECT_TRUE(contains(o.messages()[0], "cannot be read")) << o.messages()[0];
    EXPECT_TRUE(contains(o.messages()[0], (dir / "record.db.bad-1").string())) << o.messages()[0];
    EXPECT_TRUE(contains(o.messages()[0], "empty record")) << o.messages()[0];
    EXPECT_TRUE(o.store->entries().empty());
    EXPECT_FALSE(o.store->inMemoryOnly());

    // Every old file is there under its new name, unchanged.
    for (auto& [name, bytes] : before) {
        // The companion's ending goes after the number: record.db-wal becomes record.db.bad-1-wal,
        // while record.db itself has an empty ending and becomes record.db.bad-1.
        std::string moved = "record.db.bad-1" + name.substr(std::string("record.db").size());
        ASSERT_TRUE(fs::exists(dir / moved)) << moved;
        EXPECT_TRUE(ReadBytes(dir / moved) == bytes) << moved;
        if (name != "record.db") {
            EXPECT_TRUE(contains(o.messages()[0], moved)) << o.messages()[0];
        }
    }
    // The new record works.
    o.store->SetInt("Coins", 5);
    // Closes the store first, so the second open shows what reached the disk and not what was in
    // memory.
    o.store.reset();
    auto again = open(dir);
    EXPECT_TRUE(again.messages().empty()) << again.all();
    EXPECT_EQ(again.store->GetInt("Coins"), 5);
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableRecord,
    ::testing::Values(
        BadFile{"Garbage", [](const TempDir& d) { WriteBytes(d / "record.db", std::string(5000, '\x5A')); }},
        BadFile{"GarbageWithCompanions",
                [](const TempDir& d) {
                    WriteBytes(d / "record.db", "this is not a database, it is a note\n");
                    // Companions must move with the main file: left behind, they would sit beside
                    // a new record.db they do not belong to.
                    WriteBytes(d / "record.db-wal", "wal bytes");
                    WriteBytes(d / "record.db-shm", "shm bytes");
                }},
        BadFile{"TruncatedInTheMiddle",
                [](const TempDir& d) {
                    makeRecord(d);
                    fs::resize_file(d / "record.db", fs::file_size(d / "record.db") / 2);
                }},
        BadFile{"TruncatedInsideTheHeader",
                [](const TempDir& d) {
                    makeRecord(d);
                    // An SQLite header is 100 bytes long, so 60 cuts through the header itself.
                    fs::resize_file(d / "record.db", 60);
                }},
        BadFile{"AnotherProgramsDatabase",
                [](const TempDir& d) {
                    // A perfectly healthy database, so it has to be turned down for its contents
                    // and not for damage.
                    RawDb raw(d / "record.db");
                    raw.Exec("CREATE TABLE notes (body TEXT); INSERT INTO notes VALUES ('keep me')");
                }},
        BadFile{"OurLayoutNumberWithoutOurTable",
                [](const TempDir& d) {
                    RawDb raw(d / "record.db");
                    // The right number alone is not enough; the entries table has to be there too.
                    raw.Exec("CREATE TABLE other (x); PRAGMA user_version = 1");
                }},
        BadFile{"AnEntryOfUnknownKind",
                [](const TempDir& d) {
                    makeRecord(d);
                    RawDb raw(d / "record.db");
                    // Spoils one row of three, and the whole record still counts as unreadable.
                    // The cast matters because in SQLite a text never equals a blob, so a plain
                    // 'Coins' would match no blob key and change nothing.
                    raw.Exec("UPDATE entries SET kind = 9 WHERE key = CAST('Coins' AS BLOB)");
                }}),
    [](const auto& info) { return std::string(info.param.name); });

// A number is free only when neither the main name nor a companion name uses it: 1 is taken by a
// main file, 2 by a lone -wal, so the garbage goes to 3.
TEST(RecordFaults, TheFirstFreeBadNumberIsTakenAndNothingIsOverwritten) {
    TempDir dir;
    WriteBytes(dir / "record.db", "garbage");
    WriteBytes(dir / "record.db.bad-1", "older garbage");
    WriteBytes(dir / "record.db.bad-2-wal", "a companion left from before");

    auto o = open(dir);
    EXPECT_TRUE(contains(o.all(), "record.db.bad-3")) << o.all();
    EXPECT_EQ(ReadBytes(dir / "record.db.bad-1"), "older garbage");
    EXPECT_EQ(ReadBytes(dir / "record.db.bad-2-wal"), "a companion left from before");
    EXPECT_FALSE(fs::exists(dir / "record.db.bad-2"));
    EXPECT_EQ(ReadBytes(dir / "record.db.bad-3"), "garbage");
}

// SQLite treats an empty file as a valid empty database, so nothing is moved aside, and the write
// that follows commits at once.
TEST(RecordFaults, AZeroLengthFileIsAnEmptyRecordNotABadOne) {
    TempDir dir;
    WriteBytes(dir / "record.db", "");
    auto o = open(dir);
    EXPECT_TRUE(o.messages().empty()) << o.all();
    EXPECT_FALSE(o.store->inMemoryOnly());
    o.store->SetInt("Coins", 1);
    EXPECT_FALSE(fs::exists(dir / "record.db.bad-1"));
    EXPECT_EQ(o.store->unsavedChanges(), 0u);
}

TEST(RecordFaults, WhenTheBadFileCannotBeMovedNothingIsWritten) {
    TempDir dir;
    WriteBytes(dir / "record.db", "garbage");
    WriteBytes(dir / "record.db-wal", "wal");
    // Stands in for the real rename: it returns false and leaves the reason in errno.
    auto refuse = [](const fs::path&, const fs::path&) {
        errno = EACCES;
        return false;
    };
    auto o = open(dir, refuse);
    EXPECT_TRUE(o.store->inMemoryOnly());
    EXPECT_TRUE(contains(o.all(), "could not be moved aside")) << o.all();
    EXPECT_TRUE(contains(o.all(), "saves nothing")) << o.all();
    // With the old file stuck in place the store works from memory: the value reads back, yet both
    // files on disk keep their bytes.
    o.store->SetInt("Coins", 7);
    EXPECT_EQ(o.store->GetInt("Coins"), 7);
    EXPECT_EQ(ReadBytes(dir / "record.db"), "garbage");
    EXPECT_EQ(ReadBytes(dir / "record.db-wal"), "wal");
}

TEST(RecordFaults, ACompanionThatCannotBeMovedPutsTheMainFileBack) {
    TempDir dir;
    WriteBytes(dir / "record.db", "garbage");
    WriteBytes(dir / "record.db-wal", "wal");
    // Renames the main file for real, refuses the journal.
    auto onlyMain = [](const fs::path& from, const fs::path& to) {
        // Only names ending in -wal are refused. Putting the main file back starts from
        // record.db.bad-1, which does not end that way, so this function would let that rename
        // through.
        if (from.string().ends_with("-wal")) {
            errno = EIO;
            return false;
        }
        std::error_code ec;
        // The error_code overload reports failure as a return value where the plain one would
        // throw.
        fs::rename(from, to, ec);
        return !ec;
    };
    std::string error;
    EXPECT_FALSE(native::MoveAside(dir / "record.db", error, onlyMain));
    EXPECT_TRUE(contains(error, "record.db-wal")) << error;
    EXPECT_EQ(ReadBytes(dir / "record.db"), "garbage");
    EXPECT_EQ(ReadBytes(dir / "record.db-wal"), "wal");
    EXPECT_FALSE(fs::exists(dir / "record.db.bad-1"));
}

// ---- a record made by a newer build

void makeNewerRecord(const TempDir& dir, bool withOurTable) {
    makeRecord(dir);
    RawDb raw(dir / "record.db");
    // The data is still in the file, but under a table name this build does not look for.
    if (!withOurTable) raw.Exec("ALTER TABLE entries RENAME TO entries_v2");
    raw.Exec("PRAGMA user_version = " + std::to_string(native::SqlitePrefsBackend::kSchemaVersion + 1));
}

TEST(RecordFaults, ANewerRecordIsReadButNeverWritten) {
    TempDir dir;
    makeNewerRecord(dir, true);
    // The whole file is compared later, so even a change outside the entries would show.
    const std::string bytes = ReadBytes(dir / "record.db");

    auto o = open(dir);
    ASSERT_EQ(o.messages().size(), 1u) << o.all();
    EXPECT_TRUE(contains(o.messages()[0], "newer version")) << o.messages()[0];
    EXPECT_TRUE(o.store->readOnly());
    EXPECT_EQ(o.store->GetInt("Coins"), 1234);
    o.store->SetInt("Coins", 1);
    EXPECT_EQ(o.store->GetInt("Coins"), 1);  // the game plays on with it
    EXPECT_FALSE(o.store->Save());
    // Closing comes before the comparison, so a write made only on close would be caught as well.
    o.store.reset();

    EXPECT_TRUE(ReadBytes(dir / "record.db") == bytes);
    EXPECT_FALSE(fs::exists(dir / "record.db.bad-1"));
}

// The newer version number outweighs the unreadable contents: unlike a damaged record, this one is
// not renamed, and the game runs from memory.
TEST(RecordFaults, ANewerRecordThatCannotBeReadIsLeftAsItIs) {
    TempDir dir;
    makeNewerRecord(dir, false);
    const std::string bytes = ReadBytes(dir / "record.db");
    auto o = open(dir);
    EXPECT_TRUE(o.store->inMemoryOnly());
    EXPECT_TRUE(o.store->entries().empty());
    EXPECT_TRUE(contains(o.all(), "newer version")) << o.all();
    o.store->SetInt("Coins", 1);
    o.store.reset();
    EXPECT_TRUE(ReadBytes(dir / "record.db") == bytes);
    EXPECT_FALSE(fs::exists(dir / "record.db.bad-1"));
}

// ---- writes the file refuses

TEST(RecordFaults, AWriteToALockedRecordIsKeptAndSavedWithTheNextWrite) {
    TempDir dir;
    // A write waits for the lock as long as the setting says: 1 ms is enough
    // to show it gives up and keeps the change.
    auto o = open(dir, {}, native::RecordWaits{5000, 1});
    o.store->SetInt("Coins", 1);
    {
        RawDb other(dir / "record.db");
        // IMMEDIATE takes the write lock at once; a plain BEGIN would wait until its first write
        // and block nobody here.
        ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK);  // another writer holds the lock
        o.store->SetInt("Coins", 2);
        EXPECT_EQ(o.store->GetInt("Coins"), 2);
        EXPECT_EQ(o.store->unsavedChanges(), 1u);
        EXPECT_TRUE(contains(o.all(), "locked")) << o.all();
        // Read through the other connection, this shows the file still holds 1 while the store
        // already answers 2.
        EXPECT_EQ(other.Text("SELECT num FROM entries"), "1");
        other.Exec("COMMIT");
    }
    // Setting a different key also carries the kept Coins change to disk, so the unsaved count
    // drops from 1 to 0.
    o.store->SetInt("Medals", 3);
    EXPECT_EQ(o.store->unsavedChanges(), 0u);
    o.store.reset();
    auto again = open(dir);
    EXPECT_EQ(again.store->GetInt("Coins"), 2);
    EXPECT_EQ(again.store->GetInt("Medals"), 3);
}

TEST(RecordFaults, AWriteToAFullDiskIsKeptAndSavedAtQuit) {
    TempDir dir;
    auto opened = native::SqlitePrefsBackend::Open(dir / "record.db");
    ASSERT_EQ(opened.status, native::SqlitePrefsBackend::OpenStatus::Ok) << opened.error;
    // The store takes ownership in Attach, so this plain pointer is good only while s holds the
    // backend.
    native::SqlitePrefsBackend* backend = opened.backend.get();
    auto s = std::make_unique<engine::PrefsStore>();
    std::vector<std::string> messages;
    s->SetMessageSink([&](const std::string& m) { messages.push_back(m); });
    ASSERT_TRUE(s->Attach(std::move(opened.backend)));
    s->SetInt("Coins", 1);

    backend->LimitGrowth(0);  // the disk is full from here on
    // One mebibyte cannot fit in the pages the file already has, so the write must grow the file
    // and fails; a small value might still have fitted.
    s->SetString("Big", std::string(1 << 20, 'b'));
    EXPECT_EQ(s->unsavedChanges(), 1u);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(contains(messages[0], "full")) << messages[0];
    EXPECT_EQ(s->GetString("Big").size(), size_t(1) << 20);

    backend->LimitGrowth(-1);  // space again
    // The string is not set again: Save itself writes the change kept from the failed attempt.
    EXPECT_TRUE(s->Save());
    EXPECT_EQ(s->unsavedChanges(), 0u);
    s.reset();

    auto again = open(dir);
    EXPECT_TRUE(again.store->GetString("Big") == std::string(1 << 20, 'b'));
    EXPECT_EQ(again.store->GetInt("Coins"), 1);
}

}  // namespace
