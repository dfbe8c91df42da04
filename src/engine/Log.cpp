#include "engine/Log.h"

#include "engine/World.h"

namespace engine {

void Log::Append(LogLevel level, std::string text) {
    lines_.push_back({level, std::move(text)});
    if (sink_) sink_(lines_.back());
}

bool Log::Contains(const std::string& fragment) const {
    for (auto& l : lines_)
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

int Log::Count(LogLevel level) const {
    int n = 0;
    for (auto& l : lines_) n += l.level == level;
    return n;
}

void Debug::Log(const std::string& text) { World::current().log().Append(LogLevel::Info, text); }
void Debug::LogWarning(const std::string& text) { World::current().log().Append(LogLevel::Warning, text); }
void Debug::LogError(const std::string& text) { World::current().log().Append(LogLevel::Error, text); }

}  // namespace engine
