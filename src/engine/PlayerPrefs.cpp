/*
 * Forwards each static call to the preferences store of whichever world is current at that moment.
 * Nothing is cached here, so a change of current world changes which entries the same key reaches.
 */
#include "engine/PlayerPrefs.h"

#include "engine/PrefsStore.h"
#include "engine/World.h"

namespace engine {

namespace {
PrefsStore& store() { return World::current().prefs(); }
}  // namespace

int32_t PlayerPrefs::GetInt(std::string_view k, int32_t d) { return store().GetInt(k, d); }
float PlayerPrefs::GetFloat(std::string_view k, float d) { return store().GetFloat(k, d); }
std::string PlayerPrefs::GetString(std::string_view k, const std::string& d) { return store().GetString(k, d); }
bool PlayerPrefs::HasKey(std::string_view k) { return store().HasKey(k); }
void PlayerPrefs::SetInt(std::string_view k, int32_t v) { store().SetInt(k, v); }
void PlayerPrefs::SetFloat(std::string_view k, float v) { store().SetFloat(k, v); }
void PlayerPrefs::SetString(std::string_view k, std::string_view v) { store().SetString(k, v); }
void PlayerPrefs::DeleteKey(std::string_view k) { store().DeleteKey(k); }
void PlayerPrefs::DeleteAll() { store().DeleteAll(); }
// The store's result is dropped, so a refused write shows only through its message sink.
void PlayerPrefs::Save() { store().Save(); }

}  // namespace engine
