// A writer killed at any moment loses nothing it committed: a child process
// writes counters and strings as fast as it can and reports every committed
// write over a pipe; the parent kills it at moments drawn from a fixed seed
// and then checks the record.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

#include "engine/Random.h"
#include "native/RecordFile.h"
#include "native/RecordTestSupport.h"

namespace {

namespace fs = std::filesystem;
using recordtest::TempDir;

constexpr int kCounters = 6;
constexpr int kStrings = 3;
constexpr int kKeys = kCounters + kStrings;
constexpr int kKills = 40;

struct Report {
    int32_t key;
    int32_t seq;
};

std::string keyName(int k) {
    std::string name = k < kCounters ? "Counter" : "Text";
    name += std::to_string(k);
    return name;
}

uint32_t checksum(std::string_view s) {
    uint32_t h = 2166136261u;  // FNV-1a
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}

// The string written as the seq-th value of key k: its number, a body whose
// length changes with every write (now and then past one database page), and
// a checksum of both, so a torn or mixed-up value shows.
std::string stringValue(int k, int seq) {
    std::string body = "k";
    body += std::to_string(k);
    body += '#';
    body += std::to_string(seq);
    body += '#';
    const size_t len = size_t(seq) * 7919u % (seq % 5 == 0 ? 9000u : 600u);
    for (size_t i = 0; i < len; ++i) body += char('a' + (seq + i) % 26);
    char sum[16];
    std::snprintf(sum, sizeof sum, "#%08x", checksum(body));
    return body + sum;
}

// The seq of a stored string, or -1 when it is not one stringValue made.
int parseString(int k, const std::string& s) {
    if (s.size() < 9) return -1;
    std::string body = s.substr(0, s.size() - 9);
    char sum[16];
    std::snprintf(sum, sizeof sum, "#%08x", checksum(body));
    if (s.compare(s.size() - 9, 9, sum) != 0) return -1;
    int key = -1, seq = -1;
    if (std::sscanf(body.c_str(), "k%d#%d#", &key, &seq) != 2 || key != k) return -1;
    return stringValue(k, seq) == s ? seq : -1;
}

int storedSeq(const engine::PrefsStore& s, int k) {
    if (!s.HasKey(keyName(k))) return 0;
    return k < kCounters ? s.GetInt(keyName(k), -1) : parseString(k, s.GetString(keyName(k)));
}

[[noreturn]] void runWriter(const fs::path& dir, int out, uint64_t seed) {
    auto store = native::OpenRecordStore(dir, [](const std::string& m) { std::fprintf(stderr, "child: %s\n", m.c_str()); });
    if (store->inMemoryOnly()) _exit(3);
    int seq[kKeys];
    for (int k = 0; k < kKeys; ++k) seq[k] = storedSeq(*store, k);
    engine::RandomGenerator pick(seed);
    for (int n = 0; n < 1000000; ++n) {
        const int k = pick.Range(0, kKeys);
        const int next = seq[k] + 1;
        if (k < kCounters) store->SetInt(keyName(k), next);
        else store->SetString(keyName(k), stringValue(k, next));
        if (store->unsavedChanges() != 0) _exit(4);  // a write that did not commit
        seq[k] = next;
        Report r{k, next};
        if (::write(out, &r, sizeof r) != sizeof r) _exit(5);
    }
    _exit(0);
}

TEST(CrashSafety, AKilledWriterLeavesEveryReportedWriteAndAtMostOneMore) {
    TempDir dir;
    engine::RandomGenerator moments(20240611);
    int last[kKeys] = {};  // the last value known to be committed, per key
    long reports = 0, aheadOfReports = 0;
    const auto started = std::chrono::steady_clock::now();

    for (int round = 0; round < kKills; ++round) {
        SCOPED_TRACE(::testing::Message() << "round " << round);
        int pipeFd[2];
        ASSERT_EQ(::pipe(pipeFd), 0);
        std::fflush(nullptr);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFd[0]);
            runWriter(dir.path(), pipeFd[1], 1000 + uint64_t(round));
        }
        ::close(pipeFd[1]);

        // Let it run for a drawn number of committed writes, then a drawn
        // little while longer, so the kill lands anywhere in a write: inside
        // a transaction, during a WAL checkpoint, or while it opens the file.
        // The while is wall-clock time on purpose: a moment counted in the
        // writer's own steps could only fall between steps it reports, and
        // the faults worth finding sit inside SQLite's own steps, which only
        // a real-time kill reaches. So the exact kill points differ from run
        // to run (the seed fixes how many writes and how long); every run
        // checks the same rule, and a failure names its round.
        const int wait = moments.Range(0, 300);
        const int spin = moments.Range(0, 400);
        auto apply = [&](const Report& r) {
            ASSERT_TRUE(r.key >= 0 && r.key < kKeys);
            ASSERT_EQ(r.seq, last[r.key] + 1) << keyName(r.key);
            last[r.key] = r.seq;
            ++reports;
        };
        Report r;
        for (int i = 0; i < wait && ::read(pipeFd[0], &r, sizeof r) == sizeof r; ++i) apply(r);
        const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(spin);
        while (std::chrono::steady_clock::now() < until) {
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer stopped by itself with code " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
        while (::read(pipeFd[0], &r, sizeof r) == sizeof r) apply(r);
        ::close(pipeFd[0]);
        if (HasFatalFailure()) return;

        // The record opens as it is, with nothing moved aside, and each key
        // holds its last reported value, or the one in flight at the kill.
        std::vector<std::string> messages;
        auto store = native::OpenRecordStore(dir.path(), [&](const std::string& m) { messages.push_back(m); });
        ASSERT_TRUE(messages.empty()) << messages.front();
        ASSERT_FALSE(store->inMemoryOnly());
        int ahead = 0;
        for (int k = 0; k < kKeys; ++k) {
            const int seq = storedSeq(*store, k);
            ASSERT_GE(seq, 0) << keyName(k) << " holds a damaged string";
            ASSERT_TRUE(seq == last[k] || seq == last[k] + 1)
                << keyName(k) << " holds " << seq << ", last reported " << last[k];
            if (seq != last[k]) ++ahead;
            last[k] = seq;
        }
        ASSERT_LE(ahead, 1) << "only one write can be in flight";
        aheadOfReports += ahead;
        for (auto& e : fs::directory_iterator(dir.path()))
            ASSERT_EQ(e.path().filename().string().find(".bad-"), std::string::npos) << e.path();
    }

    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("[crash] %d kills, %ld reported writes, %ld committed but unreported, %.2f s\n", kKills, reports,
                aheadOfReports, seconds);
    RecordProperty("kills", kKills);
    RecordProperty("reported_writes", std::to_string(reports));
    EXPECT_GT(reports, kKills);  // the writer got real work done between kills
}

}  // namespace
