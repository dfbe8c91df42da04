#pragma once
// Writing the files a command makes (an export, a picture): a regular file is
// replaced whole through a temporary file beside it, never half written; a
// device or a pipe is written through, never replaced.
#include <sys/stat.h>

#include <filesystem>
#include <string>

namespace fps::app {

// Writes all of `text` to `fd`; false with the reason otherwise.
bool WriteAll(int fd, const std::string& text, std::string& error);

// Writes `path` anew through a temporary file renamed over it once complete.
// `old` is the stat of the file replaced (its mode and, where allowed, owner
// carry over), or null for a new file (mode 0666 less the umask).
bool ReplaceFile(const std::filesystem::path& path, const std::string& text, const struct stat* old,
                 std::string& error);

// Writes into an existing character device or pipe as it is.
bool WriteThrough(const std::filesystem::path& path, const std::string& text, std::string& error);

// `given` with its symbolic links followed, by hand, so that a link to a name
// not there yet makes that file and the link stays.
bool FollowLinks(const std::filesystem::path& given, std::filesystem::path& path, std::string& error);

// The file a command was asked to make at `given`, links followed: a regular
// file or a new name is replaced whole, a character device or a pipe written
// through; anything else (a folder, a socket) is refused.
bool WriteOutputFile(const std::filesystem::path& given, const std::string& text, std::string& error);

}  // namespace fps::app
