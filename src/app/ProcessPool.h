#pragma once
// Runs many short child processes, a few at a time, and hands back what each
// printed. Each child is a program run directly (no shell: its arguments are
// passed as they are), with standard input from /dev/null and its standard
// output and error read whole by the parent. The game runs single-threaded,
// so processes, not threads, are how a report uses the cores.
#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace fps::app {

struct ChildResult {
    bool started = false;
    std::string startError;  // why it was not started, when it was not
    int exitCode = -1;       // when it exited
    int signal = 0;          // when a signal ended it
    std::string out;         // standard output, whole up to the limit
    std::string err;         // the end of standard error, up to its limit
    bool outCut = false;     // standard output went past its limit and was cut
};

struct PoolLimits {
    int jobs = 1;                     // children at once, 1 or more
    size_t maxOut = size_t(1) << 20;  // a mission report is kilobytes: more is a fault of the child
    size_t maxErr = 4096;             // the end of standard error is where a reason is
    // "NAME=value" entries every child gets on top of the parent's environment
    // (one of the same name replaces the parent's).
    std::vector<std::string> environment;
};

struct PoolOutcome {
    bool interrupted = false;  // SIGINT, SIGTERM or SIGHUP reached the parent
    int signal = 0;            // which one
};

// Asked for child `index`'s arguments just before it starts (argv[0] is the
// program's path, run as it is); nothing, with `error` set, skips the child,
// which is then done with that reason.
using ChildStart = std::function<std::optional<std::vector<std::string>>(size_t index, std::string& error)>;
// Told once per child, in the order children end.
using ChildDone = std::function<void(size_t index, ChildResult result)>;

// Starts children 0 to count-1 in order, at most limits.jobs at once, and
// returns once all have ended. A signal that would end the parent stops the
// starts, ends the running children with SIGTERM and waits for them; the
// caller cleans up and may then end itself with that signal.
PoolOutcome RunPool(size_t count, const PoolLimits& limits, const ChildStart& start, const ChildDone& done);

}  // namespace fps::app
