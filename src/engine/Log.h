#pragma once
// The diagnostic log: plain lines that tests read and the app prints with --verbose.
#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    void Append(LogLevel level, std::string text);
    const std::vector<LogLine>& lines() const { return lines_; }
    bool Contains(const std::string& fragment) const;
    int Count(LogLevel level) const;
    void Clear() { lines_.clear(); }
    // Called with every new line, e.g. to echo it to standard error.
    void SetSink(std::function<void(const LogLine&)> sink) { sink_ = std::move(sink); }

private:
    std::vector<LogLine> lines_;
    std::function<void(const LogLine&)> sink_;
};

// The game's logging calls, writing to the current world's log.
struct Debug {
    static void Log(const std::string& text);
    static void LogWarning(const std::string& text);
    static void LogError(const std::string& text);
};

}  // namespace engine
