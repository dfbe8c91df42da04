#include "engine/PrefsStore.h"

namespace engine {

int32_t PrefsStore::GetInt(const std::string& key, int32_t def) const {
    auto it = entries_.find(key);
    return it != entries_.end() && it->second.kind == PrefKind::Int ? it->second.i : def;
}
float PrefsStore::GetFloat(const std::string& key, float def) const {
    auto it = entries_.find(key);
    return it != entries_.end() && it->second.kind == PrefKind::Float ? it->second.f : def;
}
std::string PrefsStore::GetString(const std::string& key, const std::string& def) const {
    auto it = entries_.find(key);
    return it != entries_.end() && it->second.kind == PrefKind::String ? it->second.s : def;
}
void PrefsStore::SetInt(const std::string& key, int32_t v) { entries_[key] = {PrefKind::Int, v, 0, {}}; }
void PrefsStore::SetFloat(const std::string& key, float v) { entries_[key] = {PrefKind::Float, 0, v, {}}; }
void PrefsStore::SetString(const std::string& key, const std::string& v) { entries_[key] = {PrefKind::String, 0, 0, v}; }

}  // namespace engine
