#include "app/Numbers.h"

#include <charconv>

namespace fps::app {

namespace {

// A quote of the text for messages: never more than a short excerpt of it.
std::string quoted(std::string_view text) {
    constexpr size_t kShown = 40;
    std::string out = "\"";
    for (size_t i = 0; i < text.size() && i < kShown; ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        out += c < 0x20 || c >= 0x7f || c == '"' ? '?' : char(c);
    }
    out += "\"";
    if (text.size() > kShown) out += " (cut, " + std::to_string(text.size()) + " bytes)";
    return out;
}

bool digitsOnly(std::string_view text, bool allowMinus) {
    size_t i = allowMinus && !text.empty() && text[0] == '-' ? 1 : 0;
    if (i == text.size()) return false;
    for (; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}

template <typename T>
bool readAny(std::string_view text, T min, T max, T& out, std::string& error) {
    // Every digit is taken, so a minus where none can fit reads as out of
    // range, not as a malformed number.
    if (!digitsOnly(text, true)) {
        error = quoted(text) + " is not a whole number";
        return false;
    }
    const auto range = [&] {
        return quoted(text) + " is out of range (" + std::to_string(min) + " to " + std::to_string(max) + ")";
    };
    T value{};
    if (text[0] == '-' && min >= T(0)) {
        // An unsigned reader: "-0" is zero, anything else is below range.
        if (text.find_first_not_of('0', 1) != std::string_view::npos || min > T(0)) {
            error = range();
            return false;
        }
        out = 0;
        return true;
    }
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
    if (ec == std::errc::result_out_of_range || (ec == std::errc() && (value < min || value > max))) {
        error = range();
        return false;
    }
    if (ec != std::errc() || end != text.data() + text.size()) {
        error = quoted(text) + " is not a whole number";
        return false;
    }
    out = value;
    return true;
}

}  // namespace

bool ReadNumber(std::string_view text, int64_t min, int64_t max, int64_t& out, std::string& error) {
    return readAny(text, min, max, out, error);
}

bool ReadNumber(std::string_view text, uint64_t min, uint64_t max, uint64_t& out, std::string& error) {
    return readAny(text, min, max, out, error);
}

bool ReadNumber(std::string_view text, int min, int max, int& out, std::string& error) {
    return readAny(text, min, max, out, error);
}

}  // namespace fps::app
