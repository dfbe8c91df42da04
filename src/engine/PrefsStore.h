#pragma once
// The preferences store behind PlayerPrefs: integer, float and string entries.
// (In-memory only for now; the durable backend comes with the saved record.)
#include <cstdint>
#include <map>
#include <string>

namespace engine {

enum class PrefKind { Int, Float, String };

struct PrefValue {
    PrefKind kind = PrefKind::Int;
    int32_t i = 0;
    float f = 0;
    std::string s;
};

class PrefsStore {
public:
    int32_t GetInt(const std::string& key, int32_t def = 0) const;
    float GetFloat(const std::string& key, float def = 0) const;
    std::string GetString(const std::string& key, const std::string& def = "") const;
    bool HasKey(const std::string& key) const { return entries_.count(key) != 0; }
    void SetInt(const std::string& key, int32_t v);
    void SetFloat(const std::string& key, float v);
    void SetString(const std::string& key, const std::string& v);
    void DeleteKey(const std::string& key) { entries_.erase(key); }
    void DeleteAll() { entries_.clear(); }
    void Save() {}
    const std::map<std::string, PrefValue>& entries() const { return entries_; }

private:
    std::map<std::string, PrefValue> entries_;
};

}  // namespace engine
