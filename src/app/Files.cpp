#include "app/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace fps::app {

namespace fs = std::filesystem;

namespace {
std::string ErrnoText(int e) { return std::strerror(e); }
}  // namespace

bool WriteAll(int fd, const std::string& text, std::string& error) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = n < 0 ? ErrnoText(errno) : "nothing more could be written";
            return false;
        }
        done += size_t(n);
    }
    return true;
}

// Writes a new file through a temporary one beside it, renamed over the old
// one only once complete, so a failed export leaves an older file of that
// name as it was. The old file's mode (and owner, where allowed) carries
// over; a hard link to it keeps the old content.
bool ReplaceFile(const fs::path& path, const std::string& text, const struct stat* old, std::string& error) {
    std::string tmpl = path.string() + ".XXXXXX";
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());
    if (fd < 0) {
        error = ErrnoText(errno);
        return false;
    }
    bool ok = WriteAll(fd, text, error);
    if (ok && ::fsync(fd) != 0) {
        error = ErrnoText(errno);
        ok = false;
    }
    mode_t mode;
    if (old) {
        if (::fchown(fd, old->st_uid, old->st_gid) != 0) {
            // Only root may give a file away; the file stays ours then.
        }
        mode = old->st_mode & 07777;
    } else {
        // mkstemp makes the file private; a new export is an ordinary file.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (ok && ::fchmod(fd, mode) != 0) {
        error = ErrnoText(errno);
        ok = false;
    }
    if (::close(fd) != 0 && ok) {
        error = ErrnoText(errno);
        ok = false;
    }
    if (ok && std::rename(name.data(), path.c_str()) != 0) {
        error = ErrnoText(errno);
        ok = false;
    }
    if (!ok) ::unlink(name.data());
    return ok;
}

// Writes into an existing device or pipe as it is: replacing the node would
// destroy it (as root, the machine's /dev/null).
bool WriteThrough(const fs::path& path, const std::string& text, std::string& error) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        error = ErrnoText(errno);
        return false;
    }
    bool ok = WriteAll(fd, text, error);
    if (::close(fd) != 0 && ok) {
        error = ErrnoText(errno);
        ok = false;
    }
    return ok;
}

// The name an export writes: `given` with its symbolic links followed, by
// hand, since a link to a name not there yet makes that file (the link stays).
bool FollowLinks(const fs::path& given, fs::path& path, std::string& error) {
    path = given;
    struct stat st {};
    for (int hops = 0; ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode); ++hops) {
        std::error_code ec;
        const fs::path to = fs::read_symlink(path, ec);
        if (ec || hops == 40) {
            error = "its link cannot be followed: " + (ec ? ec.message() : ErrnoText(ELOOP));
            return false;
        }
        path = to.is_absolute() ? to : path.parent_path() / to;
    }
    return true;
}

bool WriteOutputFile(const fs::path& given, const std::string& text, std::string& error) {
    fs::path path;
    if (!FollowLinks(given, path, error)) return false;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        if (errno != ENOENT) {
            error = ErrnoText(errno);
            return false;
        }
        return ReplaceFile(path, text, nullptr, error);
    }
    if (S_ISREG(st.st_mode)) return ReplaceFile(path, text, &st, error);
    if (S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode)) return WriteThrough(path, text, error);
    error = S_ISDIR(st.st_mode) ? "it is a folder" : "it is not a regular file, a character device or a pipe";
    return false;
}

}  // namespace fps::app
