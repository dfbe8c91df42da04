#pragma once
// Running the built fps binary from a test, and a scratch folder that goes away.
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace apptest {

struct FpsRun {
    int code = -1;
    std::string out;
    std::string err;
};

inline std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A folder of its own below the system's temporary folder for one test, removed
// with everything in it. Unique per run, so two runs at once never share one.
struct TempDir {
    std::filesystem::path path;
    TempDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "fps-test-XXXXXX").string();
        std::vector<char> buf(tmpl.begin(), tmpl.end() + 1);
        // A failure here would otherwise hand the tests an empty path, and the
        // clean-up would then remove whatever that resolves to.
        if (!mkdtemp(buf.data())) throw std::runtime_error("mkdtemp " + tmpl + ": " + std::strerror(errno));
        path = buf.data();
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
};

// Runs `fps ARGS` (shell words) with no standard input; `env` may set variables
// for the run ("FPS_DATA_DIR=/x"). Standard output and error are kept apart.
inline FpsRun RunFps(const std::string& args, const std::string& env = "") {
    TempDir scratch;
    const auto out = scratch.path / "stdout", err = scratch.path / "stderr";
    const std::string cmd = env + " '" + FPS_BINARY + "' " + args + " >'" + out.string() + "' 2>'" + err.string() +
                            "' </dev/null";
    const int status = std::system(cmd.c_str());
    FpsRun r;
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = ReadFile(out);
    r.err = ReadFile(err);
    return r;
}

// Like RunFps, with standard input taken from the output of the shell command
// `input` (when not empty) and standard output sent to `stdoutPath` (when not
// empty; `out` stays empty then).
inline FpsRun RunFpsIo(const std::string& args, const std::string& env, const std::string& input,
                       const std::string& stdoutPath) {
    TempDir scratch;
    const auto out = scratch.path / "stdout", err = scratch.path / "stderr";
    const std::string to = stdoutPath.empty() ? out.string() : stdoutPath;
    const std::string cmd = (input.empty() ? "" : input + " | ") + env + " '" + FPS_BINARY + "' " + args + " >'" + to +
                            "' 2>'" + err.string() + "'" + (input.empty() ? " </dev/null" : "");
    const int status = std::system(cmd.c_str());
    FpsRun r;
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (stdoutPath.empty()) r.out = ReadFile(out);
    r.err = ReadFile(err);
    return r;
}

}  // namespace apptest
