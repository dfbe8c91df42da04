#pragma once
// The saved record in a data folder: record.db with its -wal and -shm
// companions. Opening it never loses the player's data: a file that is not a
// readable record is moved aside (never deleted or overwritten) and the game
// starts with an empty one.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/PrefsStore.h"

namespace native {

inline constexpr const char* kRecordFileName = "record.db";

// The files SQLite keeps beside a database, by suffix.
inline constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

using MessageSink = std::function<void(const std::string&)>;
// Renames without replacing an existing target; false with errno set. The
// default is the file system's; fault tests hand in one that fails.
using RenameFn = std::function<bool(const std::filesystem::path& from, const std::filesystem::path& to)>;

// How long the record waits for another process that holds its lock.
struct RecordWaits {
    // Opening or creating the record (and a command's own writes): seconds,
    // since another fps starting at the same moment takes a while to finish.
    int openMs = 5000;
    // Writes during play: short, so the frame loop never stalls; a write that
    // cannot wait is kept in memory and retried with the next one.
    int writeMs = 50;
    // The folder is scratch, deleted once the run is over (each run of a
    // report): its files are written without waiting for the disk (no fsync,
    // SQLite's synchronous=OFF). A crash of the process still loses nothing;
    // a power loss may cost such a folder, which nobody keeps. Never set for a
    // player's own folder.
    bool scratch = false;
};

// The lock every fps takes on a data folder while it opens (or judges, or
// moves aside) a file of it: an advisory lock on the folder itself, so no
// extra file is left behind. Held until destroyed; taken at once when a
// FolderSession of this process holds the folder.
class FolderLock {
public:
    // Waits up to waitMs for the lock.
    FolderLock(const std::filesystem::path& dir, int waitMs);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    // Another process kept the lock for the whole wait.
    bool busy() const { return busy_; }

private:
    int fd_ = -1;
    bool busy_ = false;
};

// One game at a time per data folder: a command that plays (or writes the
// record) holds the folder's lock from its start to its end, so a second fps
// on the folder waits for the first to finish and then works on its results,
// instead of both reading the same record and the later one's writes wiping
// out the earlier's. It is the very lock FolderLock takes; while a session of
// this process holds it, a FolderLock on the same folder in this process is
// satisfied at once (a second flock of the folder would wait for itself, as
// the lock belongs to the open folder, not to the process). Sessions of one
// process on one folder nest: the lock goes with the last of them. A killed
// process lets it go with its open files. Sessions are taken from one thread
// at a time: two threads of one process racing for a folder wait for each other.
class FolderSession {
public:
    // Waits up to waitMs for the lock, unless this process already holds it.
    FolderSession(const std::filesystem::path& dir, int waitMs);
    ~FolderSession();
    FolderSession(const FolderSession&) = delete;
    FolderSession& operator=(const FolderSession&) = delete;
    // Another process kept the lock for the whole wait; nothing is held then.
    bool busy() const { return busy_; }

private:
    bool joined_ = false;  // counted among this process's holders of the folder
    uint64_t dev_ = 0, ino_ = 0;
    bool busy_ = false;
};

// A store on dataDir/record.db, ready for the game: attached and writable,
// read-only (a newer build's record), or in memory only (the record could not
// be used), each case but the first told through `sink` in plain words. The
// store keeps `sink` for the write failures it meets later.
//
// Every fps opening the record of one folder takes the folder's lock first,
// so a record another one is just creating is never seen half made, and a
// file is judged not to be a record only while nobody else is at work on it.
std::unique_ptr<engine::PrefsStore> OpenRecordStore(const std::filesystem::path& dataDir, MessageSink sink,
                                                    const RenameFn& rename = {}, const RecordWaits& waits = {});

// The calls a rename that must not replace tries in turn; each returns 0 or
// -1 with errno set. Empty ones are the system's. Tests stand in a file
// system that lacks the no-replace flag, or hard links too.
struct NoReplaceCalls {
    std::function<int(const char* from, const char* to)> renameNoReplace;  // renameat2(RENAME_NOREPLACE)
    std::function<int(const char* from, const char* to)> link;
};
// Renames `from` to `to` unless `to` exists (false, errno EEXIST then): with
// the kernel's flag, else by a hard link and an unlink, else (a file system
// that has neither) by a look first and a plain rename, which is safe since
// the record's folder is locked by whoever does this.
bool RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to,
                     const NoReplaceCalls& calls = {});

struct MovedAside {
    std::filesystem::path file;                     // where the main file went
    std::vector<std::filesystem::path> companions;  // where its companions went
};
// Moves `file` to `file.bad-N` and each companion `file-wal` to
// `file.bad-N-wal` (and so on), N the first number free for all of them. No
// existing file is replaced. When one move fails, the ones done are undone and
// `error` says why.
std::optional<MovedAside> MoveAside(const std::filesystem::path& file, std::string& error,
                                    const RenameFn& rename = {});

}  // namespace native
