#include "app/SaveCommand.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iostream>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <vector>

#include "app/Files.h"
#include "app/Record.h"
#include "native/RecordFile.h"
#include "native/ServiceStateFile.h"

namespace fps::app {

namespace fs = std::filesystem;
using engine::PrefEntries;
using engine::PrefKind;
using engine::PrefValue;
using json = nlohmann::json;

namespace {

// ---- text helpers

std::string hexByte(unsigned char c) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "\\x%02x", c);
    return buf;
}

// Length of the valid UTF-8 sequence starting at s[i], or 0.
size_t utf8Length(std::string_view s, size_t i) {
    auto at = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    auto cont = [&](size_t k, unsigned lo = 0x80, unsigned hi = 0xBF) { return k < s.size() && at(k) >= lo && at(k) <= hi; };
    const unsigned c = at(i);
    if (c < 0x80) return 1;
    if (c >= 0xC2 && c <= 0xDF) return cont(i + 1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        unsigned lo = c == 0xE0 ? 0xA0 : 0x80, hi = c == 0xED ? 0x9F : 0xBF;  // no overlongs, no surrogates
        return cont(i + 1, lo, hi) && cont(i + 2) ? 3 : 0;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        unsigned lo = c == 0xF0 ? 0x90 : 0x80, hi = c == 0xF4 ? 0x8F : 0xBF;  // nothing above U+10FFFF
        return cont(i + 1, lo, hi) && cont(i + 2) && cont(i + 3) ? 4 : 0;
    }
    return 0;
}

bool validUtf8(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        size_t n = utf8Length(s, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

// Valid UTF-8 with each broken byte turned into U+FFFD.
std::string lossyUtf8(std::string_view s) {
    std::string out;
    for (size_t i = 0; i < s.size();) {
        size_t n = utf8Length(s, i);
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            ++i;
        } else {
            out.append(s.substr(i, n));
            i += n;
        }
    }
    return out;
}

constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string base64Encode(std::string_view in) {
    std::string out;
    out.reserve((in.size() + 2) / 3 * 4);
    for (size_t i = 0; i < in.size(); i += 3) {
        uint32_t n = uint32_t(static_cast<unsigned char>(in[i])) << 16;
        if (i + 1 < in.size()) n |= uint32_t(static_cast<unsigned char>(in[i + 1])) << 8;
        if (i + 2 < in.size()) n |= uint32_t(static_cast<unsigned char>(in[i + 2]));
        out += kBase64[(n >> 18) & 63];
        out += kBase64[(n >> 12) & 63];
        out += i + 1 < in.size() ? kBase64[(n >> 6) & 63] : '=';
        out += i + 2 < in.size() ? kBase64[n & 63] : '=';
    }
    return out;
}

// Strict: standard alphabet, padded, nothing else.
bool base64Decode(std::string_view in, std::string& out) {
    out.clear();
    if (in.size() % 4 != 0) return false;
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    for (size_t i = 0; i < in.size(); i += 4) {
        const bool last = i + 4 == in.size();
        const int pad = last ? (in[i + 3] == '=') + (in[i + 2] == '=' && in[i + 3] == '=') : 0;
        uint32_t n = 0;
        for (int k = 0; k < 4; ++k) {
            int v = k >= 4 - pad ? 0 : value(in[i + k]);
            if (v < 0) return false;
            n = n << 6 | uint32_t(v);
        }
        out += char(n >> 16);
        if (pad < 2) out += char(n >> 8 & 0xFF);
        if (pad < 1) out += char(n & 0xFF);
        // Padding bits must be zero, so each text decodes from one spelling only.
        if ((pad == 1 && (n & 0xFF)) || (pad == 2 && (n & 0xFFFF))) return false;
    }
    return true;
}

// A string as a JSON literal; only ever called with valid UTF-8.
std::string jsonString(const std::string& s) { return json(s).dump(-1, ' ', false); }

// What a message quotes of the file: a refused 200 MB text must not become a
// 200 MB message. Longer texts are cut (on a character boundary) and their
// size said.
constexpr size_t kQuoted = 60;

std::string cutText(std::string_view s) {
    if (s.size() <= kQuoted) return lossyUtf8(s);
    size_t end = kQuoted;
    while (end > 0 && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) --end;
    return lossyUtf8(s.substr(0, end)) + "\u2026";
}

std::string sizeNote(std::string_view s) {
    return s.size() <= kQuoted ? "" : " (" + std::to_string(s.size()) + " bytes)";
}

// A key, field or kind of the file as a JSON literal, cut when long.
std::string quote(std::string_view s) { return jsonString(cutText(s)) + sizeNote(s); }

uint32_t floatBits(float f) {
    uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

std::string floatText(float f) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);  // shortest text that reads back to f
    (void)ec;
    return std::string(buf, end);
}

// A float as a JSON value: a number when finite, else a text that keeps its bits.
std::string floatJson(float f) {
    // JSON readers take "-0" for the integer 0 and lose the sign.
    if (std::isfinite(f)) return f == 0 && std::signbit(f) ? "-0.0" : floatText(f);
    if (std::isinf(f)) return f > 0 ? "\"inf\"" : "\"-inf\"";
    uint32_t bits = floatBits(f);
    if (bits == 0x7fc00000u) return "\"nan\"";
    char buf[32];
    std::snprintf(buf, sizeof buf, "\"nan:0x%08x\"", bits);
    return buf;
}

// ---- reading JSON with the float texts kept
//
// nlohmann's own parser turns every number into a double, and going from a
// double to a float rounds twice. This builder keeps each non-integer number
// as its text (held as a binary value, which JSON text can never produce) so
// the float is read from the text itself. It also refuses duplicate keys,
// which the plain parser would silently collapse.
class Builder {
public:
    json root;
    std::string error;

    bool null() { return put(json(nullptr)); }
    bool boolean(bool v) { return put(json(v)); }
    bool number_integer(json::number_integer_t v) { return put(json(v)); }
    bool number_unsigned(json::number_unsigned_t v) { return put(json(v)); }
    bool number_float(json::number_float_t, const json::string_t& text) {
        return put(json::binary(std::vector<std::uint8_t>(text.begin(), text.end())));
    }
    bool string(json::string_t& v) { return put(json(std::move(v))); }
    bool binary(json::binary_t& v) { return put(json::binary(std::move(v))); }
    bool start_object(std::size_t) { return open(json::object()); }
    bool end_object() { return close(); }
    bool start_array(std::size_t) { return open(json::array()); }
    bool end_array() { return close(); }
    bool key(json::string_t& k) {
        if (stack_.back()->contains(k)) {
            error = "the key " + quote(k) + " appears twice in one object";
            return false;
        }
        key_ = std::move(k);
        return true;
    }
    bool parse_error(std::size_t position, const std::string& lastToken, const json::exception& e) {
        // The parser's own text ends in the whole last token ("last read:
        // '…'"), which can be the rest of the file: it is replaced by an
        // excerpt of that token and the byte where reading stopped.
        std::string what = e.what();
        if (auto start = what.find("] "); start != std::string::npos) what = what.substr(start + 2);
        if (auto tail = what.find("; last read:"); tail != std::string::npos) what.resize(tail);
        if (what.size() > 300) what = cutText(what.substr(0, 300));
        error = "it is not valid JSON (" + what + ") at byte " + std::to_string(position);
        if (!lastToken.empty()) error += ", near " + quote(lastToken);
        return false;
    }

private:
    json* place(json v) {
        if (stack_.empty()) {
            root = std::move(v);
            return &root;
        }
        json& top = *stack_.back();
        if (top.is_array()) {
            top.push_back(std::move(v));
            return &top.back();
        }
        return &(top[key_] = std::move(v));
    }
    bool put(json v) {
        place(std::move(v));
        return true;
    }
    bool open(json v) {
        stack_.push_back(place(std::move(v)));
        return true;
    }
    bool close() {
        stack_.pop_back();
        return true;
    }

    std::vector<json*> stack_;
    std::string key_;
};

std::string rawText(const json& v) {
    const auto& b = v.get_binary();
    return std::string(b.begin(), b.end());
}

// What a value looks like, for messages: cut when long.
std::string shown(const json& v) {
    std::string text = v.is_binary() ? rawText(v) : v.dump(-1, ' ', false, json::error_handler_t::replace);
    return cutText(text) + sizeNote(text);
}

bool readFloat(const json& v, float& out, std::string& why) {
    if (v.is_number_integer()) {
        out = v.is_number_unsigned() ? float(v.get<uint64_t>()) : float(v.get<int64_t>());
        return true;
    }
    if (v.is_binary()) {
        std::string text = rawText(v);
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        if (ec == std::errc() && end == text.data() + text.size()) return true;
        why = "the value " + shown(v) + " does not fit a 32-bit float";
        return false;
    }
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        uint32_t bits = 0;
        if (s == "inf") bits = 0x7f800000u;
        else if (s == "-inf") bits = 0xff800000u;
        else if (s == "nan") bits = 0x7fc00000u;
        else if (s.size() == 14 && s.compare(0, 6, "nan:0x") == 0) {
            auto [end, ec] = std::from_chars(s.data() + 6, s.data() + s.size(), bits, 16);
            if (ec != std::errc() || end != s.data() + s.size() || (bits & 0x7f800000u) != 0x7f800000u ||
                (bits & 0x007fffffu) == 0)
                bits = 0;
        }
        if (bits != 0) {
            std::memcpy(&out, &bits, sizeof out);
            return true;
        }
    }
    why = "the value " + shown(v) + " is not a float (a number, or \"inf\", \"-inf\", \"nan\", \"nan:0x7fc00001\")";
    return false;
}

bool readEntry(const std::string& name, const json& e, std::string& key, PrefValue& out, std::string& why) {
    if (!e.is_object()) {
        why = "it is not an object";
        return false;
    }
    for (auto& [field, value] : e.items()) {
        (void)value;
        if (field != "kind" && field != "value" && field != "base64" && field != "key_base64") {
            why = "it has an unknown field " + quote(field);
            return false;
        }
    }
    key = name;
    if (auto k = e.find("key_base64"); k != e.end()) {
        if (!k->is_string() || !base64Decode(k->get_ref<const std::string&>(), key)) {
            why = "\"key_base64\" is not base64 text";
            return false;
        }
    }
    auto kind = e.find("kind");
    if (kind == e.end() || !kind->is_string()) {
        why = "it has no \"kind\" text";
        return false;
    }
    const std::string& k = kind->get_ref<const std::string&>();
    const bool hasValue = e.contains("value"), hasBase64 = e.contains("base64");
    if (hasValue == hasBase64) {
        why = "it needs exactly one of \"value\" and \"base64\"";
        return false;
    }
    if (k != "string" && hasBase64) {
        why = "\"base64\" is only for strings";
        return false;
    }
    if (k == "int") {
        const json& v = e["value"];
        // A whole number past 64 bits reaches us as a float's text: plain
        // digits still, so it is out of range, not a fraction.
        const std::string digits = v.is_binary() ? rawText(v) : std::string();
        const size_t first = !digits.empty() && digits[0] == '-' ? 1 : 0;
        if (digits.size() > first && digits.find_first_not_of("0123456789", first) == std::string::npos) {
            why = "the value " + shown(v) + " does not fit a 32-bit integer (out of range)";
            return false;
        }
        if (!v.is_number_integer()) {
            why = "the value " + shown(v) + " is not a whole number";
            return false;
        }
        const bool fits = v.is_number_unsigned()
                              ? v.get<uint64_t>() <= uint64_t(std::numeric_limits<int32_t>::max())
                              : v.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                                    v.get<int64_t>() <= std::numeric_limits<int32_t>::max();
        if (!fits) {
            why = "the value " + shown(v) + " does not fit a 32-bit integer";
            return false;
        }
        out = PrefValue::Int(int32_t(v.get<int64_t>()));
        return true;
    }
    if (k == "float") {
        float f = 0;
        if (!readFloat(e["value"], f, why)) return false;
        out = PrefValue::Float(f);
        return true;
    }
    if (k == "string") {
        const json& v = hasValue ? e["value"] : e["base64"];
        if (!v.is_string()) {
            why = std::string(hasValue ? "the value" : "\"base64\"") + " is not text";
            return false;
        }
        std::string s;
        if (hasBase64 && !base64Decode(v.get_ref<const std::string&>(), s)) {
            why = "\"base64\" is not base64 text";
            return false;
        }
        out = PrefValue::String(hasValue ? v.get<std::string>() : std::move(s));
        return true;
    }
    why = "the kind " + quote(k) + " is not one of \"int\", \"float\", \"string\"";
    return false;
}

// ---- readable lines

// Printable text stays, quotes and backslashes are escaped, control and
// broken bytes are written as escapes, so one entry is always one line.
std::string escaped(std::string_view s, size_t limit = std::string::npos) {
    std::string out;
    size_t i = 0;
    while (i < s.size() && out.size() < limit) {
        size_t n = utf8Length(s, i);
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (n == 1) {
            if (c == '"' || c == '\\') out += {'\\', char(c)};
            else if (c == '\n') out += "\\n";
            else if (c == '\t') out += "\\t";
            else if (c == '\r') out += "\\r";
            else if (c < 0x20 || c == 0x7f) out += hexByte(c);
            else out += char(c);
            i += 1;
        } else if (n == 0) {
            out += hexByte(c);
            i += 1;
        } else {
            out.append(s.substr(i, n));
            i += n;
        }
    }
    if (i < s.size()) out += "\u2026";
    return out;
}

}  // namespace

std::string RecordToJson(const PrefEntries& entries) {
    // Object keys: the key itself when it is valid UTF-8; otherwise a readable
    // form, made unique, with the exact bytes in "key_base64".
    std::map<std::string, std::pair<const std::string*, const PrefValue*>> byName;
    std::vector<const PrefEntries::value_type*> broken;
    for (auto& e : entries) {
        if (validUtf8(e.first)) byName.emplace(e.first, std::make_pair(&e.first, &e.second));
        else broken.push_back(&e);
    }
    for (auto* e : broken) {
        std::string base = lossyUtf8(e->first), name = base;
        for (int n = 2; byName.count(name); ++n) name = base + " #" + std::to_string(n);
        byName.emplace(name, std::make_pair(&e->first, &e->second));
    }

    std::string out = "{\n  \"entries\": {";
    bool first = true;
    for (auto& [name, entry] : byName) {
        const std::string& key = *entry.first;
        const PrefValue& v = *entry.second;
        out += first ? "\n    " : ",\n    ";
        first = false;
        out += jsonString(name) + ": {\"kind\": ";
        switch (v.kind) {
            case PrefKind::Int: out += "\"int\", \"value\": " + std::to_string(v.i); break;
            case PrefKind::Float: out += "\"float\", \"value\": " + floatJson(v.f); break;
            case PrefKind::String:
                if (validUtf8(v.s)) out += "\"string\", \"value\": " + jsonString(v.s);
                else out += "\"string\", \"base64\": \"" + base64Encode(v.s) + "\"";
                break;
        }
        if (name != key) out += ", \"key_base64\": \"" + base64Encode(key) + "\"";
        out += "}";
    }
    out += first ? "}\n}\n" : "\n  }\n}\n";
    return out;
}

std::string ShowToJson(const PrefEntries& entries, const gameservices::ServiceState& service) {
    std::string out = RecordToJson(entries);
    out.resize(out.size() - 3);  // the closing "\n}\n"
    auto object = [](const auto& map) {
        json j = json::object();
        for (auto& [id, v] : map) j[id] = v;
        return j.dump(-1, ' ', true);
    };
    out += ",\n  \"service\": {\n    \"leaderboards\": " + object(service.leaderboards) +
           ",\n    \"achievements\": " + object(service.achievements) + "\n  }\n}\n";
    return out;
}

std::vector<std::string> ServiceLines(const gameservices::ServiceState& service) {
    std::vector<std::string> lines;
    for (auto& [id, best] : service.leaderboards)
        lines.push_back("Leaderboard " + escaped(id) + ": best " + std::to_string(best));
    for (auto& [id, progress] : service.achievements) {
        if (progress >= gameservices::PlayServices::kComplete) {
            lines.push_back("Achievement " + escaped(id) + ": unlocked");
        } else {
            json p = progress;
            lines.push_back("Achievement " + escaped(id) + ": " + p.dump() + " % done");
        }
    }
    return lines;
}

bool RecordFromJson(std::string_view text, PrefEntries& out, std::string& error, std::vector<std::string>* notes) {
    out.clear();
    Builder b;
    if (!json::sax_parse(text.begin(), text.end(), &b)) {
        error = b.error.empty() ? "it is not valid JSON" : b.error;
        return false;
    }
    const json& root = b.root;
    if (!root.is_object()) {
        error = "it is not a JSON object";
        return false;
    }
    for (auto& [field, value] : root.items()) {
        (void)value;
        if (field == "service") {
            // What save show adds beside the record; the service keeps its own.
            if (notes)
                notes->push_back("the \"service\" key is ignored: the games service's scores and achievements "
                                 "are kept by the service and are not imported");
            continue;
        }
        if (field != "entries") {
            error = "it has an unknown field " + quote(field) + " (only \"entries\" and \"service\" belong there)";
            return false;
        }
    }
    auto entries = root.find("entries");
    if (entries == root.end() || !entries->is_object()) {
        error = "it has no \"entries\" object";
        return false;
    }
    for (auto& [name, e] : entries->items()) {
        std::string key, why;
        PrefValue v;
        if (!readEntry(name, e, key, v, why)) {
            error = "the entry " + quote(name) + " is refused: " + why;
            out.clear();
            return false;
        }
        if (!out.emplace(std::move(key), std::move(v)).second) {
            error = "the entry " + quote(name) + " names a key that another entry has too";
            out.clear();
            return false;
        }
    }
    return true;
}

std::string RecordLine(const std::string& key, const PrefValue& v) {
    std::string line = escaped(key) + " (";
    switch (v.kind) {
        case PrefKind::Int: return line + "int): " + std::to_string(v.i);
        case PrefKind::Float: {
            std::string f = floatJson(v.f);
            if (!f.empty() && f.front() == '"') f = f.substr(1, f.size() - 2);
            return line + "float): " + f;
        }
        case PrefKind::String: {
            // Long strings are cut for reading; export keeps them whole.
            line += "string): \"" + escaped(v.s, 200) + "\"";
            if (v.s.size() > 200) line += " (" + std::to_string(v.s.size()) + " bytes)";
            return line;
        }
    }
    return line;
}

namespace {

struct SaveOptions {
    bool json = false;
    std::string file;
};

std::string errnoText(int e) { return std::strerror(e); }

// Reads at most `limit` bytes from the file ("-": standard input), and
// refuses a longer one without reading on: /dev/zero has no end.
bool readImport(const std::string& name, uint64_t limit, std::string& out, std::string& error) {
    const bool stdinput = name == "-";
    int fd = stdinput ? STDIN_FILENO : ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        error = errnoText(errno);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        if (!stdinput) ::close(fd);
        error = "it is a folder, not a file";
        return false;
    }
    out.clear();
    char buf[1 << 16];
    bool ok = true;
    while (true) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = errnoText(errno);
            ok = false;
            break;
        }
        if (n == 0) break;
        if (uint64_t(n) > limit - out.size()) {
            error = "it is larger than the import limit of " + std::to_string(limit) +
                    " bytes (FPS_IMPORT_MAX_BYTES sets it); nothing past that was read";
            ok = false;
            break;
        }
        out.append(buf, size_t(n));
    }
    if (!stdinput) ::close(fd);
    if (!ok) out.clear();
    return ok;
}

// The record itself and its companions, and the games service's state,
// whether they exist or not: an export onto one of them would put the
// record's JSON where they were.
bool isRecordFile(const fs::path& target, const fs::path& dataDir) {
    std::error_code ec;
    const fs::path resolved = fs::weakly_canonical(fs::absolute(target, ec), ec);
    struct stat t {};
    const bool targetExists = ::stat(target.c_str(), &t) == 0;
    const fs::path record = dataDir / native::kRecordFileName;
    std::vector<std::string> names{record.string()};
    for (const char* suffix : native::kCompanionSuffixes) names.push_back(record.string() + suffix);
    names.push_back((dataDir / native::kServiceFileName).string());
    for (const std::string& name : names) {
        std::error_code ec2;
        if (!ec && fs::weakly_canonical(fs::absolute(name, ec2), ec2) == resolved && !ec2) return true;
        struct stat r {};
        // The same file under another name (a hard link, a bind mount).
        if (targetExists && ::stat(name.c_str(), &r) == 0 && r.st_dev == t.st_dev && r.st_ino == t.st_ino)
            return true;
    }
    return false;
}


// The record, opened for a command that reads it; none when it could not be
// read (its messages said why), so a show or a backup is never of an empty
// stand-in.
std::unique_ptr<engine::PrefsStore> readRecord(Context& ctx, const char* command) {
    auto store = OpenRecord(ctx, RecordUse::Command);
    if (!store->inMemoryOnly()) return store;
    std::cerr << "fps: save " << command << ": the saved record could not be read (see above); nothing was "
              << (std::string(command) == "show" ? "shown" : "written") << "\n";
    return nullptr;
}

// The games service's state as the file holds it, for show; none when it
// cannot be read (said on standard error). Never moves the file aside.
std::optional<gameservices::ServiceState> readService(Context& ctx) {
    const fs::path file = ctx.dataDir / native::kServiceFileName;
    native::FolderLock lock(ctx.dataDir, ctx.recordWaitMs);
    if (lock.busy()) {
        std::cerr << "fps: save show: could not read the games service's state " << file.string()
                  << ": another fps kept the folder locked for " << ctx.recordWaitMs << " ms; nothing was shown\n";
        return std::nullopt;
    }
    native::ServiceFileRead r = native::ReadServiceFile(file);
    if (r.status == native::ServiceFileRead::Status::Ok) return r.state;
    std::cerr << "fps: save show: the games service's state " << file.string() << " cannot be read (" << r.error
              << "); it is left as it is and nothing was shown\n";
    return std::nullopt;
}

// Holds the data folder for the rest of the command: a game playing on it
// now is waited for, so what is read or written is never taken from (or
// lost under) a run that goes on.
bool holdFolder(const Context& ctx, const char* command, const char* unchanged) {
    auto inUse = HoldDataFolder(ctx);
    if (!inUse) return true;
    std::cerr << "fps: save " << command << ": " << *inUse << "; " << unchanged << "\n";
    return false;
}

int runShow(Context& ctx, const SaveOptions& o) {
    if (!holdFolder(ctx, "show", "nothing was shown")) return kExitInput;
    auto store = readRecord(ctx, "show");
    if (!store) return kExitInput;
    auto service = readService(ctx);
    if (!service) return kExitInput;
    if (o.json) {
        std::cout << ShowToJson(store->entries(), *service);
        return kExitOk;
    }
    if (store->entries().empty()) {
        std::cout << "The saved record has no entries.\n";
    } else {
        for (auto& [k, v] : store->entries()) std::cout << RecordLine(k, v) << "\n";
    }
    for (const std::string& line : ServiceLines(*service)) std::cout << line << "\n";
    return kExitOk;  // whether it reached standard output is checked for every command
}

int runExport(Context& ctx, const SaveOptions& o) {
    const bool toStdout = o.file == "-";
    fs::path target;
    std::string error;
    if (!toStdout && !FollowLinks(o.file, target, error)) {
        std::cerr << "fps: save export: cannot write " << o.file << ": " << error << "\n";
        return kExitInput;
    }
    // Checked where the links lead: a link to a companion not there yet would
    // otherwise make one.
    if (!toStdout && (isRecordFile(o.file, ctx.dataDir) || isRecordFile(target, ctx.dataDir))) {
        std::cerr << "fps: save export: " << o.file
                  << " is the saved record itself (or one of its companion files, or the games service's state); choose "
                     "another file\n";
        return kExitInput;
    }
    if (!holdFolder(ctx, "export", "nothing was written")) return kExitInput;
    auto store = readRecord(ctx, "export");
    if (!store) return kExitInput;
    const std::string text = RecordToJson(store->entries());
    if (toStdout) {
        std::cout << text;
        return kExitOk;
    }
    if (!WriteOutputFile(target, text, error)) {
        std::cerr << "fps: save export: cannot write " << o.file << ": " << error << "\n";
        return kExitInput;
    }
    return kExitOk;
}

int runImport(Context& ctx, const SaveOptions& o) {
    std::string text, error;
    if (!readImport(o.file, ctx.importMaxBytes, text, error)) {
        std::cerr << "fps: save import: cannot read " << o.file << ": " << error
                  << "; the saved record is not changed\n";
        return kExitInput;
    }
    PrefEntries entries;
    std::vector<std::string> notes;
    if (!RecordFromJson(text, entries, error, &notes)) {
        std::cerr << "fps: save import: " << o.file << " is refused and the saved record is not changed: " << error
                  << "\n";
        return kExitInput;
    }
    for (const std::string& note : notes) std::cerr << "fps: save import: note: " << note << "\n";
    // Only a file that passed every check gets to open (and so touch) the record.
    if (!holdFolder(ctx, "import", "the saved record is not changed")) return kExitInput;
    auto store = OpenRecord(ctx, RecordUse::Command);
    if (store->readOnly() || store->inMemoryOnly()) {
        std::cerr << "fps: save import: the saved record cannot be written in this run (see above); nothing was "
                     "imported\n";
        return kExitInput;
    }
    const size_t n = entries.size();
    if (!store->ReplaceAll(std::move(entries))) {
        std::cerr << "fps: save import: the saved record is not changed\n";
        return kExitInput;
    }
    std::cout << "Imported " << n << (n == 1 ? " entry" : " entries") << " into the saved record.\n";
    return kExitOk;
}

}  // namespace

void SetupSaveCommand(CLI::App& app, CommandRunner& run) {
    auto opts = std::make_shared<SaveOptions>();
    CLI::App* save = app.add_subcommand("save", "Show, export or import the saved record");
    save->require_subcommand(1);
    CLI::App* show = save->add_subcommand("show", "Print every entry of the saved record");
    show->add_flag("--json", opts->json, "Print it as JSON");
    CLI::App* exp = save->add_subcommand("export", "Write the saved record to FILE as JSON");
    exp->add_option("FILE", opts->file, "The file to write (- for standard output)")->required();
    CLI::App* imp = save->add_subcommand("import", "Replace the whole saved record by the JSON in FILE");
    imp->add_option("FILE", opts->file, "The file to read (- for standard input)")->required();
    // fps's own options (--data-dir, --verbose) may come after the action too.
    for (CLI::App* sub : {show, exp, imp}) sub->fallthrough();

    run = [opts, show, exp, imp](Context& ctx) {
        if (show->parsed()) return runShow(ctx, *opts);
        if (exp->parsed()) return runExport(ctx, *opts);
        if (imp->parsed()) return runImport(ctx, *opts);
        return kExitUsage;
    };
}

}  // namespace fps::app
