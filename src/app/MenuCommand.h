#pragma once
// fps menu: builds the menu scene on the saved record, presses buttons by path
// and prints what the menu shows then.
#include <cstdint>
#include <optional>
#include <string_view>

#include "app/Cli.h"

namespace fps::app {

CommandSetup MenuCommand();

// A whole decimal number from `min` to `max`: digits only (no sign, spaces,
// hex or exponent); nothing otherwise. The command line's numbers go through it.
std::optional<int64_t> ParseMenuNumber(std::string_view text, int64_t min, int64_t max);

}  // namespace fps::app
