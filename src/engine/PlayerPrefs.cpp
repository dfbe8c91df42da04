#include "engine/PlayerPrefs.h"

#include "engine/PrefsStore.h"
#include "engine/World.h"

namespace engine {

namespace {
PrefsStore& store() { return World::current().prefs(); }
}  // namespace

int32_t PlayerPrefs::GetInt(const std::string& k, int32_t d) { return store().GetInt(k, d); }
float PlayerPrefs::GetFloat(const std::string& k, float d) { return store().GetFloat(k, d); }
std::string PlayerPrefs::GetString(const std::string& k, const std::string& d) { return store().GetString(k, d); }
bool PlayerPrefs::HasKey(const std::string& k) { return store().HasKey(k); }
void PlayerPrefs::SetInt(const std::string& k, int32_t v) { store().SetInt(k, v); }
void PlayerPrefs::SetFloat(const std::string& k, float v) { store().SetFloat(k, v); }
void PlayerPrefs::SetString(const std::string& k, const std::string& v) { store().SetString(k, v); }
void PlayerPrefs::DeleteKey(const std::string& k) { store().DeleteKey(k); }
void PlayerPrefs::DeleteAll() { store().DeleteAll(); }
void PlayerPrefs::Save() { store().Save(); }

}  // namespace engine
