/*
 * Static calls with no state of their own; reads answer from memory and writes go on to the
 * backend.
 */
#pragma once
// The game's saved-record calls, on the current world's preferences store.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

struct PlayerPrefs {
    // No conversion between kinds: an entry stored by SetInt and read by GetFloat gives def.
    static int32_t GetInt(std::string_view key, int32_t def = 0);
    static float GetFloat(std::string_view key, float def = 0);
    static std::string GetString(std::string_view key, const std::string& def = "");
    static bool HasKey(std::string_view key);
    static void SetInt(std::string_view key, int32_t v);
    static void SetFloat(std::string_view key, float v);
    static void SetString(std::string_view key, std::string_view v);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static void Save();
};

}  // namespace engine
