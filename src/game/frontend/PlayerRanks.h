#pragma once
// The military ranks of the profile, lowest first. The rank shown is the
// identifier itself, underscores included, so the spelling is the game's text.
#include <array>
#include <cstdint>
#include <string_view>

namespace game {

enum class PlayerRanks : int32_t {
    Soldier = 0,
    LanceNaik,
    Naik,
    Company_Quartermaster,
    Sec_Lieutenant,
    Lieutenant,
    Captain,
    Major,
    Lieutenant_Colonel,
    Colonel,
    Brigadier,
    Major_General,
    Lieutenant_General,
    General,
    Field_marshal,
};

inline constexpr std::array<std::string_view, 15> kPlayerRankNames{
    "Soldier", "LanceNaik", "Naik", "Company_Quartermaster", "Sec_Lieutenant",
    "Lieutenant", "Captain", "Major", "Lieutenant_Colonel", "Colonel",
    "Brigadier", "Major_General", "Lieutenant_General", "General", "Field_marshal",
};
static_assert(kPlayerRankNames.size() == size_t(PlayerRanks::Field_marshal) + 1);

// A rank rises every 50 enemy kills.
inline constexpr int kKillsPerRank = 50;

constexpr std::string_view ToString(PlayerRanks rank) { return kPlayerRankNames[size_t(rank)]; }

// The rank of a lifetime kill count: kills / 50, held at Field_marshal from 750
// on, since there is no higher rank to show.
constexpr PlayerRanks RankForKills(int32_t kills) {
    const int32_t index = kills < 0 ? 0 : kills / kKillsPerRank;
    const int32_t last = int32_t(kPlayerRankNames.size()) - 1;
    return PlayerRanks(index > last ? last : index);
}

}  // namespace game
