#include "app/LevelRange.h"

#include "app/Numbers.h"

namespace fps::app {

bool ParseLevelRange(std::string_view text, int maxLevel, LevelRange& out, std::string& error) {
    // The dash is looked for after the first character, so that "-3" is read
    // as a number (and refused as below range) rather than as a missing start.
    const size_t dash = text.size() > 1 ? text.find('-', 1) : std::string_view::npos;
    const std::string_view a = text.substr(0, dash);
    const std::string_view b = dash == std::string_view::npos ? a : text.substr(dash + 1);
    int first = 0, last = 0;
    if (!ReadNumber(a, 1, maxLevel, first, error) || !ReadNumber(b, 1, maxLevel, last, error)) {
        error = "the range of levels: " + error + " (give A-B, levels from 1 to " + std::to_string(maxLevel) + ")";
        return false;
    }
    if (first > last) {
        error = "the range of levels runs backwards: " + std::to_string(first) + " comes after " + std::to_string(last);
        return false;
    }
    out = LevelRange{first, last};
    return true;
}

}  // namespace fps::app
