#pragma once
// The levels a tuning report covers, as `--levels A-B` gives them.
#include <string>
#include <string_view>

namespace fps::app {

struct LevelRange {
    int first = 1;
    int last = 1;
};

// "A-B" (A up to B, both included) or a single "A", each a level number from
// 1 to `maxLevel` read by the command line's number reader. On a refusal
// leaves `out` alone and says why in `error`.
bool ParseLevelRange(std::string_view text, int maxLevel, LevelRange& out, std::string& error);

}  // namespace fps::app
