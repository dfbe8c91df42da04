/*
 * Builds the keys under which progress and ownership are saved, maps modes to the numbers used
 * with those keys, and reads or changes a few saved counters through PlayerPrefs.
 */
#include "game/state/SavedData.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "engine/PlayerPrefs.h"
#include "game/state/CurrentCategory.h"

namespace game {

namespace {
std::string Join(const char* prefix, int n) { return prefix + std::to_string(n); }
}  // namespace

std::string SavedData::GunKey(int gun) { return Join("Gun", gun); }
std::string SavedData::MapKey(int map) { return Join("Map", map); }
std::string SavedData::ModeKey(int slot) { return Join("Mode", slot); }
std::string SavedData::RewardDoneKey(int level) { return Join("RewardDone", level); }

std::string SavedData::UnlockLevelsKey(int map, GameMode mode) {
    auto digit = ModeDigit(mode);
    // TDM, MiniGun and Sniper have no digit and end here, so callers must ask only for the five
    // modes ModeDigit knows.
    if (!digit) throw std::invalid_argument("no level progress is kept for the mode " + ToString(mode));
    // The digit follows the map number directly: map 2 in BombDiffuse gives "UnlockLevels21".
    return Join("UnlockLevels", map) + std::to_string(*digit);
}

std::string SavedData::OutfitKey(int category, int item, int colour) {
    // The numbers are added, not joined: 1 + 2 + 0 gives 3 and the key "mask", while a sum of 12
    // has no category name and gives "12".
    int sum = category + item + colour;
    if (auto name = CurrentCategoryName(sum)) return std::string(*name);
    return std::to_string(sum);
}

std::optional<int> SavedData::ModeDigit(GameMode mode) {
    switch (mode) {
        case GameMode::LevelBased: return 0;
        case GameMode::BombDiffuse: return 1;
        case GameMode::Companion: return 2;
        case GameMode::TimeTrial: return 3;
        case GameMode::Grenade: return 4;
        default: return std::nullopt;
    }
}

// One more than the mode's digit, except that LevelBased has no slot.
std::optional<int> SavedData::ModeSlot(GameMode mode) {
    switch (mode) {
        case GameMode::BombDiffuse: return 2;
        case GameMode::Companion: return 3;
        case GameMode::TimeTrial: return 4;
        case GameMode::Grenade: return 5;
        default: return std::nullopt;
    }
}

// The slot of the mode that follows in the order LevelBased, BombDiffuse, Companion, TimeTrial,
// Grenade; Grenade is last and gives nothing.
std::optional<int> SavedData::NextModeSlot(GameMode mode) {
    switch (mode) {
        case GameMode::LevelBased: return 2;
        case GameMode::BombDiffuse: return 3;
        case GameMode::Companion: return 4;
        case GameMode::TimeTrial: return 5;
        default: return std::nullopt;
    }
}

// The fallback applies only while no count is saved; until then the mission sees 0 and the menu
// its own default.
int32_t SavedData::GetMedKitCountInMission() { return engine::PlayerPrefs::GetInt(kMedKitCount, 0); }
int32_t SavedData::GetMedKitCountInMenu() {
    return engine::PlayerPrefs::GetInt(kMedKitCount, kMedKitCountMenuDefault);
}
int32_t SavedData::GetAutoShoot() { return engine::PlayerPrefs::GetInt(kAutoShoot, kAutoShootDefault); }

int32_t SavedData::AddInt(const std::string& key, int32_t delta) {
    using Limits = std::numeric_limits<int32_t>;
    // Added in 64 bits so the sum cannot overflow before it is clamped: 2147483647 plus 1 stays
    // 2147483647.
    int64_t sum = int64_t(engine::PlayerPrefs::GetInt(key)) + delta;
    auto value = int32_t(std::clamp<int64_t>(sum, Limits::min(), Limits::max()));
    engine::PlayerPrefs::SetInt(key, value);
    return value;
}

}  // namespace game
