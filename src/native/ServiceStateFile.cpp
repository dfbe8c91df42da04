/*
 * Reads a JSON state file and replaces it whole, merging in what other processes wrote. Load and
 * Save each take the folder's lock and hold it until they return, so reading, moving aside and
 * writing form one step for other holders of that lock. Two members steer later saves: writable_,
 * which once false ends writing for the rest of the object's life, and written_, which remembers
 * the last file written so that an unchanged file need not be parsed again. Failures are told
 * through the sink, not returned to the caller.
 */
#include "native/ServiceStateFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>

namespace native {

namespace fs = std::filesystem;
using gameservices::ServiceState;

namespace {

std::string errnoText(int e) { return std::strerror(e); }

}  // namespace

// The status decides what the callers do next: NotAState leads to a move aside, CannotOpen leaves
// the path alone and ends writing. That is why an oversized file counts as the first and a folder
// as the second.
ServiceFileRead ReadServiceFile(const fs::path& file) {
    using Status = ServiceFileRead::Status;
    ServiceFileRead r;
    // Non-blocking, so a pipe put in its place cannot hold the game up.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT) return r;  // never written yet (or a link to a name not there yet)
        r.status = Status::CannotOpen;
        r.error = errnoText(errno);
        return r;
    }
    struct stat st {};
    std::string text;
    // Asks the open descriptor, not the path, so the checks hold for the very file that is read
    // below.
    if (::fstat(fd, &st) != 0) {
        r.status = Status::CannotOpen;
        r.error = errnoText(errno);
    } else if (!S_ISREG(st.st_mode)) {
        r.status = Status::CannotOpen;
        r.error = S_ISDIR(st.st_mode) ? "it is a folder" : "it is not a regular file";
    } else if (size_t(st.st_size) > kServiceFileMaxBytes) {
        r.status = Status::NotAState;
        r.error = "it is larger than " + std::to_string(kServiceFileMaxBytes >> 20) + " MiB";
    } else {
        char buf[65536];
        for (;;) {
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                r.status = Status::CannotOpen;
                r.error = errnoText(errno);
                break;
            }
            if (n == 0) break;
            text.append(buf, size_t(n));
            // Tested after each chunk, so the text overshoots the limit by at most one buffer,
            // 65536 bytes.
            if (text.size() > kServiceFileMaxBytes) {  // grew while we read
                r.status = Status::NotAState;
                r.error = "it is larger than " + std::to_string(kServiceFileMaxBytes >> 20) + " MiB";
                break;
            }
        }
    }
    ::close(fd);
    if (r.status != Status::Ok) return r;
    if (!ServiceStateFromJson(text, r.state, r.error)) r.status = Status::NotAState;
    return r;
}

// path_ is built from dir_, since dataDir has been moved from by then; dir_ must stay declared
// before path_.
ServiceStateFile::ServiceStateFile(fs::path dataDir, MessageSink sink, RenameFn rename, RecordWaits waits)
    : dir_(std::move(dataDir)),
      path_(dir_ / kServiceFileName),
      sink_(std::move(sink)),
      rename_(std::move(rename)),
      waits_(waits) {}

// Call with the folder's lock held. `after` ends the sentence shown to the player. On false,
// writable_ is already cleared and the message given, so the caller just stops.
bool ServiceStateFile::keepAside(const std::string& why, const char* after) {
    std::string error;
    auto moved = MoveAside(path_, error, rename_);
    if (!moved) {
        writable_ = false;
        if (sink_)
            sink_("the games service's state " + path_.string() + " cannot be read (" + why +
                  ") and could not be moved aside (" + error +
                  "); it is left untouched, and this run keeps the service's reports in memory only");
        return false;
    }
    if (sink_)
        sink_("the games service's state " + path_.string() + " cannot be read (" + why + "); it was kept as " +
              moved->file.string() + " and " + after);
    return true;
}

ServiceState ServiceStateFile::Load() {
    FolderLock lock(dir_, waits_.openMs);
    if (lock.busy()) {
        // Saves take in what the file holds, so this run may still write.
        if (sink_)
            sink_("could not read the games service's state " + path_.string() + ": another fps kept the folder locked for " +
                  std::to_string(waits_.openMs) + " ms; the service starts empty in this run");
        return {};
    }
    ServiceFileRead r = ReadServiceFile(path_);
    switch (r.status) {
        case ServiceFileRead::Status::Ok: return r.state;
        case ServiceFileRead::Status::CannotOpen:
            writable_ = false;
            if (sink_)
                sink_("could not read the games service's state " + path_.string() + ": " + r.error +
                      "; it is left as it is, and this run keeps the service's reports in memory only");
            return {};
        // The result can be ignored: either way the service starts empty, and a failed move has
        // already turned later saves off.
        case ServiceFileRead::Status::NotAState: keepAside(r.error, "the service starts empty"); return {};
    }
    return {};
}

void ServiceStateFile::Save(const ServiceState& state) {
    if (!writable_) return;
    // Speaks once per run of failures: three failed saves in a row give one message, and only a
    // success re-arms it. The state is not stored here, so the next Save has to bring it again.
    auto fail = [&](const std::string& why) {
        if (!failing_ && sink_)
            sink_("could not save the games service's state to " + path_.string() + ": " + why +
                  "; it is kept in memory and written with the next report");
        failing_ = true;
    };
    FolderLock lock(dir_, waits_.writeMs);
    if (lock.busy()) return fail("another fps kept the folder locked");
    ServiceState merged = state;
    if (stillOurs()) {
        // The caller's state may lag behind the file, for instance after a Load that found the
        // folder locked. With 120 written earlier and 90 passed in, the board stays at 120.
        MergeBest(merged, written_.state);
        std::string error;
        if (!write(merged, error)) return fail(error);
        failing_ = false;
        return;
    }
    ServiceFileRead r = ReadServiceFile(path_);
    switch (r.status) {
        case ServiceFileRead::Status::Ok: MergeBest(merged, r.state); break;
        case ServiceFileRead::Status::CannotOpen:
            writable_ = false;
            if (sink_)
                sink_("could not save the games service's state to " + path_.string() + ": " + r.error +
                      "; it is left as it is, and this run keeps the service's reports in memory only");
            return;
        case ServiceFileRead::Status::NotAState:
            if (!keepAside(r.error, "a new one is written")) return;
            break;
    }
    std::string error;
    if (!write(merged, error)) return fail(error);
    failing_ = false;
}

// stat follows links just as write does, so this compares the final file. A file that has vanished
// fails stat, and Save then takes the reading path.
bool ServiceStateFile::stillOurs() const {
    struct stat st {};
    return written_.known && ::stat(path_.c_str(), &st) == 0 && (unsigned long long)st.st_dev == written_.dev &&
           (unsigned long long)st.st_ino == written_.ino && (long long)st.st_size == written_.size &&
           (long long)st.st_mtim.tv_sec == written_.mtimeSec && (long long)st.st_mtim.tv_nsec == written_.mtimeNsec;
}

// Needs the folder's lock held by the caller. What is known of the old file is dropped first, so
// after any failure the next Save reads the file again.
bool ServiceStateFile::write(const ServiceState& state, std::string& error) {
    written_.known = false;
    // Through links, by hand (a link to a name not there yet too), so a link
    // to the state stays a link.
    fs::path target = path_;
    for (int hops = 0;; ++hops) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(target, ec))) break;
        // Forty links are followed and a forty-first is refused, which also ends a circle of
        // links.
        if (hops == 40) {
            error = "too many levels of symbolic links";
            return false;
        }
        fs::path next = fs::read_symlink(target, ec);
        if (ec) {
            error = ec.message();
            return false;
        }
        // A relative link counts from the folder it lies in: /data/gameservice.json pointing to
        // ../s.json gives /data/../s.json.
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    // Placed beside the final target, not beside the link, because rename cannot cross file
    // systems.
    const fs::path temp = target.parent_path() / ("." + target.filename().string() + ".tmp-" + std::to_string(::getpid()));
    auto create = [&] { return ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666); };
    int fd = create();
    if (fd < 0 && errno == EEXIST && ::unlink(temp.c_str()) == 0) fd = create();  // left by a killed run
    if (fd < 0) {
        error = "cannot create " + temp.string() + ": " + errnoText(errno);
        return false;
    }
    const std::string text = ServiceStateToJson(state);
    size_t done = 0;
    int failed = 0;
    // A write may take only part of the text, so `done` moves on by what was accepted; an
    // interrupted call changes nothing and is tried again.
    while (!failed && done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno != EINTR) failed = errno;
        if (n > 0) done += size_t(n);
    }
    // A scratch folder is not worth waiting for the disk.
    if (!failed && !waits_.scratch && ::fsync(fd) != 0) failed = errno;
    struct stat st {};
    // Taken after the last byte and before the rename, which keeps device, inode, size and
    // modification time, so stillOurs can recognise the file under its final name.
    const bool statted = !failed && ::fstat(fd, &st) == 0;
    ::close(fd);
    // Comes after the sync, so the name never moves to contents that failed to reach the disk.
    // Until it succeeds, the previous file stays in place whole.
    if (!failed && ::rename(temp.c_str(), target.c_str()) != 0) failed = errno;
    if (failed) {
        error = errnoText(failed);
        ::unlink(temp.c_str());
        return false;
    }
    // Without these numbers the save still counts as done; written_ stays unknown and the next
    // Save reads the file back.
    if (statted) {
        written_ = {true,
                    (unsigned long long)st.st_dev,
                    (unsigned long long)st.st_ino,
                    (long long)st.st_size,
                    (long long)st.st_mtim.tv_sec,
                    (long long)st.st_mtim.tv_nsec,
                    state};
    }
    return true;
}

}  // namespace native
