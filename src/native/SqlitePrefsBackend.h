#pragma once
// The saved record as an SQLite file: one table of entries, WAL journal with
// synchronous=NORMAL (a killed process loses nothing it committed; a power
// loss may cost the last writes, never the file), one short transaction per
// write, bound parameters only.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/PrefsBackend.h"

struct sqlite3;
struct sqlite3_stmt;

namespace native {

class SqlitePrefsBackend : public engine::PrefsBackend {
public:
    // The layout this build writes. A file with a higher number comes from a
    // newer build: it is read if it can be, and never written.
    static constexpr int kSchemaVersion = 1;

    enum class OpenStatus {
        Ok,           // ready to read and write
        Newer,        // made by a newer build: read-only (backend set when its entries can be read)
        NotARecord,   // the file is not a database, is damaged, or holds something else
        CannotOpen,   // the file is there but cannot be used now (locked, no access, I/O error)
    };
    struct OpenResult {
        OpenStatus status = OpenStatus::CannotOpen;
        std::unique_ptr<SqlitePrefsBackend> backend;
        std::string error;  // plain words, for the message
        int version = 0;    // the layout number found in the file
    };
    // How long a connection waits for another one's lock before it gives up
    // with "database is locked", unless told otherwise.
    static constexpr int kDefaultWaitMs = 50;
    // Opens (or creates) the record file and checks that its entries read,
    // waiting up to `waitMs` for another process's lock at each step.
    static OpenResult Open(const std::filesystem::path& file, int waitMs = kDefaultWaitMs);
    // For a scratch folder only: commits stop waiting for the disk
    // (synchronous=OFF), so a power loss may cost the file.
    void SkipDiskWaits();

    ~SqlitePrefsBackend() override;
    SqlitePrefsBackend(const SqlitePrefsBackend&) = delete;
    SqlitePrefsBackend& operator=(const SqlitePrefsBackend&) = delete;

    bool Load(engine::PrefEntries& out, std::string& error) override;
    bool Apply(bool clearAll, const std::vector<engine::PrefChange>& changes, std::string& error) override;
    bool readOnly() const override { return readOnly_; }

    // The wait for another process's lock from now on (SQLite's busy timeout).
    void SetWait(int waitMs);

    // For fault tests: lets the file grow by at most `pages` more pages, so a
    // bigger write fails the way it does on a full disk. Negative lifts it.
    void LimitGrowth(long pages);

private:
    explicit SqlitePrefsBackend(sqlite3* db) : db_(db) {}
    int prepare();
    bool run(sqlite3_stmt* st, std::string& error);
    bool write(const engine::PrefChange& c, std::string& error);

    sqlite3* db_ = nullptr;
    bool readOnly_ = false;
    int lastRc_ = 0;  // SQLite's code for the last failure
    sqlite3_stmt* selectAll_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    sqlite3_stmt* eraseAll_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
};

}  // namespace native
