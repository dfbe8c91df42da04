#pragma once
// The diagnostic log: plain lines that tests read and the app prints with --verbose.
// It keeps the most recent lines (a whole session would grow without end) and a
// running count per level, so a report's error count covers the whole run.
#include <array>
#include <cstddef>
#include <functional>
#include <string>

#include "engine/History.h"

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static constexpr std::size_t kKeptLines = 4096;

    void Append(LogLevel level, std::string text);
    // The most recent lines, oldest first.
    const History<LogLine>& lines() const { return lines_; }
    bool Contains(const std::string& fragment) const;
    // Lines of this level since the start (or the last Clear), kept or not.
    int Count(LogLevel level) const { return counts_[size_t(level)]; }
    void Clear() {
        lines_.clear();
        counts_ = {};
    }
    // Called with every new line, e.g. to echo it to standard error.
    void SetSink(std::function<void(const LogLine&)> sink) { sink_ = std::move(sink); }

private:
    History<LogLine> lines_{kKeptLines};
    std::array<int, 3> counts_{};
    std::function<void(const LogLine&)> sink_;
};

// The game's logging calls, writing to the current world's log.
struct Debug {
    static void Log(const std::string& text);
    static void LogWarning(const std::string& text);
    static void LogError(const std::string& text);
};

}  // namespace engine
