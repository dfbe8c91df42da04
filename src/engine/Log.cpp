/*
 * Stores log lines with their counts and sends Debug's calls to whichever world is current at the
 * time.
 */
#include "engine/Log.h"

#include "engine/World.h"

namespace engine {

void Log::Append(LogLevel level, std::string text) {
    ++counts_[size_t(level)];
    // The slot may still hold an overwritten line, so both fields must be set before the sink sees
    // it.
    LogLine& line = lines_.Next();
    line.level = level;
    line.text = std::move(text);
    if (sink_) sink_(line);
}

bool Log::Contains(const std::string& fragment) const {
    for (auto& l : lines_)
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}


void Debug::Log(const std::string& text) { World::current().log().Append(LogLevel::Info, text); }
void Debug::LogWarning(const std::string& text) { World::current().log().Append(LogLevel::Warning, text); }
void Debug::LogError(const std::string& text) { World::current().log().Append(LogLevel::Error, text); }

}  // namespace engine
