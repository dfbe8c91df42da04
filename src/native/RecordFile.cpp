#include "native/RecordFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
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

FolderLock::FolderLock(const fs::path& dir, int waitMs) {
    fd_ = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder that cannot be opened for reading has no lock to take; what
    // is wrong with the files in it is then said by whoever opens them.
    if (fd_ < 0) return;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR) return;  // no locks here: as without the folder
        if (std::chrono::steady_clock::now() >= until) {
            busy_ = true;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing lets the lock go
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
