#pragma once
// The mode of a match. Values print and parse by name everywhere.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

enum class GameMode : int32_t {
    TDM = 0,
    LevelBased = 1,
    BombDiffuse = 2,
    Grenade = 3,
    MiniGun = 4,
    Companion = 5,
    TimeTrial = 6,
    Sniper = 7,
};

// "TDM", "LevelBased", …; a value outside the enumeration prints as its number.
std::string ToString(GameMode mode);
// The mode of that exact name, or nothing.
std::optional<GameMode> ParseGameMode(std::string_view name);
constexpr int32_t ToInt(GameMode m) { return static_cast<int32_t>(m); }

}  // namespace game
