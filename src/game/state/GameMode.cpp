/*
 * Converts modes to names and back by searching one shared table, so both directions agree.
 */
#include "game/state/GameMode.h"

#include <array>
#include <utility>

namespace game {

namespace {
// A mode without a row here prints as its number, and ParseGameMode does not read that number
// back.
constexpr std::array<std::pair<GameMode, std::string_view>, 8> kNames{{
    {GameMode::TDM, "TDM"},
    {GameMode::LevelBased, "LevelBased"},
    {GameMode::BombDiffuse, "BombDiffuse"},
    {GameMode::Grenade, "Grenade"},
    {GameMode::MiniGun, "MiniGun"},
    {GameMode::Companion, "Companion"},
    {GameMode::TimeTrial, "TimeTrial"},
    {GameMode::Sniper, "Sniper"},
}};
}  // namespace

std::string ToString(GameMode mode) {
    for (auto& [m, n] : kNames)
        if (m == mode) return std::string(n);
    return std::to_string(ToInt(mode));
}

std::optional<GameMode> ParseGameMode(std::string_view name) {
    for (auto& [m, n] : kNames)
        if (n == name) return m;
    return std::nullopt;
}

}  // namespace game
