#pragma once
// The outfit categories of the customization screen. Their names double as the
// saved ownership keys of outfit items (SavedData::OutfitKey), so neither the
// numbers nor the spelling may ever change: records on phones already use them.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

enum class CurrentCategory : int32_t {
    shirt = 0,
    hat = 1,
    trouser = 2,
    mask = 3,
    shoe = 4,
    eye = 5,
    bag = 6,
    pocket = 7,
    armor = 8,
    none = 9,
    jacket = 10,
};

inline constexpr std::array<std::string_view, 11> kCurrentCategoryNames{
    "shirt", "hat", "trouser", "mask", "shoe", "eye", "bag", "pocket", "armor", "none", "jacket"};

// The name of category number `n`, or nothing where no category has that number.
constexpr std::optional<std::string_view> CurrentCategoryName(int n) {
    if (n < 0 || n >= int(kCurrentCategoryNames.size())) return std::nullopt;
    return kCurrentCategoryNames[size_t(n)];
}

}  // namespace game
