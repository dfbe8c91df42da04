#include "native/RecordFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>

#include "native/SqlitePrefsBackend.h"

namespace native {

namespace fs = std::filesystem;

namespace {

bool present(const fs::path& p) {
    std::error_code ec;
    return fs::symlink_status(p, ec).type() != fs::file_type::not_found;
}

std::string withSuffix(const fs::path& p, const char* suffix) { return p.string() + suffix; }

std::string listMoved(const MovedAside& m) {
    std::string text = m.file.string();
    if (m.companions.empty()) return text;
    text += " (with ";
    for (size_t i = 0; i < m.companions.size(); ++i) text += (i ? ", " : "") + m.companions[i].string();
    return text + ")";
}

}  // namespace

namespace {

enum class FlockWait { Taken, Busy, NoLocks };

// Waits up to waitMs for the exclusive lock of the open folder `fd`.
FlockWait waitForFolderLock(int fd, int waitMs) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR) return FlockWait::NoLocks;
        if (std::chrono::steady_clock::now() >= until) return FlockWait::Busy;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return FlockWait::Taken;
}

// The folders whose lock a FolderSession of this process holds, by device
// and inode (one folder has many spellings). Each entry lives exactly as
// long as the sessions that joined it, so there is nothing to reset between
// runs: clearing it under a live session would let its lock go.
struct SessionFolder {
    uint64_t dev, ino;
    int fd;       // the open folder that carries the lock
    int holders;  // sessions of this process on it
};
struct SessionFolders {
    std::mutex mutex;
    std::vector<SessionFolder> held;
};
// Never destroyed: a FolderLock may still be taken while the program's
// statics are being torn down (a store flushing its last write).
SessionFolders& sessionFolders() {
    static SessionFolders* folders = new SessionFolders;
    return *folders;
}

bool folderIdentity(int fd, uint64_t& dev, uint64_t& ino) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return false;
    dev = uint64_t(st.st_dev);
    ino = uint64_t(st.st_ino);
    return true;
}

// The entry of a folder this process's sessions hold; the list is locked by the caller.
SessionFolder* heldSessionFolder(uint64_t dev, uint64_t ino) {
    for (SessionFolder& f : sessionFolders().held)
        if (f.dev == dev && f.ino == ino) return &f;
    return nullptr;
}

bool heldBySession(int fd) {
    std::lock_guard<std::mutex> guard(sessionFolders().mutex);
    if (sessionFolders().held.empty()) return false;
    uint64_t dev = 0, ino = 0;
    return folderIdentity(fd, dev, ino) && heldSessionFolder(dev, ino);
}

}  // namespace

FolderLock::FolderLock(const fs::path& dir, int waitMs) {
    fd_ = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder that cannot be opened for reading has no lock to take; what
    // is wrong with the files in it is then said by whoever opens them.
    if (fd_ < 0) return;
    if (heldBySession(fd_)) {
        // This process's session already keeps everyone else out.
        ::close(fd_);
        fd_ = -1;
        return;
    }
    // Without locks on this file system it is as without the folder.
    busy_ = waitForFolderLock(fd_, waitMs) == FlockWait::Busy;
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing lets the lock go
}

FolderSession::FolderSession(const fs::path& dir, int waitMs) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // As for FolderLock: no folder to open, no lock to hold.
    if (fd < 0) return;
    if (!folderIdentity(fd, dev_, ino_)) {
        ::close(fd);
        return;
    }
    {
        std::lock_guard<std::mutex> guard(sessionFolders().mutex);
        if (SessionFolder* held = heldSessionFolder(dev_, ino_)) {
            ++held->holders;
            joined_ = true;
            ::close(fd);
            return;
        }
    }
    // Waited for without the list locked: the flock alone keeps two out.
    const FlockWait got = waitForFolderLock(fd, waitMs);
    if (got != FlockWait::Taken) {
        busy_ = got == FlockWait::Busy;
        ::close(fd);
        return;
    }
    std::lock_guard<std::mutex> guard(sessionFolders().mutex);
    sessionFolders().held.push_back({dev_, ino_, fd, 1});
    joined_ = true;
}

FolderSession::~FolderSession() {
    if (!joined_) return;
    std::lock_guard<std::mutex> guard(sessionFolders().mutex);
    auto& held = sessionFolders().held;
    for (auto it = held.begin(); it != held.end(); ++it) {
        if (it->dev != dev_ || it->ino != ino_) continue;
        if (--it->holders == 0) {
            ::close(it->fd);  // the last session of this process: the lock goes
            held.erase(it);
        }
        return;
    }
}

bool RenameNoReplace(const fs::path& from, const fs::path& to, const NoReplaceCalls& calls) {
    const int flagged = calls.renameNoReplace
                            ? calls.renameNoReplace(from.c_str(), to.c_str())
                            : ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
    if (flagged == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without the flag: a hard link cannot replace either.
    if ((calls.link ? calls.link(from.c_str(), to.c_str()) : ::link(from.c_str(), to.c_str())) == 0) {
        if (::unlink(from.c_str()) == 0) return true;
        int saved = errno;
        ::unlink(to.c_str());
        errno = saved;
        return false;
    }
    if (errno != EPERM && errno != ENOTSUP) return false;
    // Nor hard links: look, then rename; the folder's lock keeps other fps out.
    if (present(to)) {
        errno = EEXIST;
        return false;
    }
    return std::rename(from.c_str(), to.c_str()) == 0;
}

std::optional<MovedAside> MoveAside(const fs::path& file, std::string& error, const RenameFn& renameFn) {
    const RenameFn moveFile = renameFn ? renameFn : RenameFn([](const fs::path& a, const fs::path& b) { return RenameNoReplace(a, b); });
    for (int n = 1; n < 100000; ++n) {
        const fs::path target = file.string() + ".bad-" + std::to_string(n);
        bool taken = present(target);
        for (const char* s : kCompanionSuffixes) taken = taken || present(withSuffix(target, s));
        if (taken) continue;

        if (!moveFile(file, target)) {
            if (errno == EEXIST) continue;  // appeared since we looked
            error = "cannot rename " + file.string() + " to " + target.string() + ": " + std::strerror(errno);
            return std::nullopt;
        }
        MovedAside moved{target, {}};
        std::vector<std::pair<fs::path, fs::path>> done{{file, target}};
        for (const char* s : kCompanionSuffixes) {
            const fs::path from = withSuffix(file, s), to = withSuffix(target, s);
            if (!present(from)) continue;
            if (!moveFile(from, to)) {
                error = "cannot rename " + from.string() + " to " + to.string() + ": " + std::strerror(errno);
                // Put back what was moved: a database and its journal belong together.
                for (auto it = done.rbegin(); it != done.rend(); ++it) moveFile(it->second, it->first);
                return std::nullopt;
            }
            done.emplace_back(from, to);
            moved.companions.push_back(to);
        }
        return moved;
    }
    error = "no free name of the form " + file.string() + ".bad-N";
    return std::nullopt;
}

std::unique_ptr<engine::PrefsStore> OpenRecordStore(const fs::path& dataDir, MessageSink sink, const RenameFn& rename,
                                                    const RecordWaits& waits) {
    auto store = std::make_unique<engine::PrefsStore>();
    store->SetMessageSink(sink);
    auto say = [&](const std::string& m) {
        if (sink) sink(m);
    };
    const fs::path file = dataDir / kRecordFileName;
    using Status = SqlitePrefsBackend::OpenStatus;
    // Held until the store is ready: creating, judging and moving aside are
    // one step for everyone else.
    FolderLock lock(dataDir, waits.openMs);
    if (lock.busy()) {
        say("could not open the saved record " + file.string() + ": another fps kept it locked for " +
            std::to_string(waits.openMs) + " ms; it is left as it is, and this run keeps its changes in memory only");
        return store;
    }
    auto attach = [&](std::unique_ptr<SqlitePrefsBackend> backend) {
        backend->SetWait(waits.writeMs);
        if (waits.scratch) backend->SkipDiskWaits();
        store->Attach(std::move(backend));
    };

    auto opened = SqlitePrefsBackend::Open(file, waits.openMs);
    switch (opened.status) {
        case Status::Ok:
            attach(std::move(opened.backend));
            return store;
        case Status::Newer:
            if (opened.backend) {
                say("the saved record " + file.string() + " was written by a newer version of fps (layout " +
                    std::to_string(opened.version) + ", this one knows up to " +
                    std::to_string(SqlitePrefsBackend::kSchemaVersion) +
                    "); it is read but not written, so changes made in this run are not saved");
                attach(std::move(opened.backend));
            } else {
                say("the saved record " + file.string() + " was written by a newer version of fps (layout " +
                    std::to_string(opened.version) + ") and this one cannot read it (" + opened.error +
                    "); it is left as it is, and this run starts with an empty record that is not saved");
            }
            return store;
        case Status::CannotOpen:
            say("could not open the saved record " + file.string() + ": " + opened.error +
                "; it is left as it is, and this run keeps its changes in memory only");
            return store;
        case Status::NotARecord:
            break;
    }

    std::string moveError;
    auto moved = MoveAside(file, moveError, rename);
    if (!moved) {
        say("the saved record " + file.string() + " cannot be read (" + opened.error +
            ") and could not be moved aside (" + moveError +
            "); it is left untouched, and this run starts with an empty record in memory and saves nothing");
        return store;
    }
    say("the saved record " + file.string() + " cannot be read (" + opened.error + "); it was kept as " +
        listMoved(*moved) + " and the game starts with an empty record");

    auto fresh = SqlitePrefsBackend::Open(file, waits.openMs);
    if (fresh.status != Status::Ok) {
        say("could not create a new saved record " + file.string() + ": " + fresh.error +
            "; this run keeps its changes in memory only");
        return store;
    }
    attach(std::move(fresh.backend));
    return store;
}

}  // namespace native
