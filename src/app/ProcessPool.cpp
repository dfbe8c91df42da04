#include "app/ProcessPool.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>
#include <utility>

namespace fps::app {

namespace {

struct PoolChild {
    size_t index = 0;
    pid_t pid = -1;
    int outFd = -1;
    int errFd = -1;
    bool reaped = false;
    ChildResult result;
};

void PoolClose(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

// The parent side of one child, or the reason it could not start. posix_spawn
// rather than fork: it does not copy the parent's page tables for every run,
// and tells an exec that failed as an error of its own.
bool PoolSpawn(const std::vector<std::string>& args, const sigset_t& childMask, char* const* envp, PoolChild& c,
               std::string& error) {
    if (args.empty()) {
        error = "no program to run";
        return false;
    }
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int out[2] = {-1, -1}, err[2] = {-1, -1};
    if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) {
        error = std::string("cannot make its pipes: ") + std::strerror(errno);
        for (int fd : {out[0], out[1], err[0], err[1]})
            if (fd >= 0) ::close(fd);
        return false;
    }
    // With a standard stream closed in the parent a pipe could land on 0 to 2,
    // where the child's own streams are placed.
    for (int* fd : {&out[0], &out[1], &err[0], &err[1]})
        if (*fd <= 2) {
            const int moved = ::fcntl(*fd, F_DUPFD_CLOEXEC, 3);
            if (moved >= 0) {
                ::close(*fd);
                *fd = moved;
            }
        }
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attr;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawnattr_init(&attr);
    // dup2 clears close-on-exec on the copies; the pipes' own ends close at exec.
    ::posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    ::posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    ::posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    // The child gets the signal mask the parent had before the pool blocked
    // its signals, and default handling of them.
    sigset_t defaults;
    sigemptyset(&defaults);
    for (int s : {SIGCHLD, SIGINT, SIGTERM, SIGHUP}) sigaddset(&defaults, s);
    ::posix_spawnattr_setsigmask(&attr, &childMask);
    ::posix_spawnattr_setsigdefault(&attr, &defaults);
    ::posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = -1;
    const int rc = ::posix_spawn(&pid, argv[0], &actions, &attr, argv.data(), envp);
    ::posix_spawn_file_actions_destroy(&actions);
    ::posix_spawnattr_destroy(&attr);
    ::close(out[1]);
    ::close(err[1]);
    if (rc != 0) {
        ::close(out[0]);
        ::close(err[0]);
        error = "cannot run " + args[0] + ": " + std::strerror(rc);
        return false;
    }
    c.pid = pid;
    c.outFd = out[0];
    c.errFd = err[0];
    c.result.started = true;
    return true;
}

// Reads what is there; closes the stream at its end.
void PoolDrain(int& fd, std::string& into, size_t limit, bool keepEnd, bool* cut) {
    char buf[65536];
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) return;
    if (n <= 0) {
        PoolClose(fd);
        return;
    }
    into.append(buf, size_t(n));
    if (into.size() <= limit) return;
    if (keepEnd) {
        into.erase(0, into.size() - limit);
    } else {
        into.resize(limit);
        if (cut) *cut = true;
    }
}

// The parent's environment with `extra` on top, made once for every child.
std::vector<std::string> PoolEnvironment(const std::vector<std::string>& extra) {
    std::vector<std::string> env;
    auto nameOf = [](std::string_view entry) { return entry.substr(0, entry.find('=')); };
    for (char** e = environ; e && *e; ++e) {
        const std::string_view entry(*e);
        bool replaced = false;
        for (const std::string& x : extra) replaced = replaced || nameOf(x) == nameOf(entry);
        if (!replaced) env.emplace_back(entry);
    }
    env.insert(env.end(), extra.begin(), extra.end());
    return env;
}

}  // namespace

PoolOutcome RunPool(size_t count, const PoolLimits& limits, const ChildStart& start, const ChildDone& done) {
    PoolOutcome outcome;
    const size_t jobs = size_t(limits.jobs < 1 ? 1 : limits.jobs);

    // Child exits and the signals that end a run arrive as readable data, so
    // one poll waits for everything and no handler runs behind the loop's back.
    sigset_t watched, before;
    sigemptyset(&watched);
    for (int s : {SIGCHLD, SIGINT, SIGTERM, SIGHUP}) sigaddset(&watched, s);
    ::pthread_sigmask(SIG_BLOCK, &watched, &before);
    // An ignored SIGCHLD would have the kernel reap the children before we can.
    struct sigaction dfl {}, oldChld {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    ::sigaction(SIGCHLD, &dfl, &oldChld);
    int sfd = ::signalfd(-1, &watched, SFD_CLOEXEC | SFD_NONBLOCK);

    const std::vector<std::string> envText = PoolEnvironment(limits.environment);
    std::vector<char*> envp;
    for (const std::string& e : envText) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);

    std::vector<PoolChild> running;
    size_t next = 0;
    bool stopping = false;
    auto stopAll = [&](int sig) {
        if (stopping) return;
        stopping = true;
        outcome.interrupted = true;
        outcome.signal = sig;
        for (PoolChild& c : running)
            if (!c.reaped) ::kill(c.pid, SIGTERM);  // not reaped yet, so the pid is still ours
    };

    for (;;) {
        while (!stopping && running.size() < jobs && next < count) {
            const size_t index = next++;
            std::string error;
            PoolChild c;
            c.index = index;
            auto args = start(index, error);
            if (!args || !PoolSpawn(*args, before, envp.data(), c, error)) {
                ChildResult r;
                r.startError = error;
                done(index, std::move(r));
                continue;
            }
            running.push_back(std::move(c));
        }
        if (running.empty()) break;

        std::vector<pollfd> fds;
        std::vector<std::pair<size_t, bool>> owners;  // per polled stream: child, whether it is stdout
        if (sfd >= 0) fds.push_back({sfd, POLLIN, 0});
        for (size_t i = 0; i < running.size(); ++i)
            for (bool isOut : {true, false})
                if (int fd = isOut ? running[i].outFd : running[i].errFd; fd >= 0) {
                    fds.push_back({fd, POLLIN, 0});
                    owners.emplace_back(i, isOut);
                }
        // Without a signal descriptor (it could not be made) exits are found by looking.
        const int timeout = sfd >= 0 ? -1 : 20;
        if (::poll(fds.data(), fds.size(), timeout) < 0) {
            for (pollfd& p : fds) p.revents = 0;  // interrupted: look again
        }
        const size_t firstStream = sfd >= 0 ? 1 : 0;
        if (sfd >= 0 && fds[0].revents) {
            signalfd_siginfo info;
            while (::read(sfd, &info, sizeof info) == ssize_t(sizeof info))
                if (info.ssi_signo != SIGCHLD) stopAll(int(info.ssi_signo));
        }
        for (size_t k = 0; k < owners.size(); ++k) {
            if (!fds[firstStream + k].revents) continue;
            auto [i, isOut] = owners[k];
            PoolChild& c = running[i];
            if (isOut) PoolDrain(c.outFd, c.result.out, limits.maxOut, false, &c.result.outCut);
            else PoolDrain(c.errFd, c.result.err, limits.maxErr, true, nullptr);
        }
        for (PoolChild& c : running) {
            if (!c.reaped) {
                int status = 0;
                if (::waitpid(c.pid, &status, WNOHANG) == c.pid) {
                    c.reaped = true;
                    if (WIFEXITED(status)) c.result.exitCode = WEXITSTATUS(status);
                    if (WIFSIGNALED(status)) c.result.signal = WTERMSIG(status);
                }
            }
        }
        for (size_t i = 0; i < running.size();) {
            PoolChild& c = running[i];
            if (c.reaped && c.outFd < 0 && c.errFd < 0) {
                const size_t index = c.index;
                ChildResult r = std::move(c.result);
                running.erase(running.begin() + long(i));
                done(index, std::move(r));
            } else {
                ++i;
            }
        }
    }

    if (sfd >= 0) ::close(sfd);
    ::sigaction(SIGCHLD, &oldChld, nullptr);
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
    return outcome;
}

}  // namespace fps::app
