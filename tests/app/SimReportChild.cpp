/*
 * Lets a program linked with this code stand in for `fps sim`: while a static is being
 * initialised, a process started with the switch variable set and `sim` as its first argument
 * turns into a scripted child and exits before main. The child reads its flags from the command
 * line and its misbehaviour from environment variables, then prints one JSON line computed from
 * seed and level. Without the switch or `sim`, start-up carries on as usual.
 */
#include "SimReportChild.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// Plain C and POSIX only: this runs before main, beside other files' statics
// that may not be made yet.
std::vector<std::string> SimReportChildArgs() {
    std::vector<std::string> args;
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    // main's argv is out of reach this early; the kernel's copy ends each argument with a NUL, so
    // empty arguments survive too.
    std::string arg;
    while (std::getline(in, arg, '\0')) args.push_back(arg);
    return args;
}

std::string SimReportChildArg(const std::vector<std::string>& args, const char* name) {
    // Written as i + 1 < size so that an empty list cannot wrap around and a flag in last place
    // has no value to read.
    for (size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == name) return args[i + 1];
    return "";
}

long SimReportChildEnvNumber(const char* name, long missing) {
    const char* v = std::getenv(name);
    return v && *v ? std::atol(v) : missing;
}

// Writes straight to the descriptor because _exit flushes no stream buffers; the loop carries on
// after a partial write.
void SimReportChildSay(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0) return;
        done += size_t(n);
    }
}

size_t SimReportChildEntries(const std::string& dir) {
    size_t n = 0;
    if (DIR* d = ::opendir(dir.c_str())) {
        while (dirent* e = ::readdir(d))
            if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) ++n;
        ::closedir(d);
    }
    return n;
}

[[noreturn]] void SimReportChildRun(const std::vector<std::string>& args) {
    const long seed = std::atol(SimReportChildArg(args, "--seed").c_str());
    const long level = std::atol(SimReportChildArg(args, "--level").c_str());
    const std::string dataDir = SimReportChildArg(args, "--data-dir");
    const std::string name = std::to_string(level) + "-" + std::to_string(seed);
    // Copied before the steps that may kill or fail the child, so the record it was given is kept
    // in those runs too.
    if (const char* keep = std::getenv("FPS_REPORT_FAKE_KEEP")) {
        std::ifstream from(dataDir + "/record.db", std::ios::binary);
        std::ofstream to(std::string(keep) + "/" + name + ".db", std::ios::binary);
        to << from.rdbuf();
    }
    if (const char* meet = std::getenv("FPS_REPORT_FAKE_MEET")) {
        std::ofstream(std::string(meet) + "/" + name).put('x');
        const size_t want = size_t(SimReportChildEnvNumber("FPS_REPORT_FAKE_MEET_COUNT", 1));
        int waited = 0;
        // Up to 3000 polls of 10 ms, about 30 s. Children count by file name, so two with the same
        // level and seed count once.
        for (; SimReportChildEntries(meet) < want && waited < 3000; ++waited) ::usleep(10'000);
        if (waited == 3000) {
            SimReportChildSay(2, "fps sim: nobody else came\n");
            ::_exit(3);
        }
    }
    // Lower seeds sleep longer: with 4, seed 1 waits 60 ms and seed 3 waits 20 ms, so later seeds
    // can finish first.
    if (long k = SimReportChildEnvNumber("FPS_REPORT_FAKE_SLOW", 0); k > seed) ::usleep(useconds_t((k - seed) * 20'000));
    if (long ms = SimReportChildEnvNumber("FPS_REPORT_FAKE_SLEEP_MS", 0); ms > 0) ::usleep(useconds_t(ms * 1000));
    if (SimReportChildEnvNumber("FPS_REPORT_FAKE_KILL", -1) == seed) ::raise(SIGKILL);
    if (SimReportChildEnvNumber("FPS_REPORT_FAKE_FAIL", -1) == seed) {
        SimReportChildSay(2, "fps sim: a first line\nfps sim: broken on purpose\n");
        ::_exit(1);
    }
    if (SimReportChildEnvNumber("FPS_REPORT_FAKE_GARBAGE", -1) == seed) {
        SimReportChildSay(1, "scene MapTwo\n");
        ::_exit(0);
    }
    // Seed 5 at level 2 gives won, 52 game seconds, 5 kills, 2 deaths and 1000 coins after.
    std::string j = "{\"mode\":\"" + SimReportChildArg(args, "--mode") + "\",\"level\":" + std::to_string(level) +
                    ",\"outcome\":\"" + (seed % 2 ? "won" : "lost") +
                    "\",\"gameSeconds\":" + std::to_string(10 * seed + level) + ",\"kills\":" + std::to_string(seed);
    if (!std::getenv("FPS_REPORT_FAKE_NO_DEATHS")) j += ",\"deaths\":" + std::to_string(seed % 3);
    j += ",\"coinsBefore\":500,\"coinsAfter\":" + std::to_string(500 + 100 * seed) + ",\"seed\":" + std::to_string(seed) +
         "}\n";
    SimReportChildSay(2, "fps sim: progress line\n");
    SimReportChildSay(1, j);
    ::_exit(0);
}

bool SimReportChildMaybeRun() {
    if (!std::getenv(simreporttest::kFakeEnv)) return false;
    const auto args = SimReportChildArgs();
    if (args.size() < 2 || args[1] != "sim") return false;
    SimReportChildRun(args);
}

[[maybe_unused]] const bool kSimReportChildRan = SimReportChildMaybeRun();

}  // namespace
