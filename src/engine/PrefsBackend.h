#pragma once
// Where the preferences store keeps its entries durably. The engine never
// touches a file: the native build hands it an SQLite file, a browser build
// would hand it its own storage.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class PrefKind { Int, Float, String };

struct PrefValue {
    PrefKind kind = PrefKind::Int;
    int32_t i = 0;
    float f = 0;
    std::string s;

    static PrefValue Int(int32_t v) { return {PrefKind::Int, v, 0, {}}; }
    static PrefValue Float(float v) { return {PrefKind::Float, 0, v, {}}; }
    static PrefValue String(std::string v) { return {PrefKind::String, 0, 0, std::move(v)}; }
};

// Same kind and same payload; floats compare by their bits, so -0 differs
// from 0 and a NaN equals itself.
bool SameValue(const PrefValue& a, const PrefValue& b);

using PrefEntries = std::map<std::string, PrefValue>;

// One entry to write (value set) or to remove (value null).
struct PrefChange {
    std::string_view key;
    const PrefValue* value = nullptr;
};

class PrefsBackend {
public:
    virtual ~PrefsBackend() = default;

    // Every stored entry. False (with `error` in plain words) when the
    // storage cannot be read.
    virtual bool Load(PrefEntries& out, std::string& error) = 0;

    // Applies the changes in one transaction: all of them or none. With
    // `clearAll` every entry not among the changes is removed first. False
    // (with `error`) when nothing was written.
    virtual bool Apply(bool clearAll, const std::vector<PrefChange>& changes, std::string& error) = 0;

    // A record this build must not write (made by a newer build).
    virtual bool readOnly() const { return false; }
};

}  // namespace engine
