#include "native/SqlitePrefsBackend.h"

#include <sqlite3.h>

#include <cstring>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>

namespace native {

using engine::PrefKind;
using engine::PrefValue;

namespace {

// Kinds as stored; a float is kept as its 32 bits in the integer column, since
// SQLite turns NaN into NULL and may store -0.0 as the integer 0.
constexpr int kKindInt = 0;
constexpr int kKindFloat = 1;
constexpr int kKindString = 2;

constexpr const char* kCreate =
    "CREATE TABLE entries ("
    " key BLOB PRIMARY KEY NOT NULL,"  // bytes as the game gave them, valid UTF-8 or not
    " kind INTEGER NOT NULL,"          // 0 int, 1 float (its bits), 2 string
    " num INTEGER,"                    // the int, or the float's bits
    " str BLOB)";                      // the string's bytes

bool isDamage(int rc) {
    rc &= 0xff;
    return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT || rc == SQLITE_FORMAT;
}

std::string describe(sqlite3* db, int rc) {
    const char* msg = db ? sqlite3_errmsg(db) : nullptr;
    std::string text = msg && *msg ? msg : sqlite3_errstr(rc);
    return text;
}

// Runs one statement made of constants only (no outside text ever reaches
// these) and hands its first column back.
int queryText(sqlite3* db, const char* sql, std::string* out) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) {
        if (out) {
            const unsigned char* t = sqlite3_column_text(st, 0);
            *out = t ? reinterpret_cast<const char*>(t) : "";
        }
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        rc = SQLITE_OK;
    }
    sqlite3_finalize(st);
    return rc;
}

int queryInt(sqlite3* db, const char* sql, long long& out) {
    std::string text;
    int rc = queryText(db, sql, &text);
    if (rc == SQLITE_OK) out = std::strtoll(text.c_str(), nullptr, 10);
    return rc;
}

std::string keyText(const std::string& key) {
    return nlohmann::json(key).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void bindBytes(sqlite3_stmt* st, int index, std::string_view bytes) {
    // A null pointer would bind SQL NULL; an empty key or string stays a blob.
    sqlite3_bind_blob(st, index, bytes.empty() ? "" : bytes.data(), int(bytes.size()), SQLITE_STATIC);
}

std::string columnBytes(sqlite3_stmt* st, int col) {
    const void* p = sqlite3_column_blob(st, col);
    int n = sqlite3_column_bytes(st, col);
    return p && n > 0 ? std::string(static_cast<const char*>(p), size_t(n)) : std::string();
}

// A missing or empty file is a new record; anything else must begin with
// SQLite's header and hold at least one page.
bool looksLikeDatabase(const std::filesystem::path& file, std::string& why) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec || size == 0) return true;  // missing: created; unreadable: SQLite says why
    static const char kMagic[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f', 'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
    char head[16] = {};
    std::ifstream in(file, std::ios::binary);
    if (!in) return true;
    in.read(head, sizeof head);
    if (in.gcount() != sizeof head || std::memcmp(head, kMagic, sizeof head) != 0) {
        why = "it is not a database file";
        return false;
    }
    if (size < 512) {
        why = "it is cut short (" + std::to_string(size) + " bytes)";
        return false;
    }
    return true;
}

}  // namespace

SqlitePrefsBackend::OpenResult SqlitePrefsBackend::Open(const std::filesystem::path& file, int waitMs) {
    OpenResult r;
    // A file that does not even start as a database is refused before SQLite
    // sees it: SQLite would otherwise take up a -wal beside it and, finding
    // nothing it can use, empty it when it closes.
    if (std::string why; !looksLikeDatabase(file, why)) {
        r.status = OpenStatus::NotARecord;
        r.error = why;
        return r;
    }

    sqlite3* db = nullptr;
    // No URI flag: the data folder's path is taken literally.
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    if (rc != SQLITE_OK) {
        r.status = isDamage(rc) ? OpenStatus::NotARecord : OpenStatus::CannotOpen;
        r.error = describe(db, rc);
        sqlite3_close_v2(db);
        return r;
    }
    std::unique_ptr<SqlitePrefsBackend> b(new SqlitePrefsBackend(db));
    sqlite3_extended_result_codes(db, 1);
    // Until the file has proved to be our record, closing it must not fold
    // its journal into it: a file we refuse is moved aside as it was.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // Another fps using the record at the same moment is no reason to fail;
    // the caller says how long that may take before it is reported.
    sqlite3_busy_timeout(db, waitMs);

    auto fail = [&](int code, std::string error = {}) {
        r.status = isDamage(code) ? OpenStatus::NotARecord : OpenStatus::CannotOpen;
        r.error = error.empty() ? describe(db, code) : std::move(error);
        return std::move(r);
    };

    long long version = 0;
    if ((rc = queryInt(db, "PRAGMA user_version", version)) != SQLITE_OK) return fail(rc);
    r.version = int(version);

    if (version > kSchemaVersion) {
        // Written by a newer build: read what we can, write nothing, so the
        // player gets the record back intact when they update again.
        b->readOnly_ = true;
        queryText(db, "PRAGMA query_only = 1", nullptr);
        r.status = OpenStatus::Newer;
        engine::PrefEntries probe;
        std::string error;
        if (b->prepare() != SQLITE_OK) {
            r.error = describe(db, SQLITE_ERROR);
            return r;
        }
        if (!b->Load(probe, error)) {
            r.error = error;
            return r;
        }
        r.backend = std::move(b);
        return r;
    }
    if (version < 0) return fail(SQLITE_NOTADB, "it carries an unknown layout number " + std::to_string(version));

    // Everything is checked before anything is changed.
    if (version == 0) {
        long long objects = 0;
        if ((rc = queryInt(db, "SELECT count(*) FROM sqlite_schema", objects)) != SQLITE_OK) return fail(rc);
        if (objects != 0) return fail(SQLITE_NOTADB, "it is a database of something else, not a saved record");
    } else {
        if ((rc = b->prepare()) != SQLITE_OK) {
            // Missing table or columns under our own layout number: not our record.
            std::string error = describe(db, rc);
            return fail((rc & 0xff) == SQLITE_ERROR ? SQLITE_NOTADB : rc, error);
        }
        engine::PrefEntries probe;
        std::string error;
        if (!b->Load(probe, error)) return fail(b->lastRc_, error);
    }

    std::string mode;
    if ((rc = queryText(db, "PRAGMA journal_mode = WAL", &mode)) != SQLITE_OK) return fail(rc);
    if (mode != "wal") return fail(SQLITE_CANTOPEN, "it cannot use a write-ahead journal here (journal mode " + mode + ")");
    if ((rc = queryText(db, "PRAGMA synchronous = NORMAL", nullptr)) != SQLITE_OK) return fail(rc);

    if (version == 0) {
        // Table and layout number in one transaction: a crash here leaves an
        // empty database, which the next start sets up again.
        if ((rc = queryText(db, "BEGIN IMMEDIATE", nullptr)) != SQLITE_OK) return fail(rc);
        if ((rc = queryText(db, kCreate, nullptr)) != SQLITE_OK ||
            (rc = queryText(db, "PRAGMA user_version = 1", nullptr)) != SQLITE_OK ||
            (rc = queryText(db, "COMMIT", nullptr)) != SQLITE_OK) {
            std::string error = describe(db, rc);
            if (!sqlite3_get_autocommit(db)) queryText(db, "ROLLBACK", nullptr);
            return fail(rc, error);
        }
        static_assert(kSchemaVersion == 1, "the layout number written above");
        r.version = kSchemaVersion;
        if ((rc = b->prepare()) != SQLITE_OK) return fail(rc);
    }

    // Our record: closing may fold the journal in and tidy up as usual.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    r.status = OpenStatus::Ok;
    r.backend = std::move(b);
    return r;
}

SqlitePrefsBackend::~SqlitePrefsBackend() {
    for (sqlite3_stmt* st : {selectAll_, upsert_, erase_, eraseAll_, begin_, commit_, rollback_}) sqlite3_finalize(st);
    sqlite3_close_v2(db_);
}

int SqlitePrefsBackend::prepare() {
    struct {
        sqlite3_stmt** st;
        const char* sql;
    } all[] = {
        {&selectAll_, "SELECT key, kind, num, str FROM entries"},
        {&upsert_,
         "INSERT INTO entries (key, kind, num, str) VALUES (?1, ?2, ?3, ?4)"
         " ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, num = excluded.num, str = excluded.str"},
        {&erase_, "DELETE FROM entries WHERE key = ?1"},
        {&eraseAll_, "DELETE FROM entries"},
        {&begin_, "BEGIN IMMEDIATE"},
        {&commit_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
    };
    for (auto& s : all) {
        int rc = sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.st, nullptr);
        if (rc != SQLITE_OK) return rc;
    }
    return SQLITE_OK;
}

bool SqlitePrefsBackend::Load(engine::PrefEntries& out, std::string& error) {
    out.clear();
    lastRc_ = SQLITE_OK;
    int rc;
    while ((rc = sqlite3_step(selectAll_)) == SQLITE_ROW) {
        std::string key = columnBytes(selectAll_, 0);
        const long long kind = sqlite3_column_int64(selectAll_, 1);
        const bool numIsInt = sqlite3_column_type(selectAll_, 2) == SQLITE_INTEGER;
        const long long num = sqlite3_column_int64(selectAll_, 2);
        PrefValue v;
        bool ok = true;
        if (kind == kKindInt) {
            ok = numIsInt && num >= std::numeric_limits<int32_t>::min() && num <= std::numeric_limits<int32_t>::max();
            v = PrefValue::Int(int32_t(num));
        } else if (kind == kKindFloat) {
            ok = numIsInt && num >= 0 && num <= 0xffffffffLL;
            uint32_t bits = uint32_t(num);
            float f;
            std::memcpy(&f, &bits, sizeof f);
            v = PrefValue::Float(f);
        } else if (kind == kKindString) {
            v = PrefValue::String(columnBytes(selectAll_, 3));
        } else {
            ok = false;
        }
        if (!ok) {
            sqlite3_reset(selectAll_);
            lastRc_ = SQLITE_CORRUPT;
            error = "the entry " + keyText(key) + " holds a value this build cannot read";
            out.clear();
            return false;
        }
        out.insert_or_assign(std::move(key), std::move(v));
    }
    if (rc != SQLITE_DONE) {
        lastRc_ = rc;
        error = describe(db_, rc);
        sqlite3_reset(selectAll_);
        out.clear();
        return false;
    }
    sqlite3_reset(selectAll_);
    return true;
}

bool SqlitePrefsBackend::run(sqlite3_stmt* st, std::string& error) {
    int rc = sqlite3_step(st);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
        lastRc_ = rc;
        error = describe(db_, rc);
    }
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    return rc == SQLITE_DONE || rc == SQLITE_ROW;
}

bool SqlitePrefsBackend::write(const engine::PrefChange& c, std::string& error) {
    if (!c.value) {
        bindBytes(erase_, 1, c.key);
        return run(erase_, error);
    }
    const PrefValue& v = *c.value;
    bindBytes(upsert_, 1, c.key);
    switch (v.kind) {
        case PrefKind::Int:
            sqlite3_bind_int(upsert_, 2, kKindInt);
            sqlite3_bind_int64(upsert_, 3, v.i);
            break;
        case PrefKind::Float: {
            uint32_t bits;
            std::memcpy(&bits, &v.f, sizeof bits);
            sqlite3_bind_int(upsert_, 2, kKindFloat);
            sqlite3_bind_int64(upsert_, 3, bits);
            break;
        }
        case PrefKind::String:
            sqlite3_bind_int(upsert_, 2, kKindString);
            bindBytes(upsert_, 4, v.s);
            break;
    }
    return run(upsert_, error);
}

bool SqlitePrefsBackend::Apply(bool clearAll, const std::vector<engine::PrefChange>& changes, std::string& error) {
    if (readOnly_) {
        error = "the record was written by a newer version of the game and is kept read-only";
        return false;
    }
    // One change is one statement, which SQLite commits as its own transaction.
    const bool explicitTx = clearAll || changes.size() != 1;
    bool ok = !explicitTx || run(begin_, error);
    if (ok && clearAll) ok = run(eraseAll_, error);
    for (size_t i = 0; ok && i < changes.size(); ++i) ok = write(changes[i], error);
    if (ok && explicitTx) ok = run(commit_, error);
    if (!ok && !sqlite3_get_autocommit(db_)) {
        std::string ignored;
        run(rollback_, ignored);
    }
    return ok;
}

void SqlitePrefsBackend::SetWait(int waitMs) { sqlite3_busy_timeout(db_, waitMs); }

void SqlitePrefsBackend::SkipDiskWaits() { queryText(db_, "PRAGMA synchronous = OFF", nullptr); }

void SqlitePrefsBackend::LimitGrowth(long pages) {
    long long count = 0;
    queryInt(db_, "SELECT page_count FROM pragma_page_count()", count);
    long long limit = pages < 0 ? 4294967294LL : count + pages;
    // A number we made ourselves: pragmas take no bound parameters.
    std::string sql = "PRAGMA max_page_count = " + std::to_string(limit);
    queryText(db_, sql.c_str(), nullptr);
}

}  // namespace native
