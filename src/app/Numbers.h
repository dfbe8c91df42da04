#pragma once
// The one reader of numbers given on a command line (and of whole numbers in
// imported files): plain decimal digits with an optional leading minus, whole,
// and inside the range the caller names. Nothing else is a number: no sign
// "+", no spaces, no octal or hex prefix, no exponent, no empty text.
#include <cstdint>
#include <string>
#include <string_view>

namespace fps::app {

// On success sets `out` and returns true. Otherwise leaves `out` alone and
// says in `error` what is wrong: "is not a whole number" or "is out of range
// (MIN to MAX)", with the text quoted (cut short when long).
bool ReadNumber(std::string_view text, int64_t min, int64_t max, int64_t& out, std::string& error);
bool ReadNumber(std::string_view text, uint64_t min, uint64_t max, uint64_t& out, std::string& error);
// The same for an int option.
bool ReadNumber(std::string_view text, int min, int max, int& out, std::string& error);

}  // namespace fps::app
