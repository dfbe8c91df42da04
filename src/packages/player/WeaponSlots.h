#pragma once
// The player's weapon slots. The game names weapons by their position in the
// inventory, so the positions are fixed here once, with the weapon each one
// holds; the rig is built from this table, in this order.
#include <array>
#include <string_view>

namespace player {

enum class WeaponKind {
    Firearm,  // one round per shot
    Melee,    // no ammunition
    Thrown,   // one round per throw, carried over between missions as "GrenadeCount"
    Medkit,   // the medkit use animation: held, never fired
};

struct WeaponSlotRow {
    std::string_view name;   // the weapon object's name below the rig's "Weapons"
    WeaponKind kind;
    int ammo;                // built-in ammunition
    float fireInterval;      // seconds between two shots
    bool owned;              // carried when the mission starts
    bool selectable;         // taken by the weapon cycle
    bool countedInTotal;     // counted in the weapon total
};

inline constexpr int kMinigunPartnerSlot = 0;  // the minigun mode's second weapon
inline constexpr int kKnifeSlot = 1;
inline constexpr int kFirstShopGunSlot = 2;    // gun n of the gun shop is slot n + 2
// The win with slot 3 (gun 1, the assault rifle) counts for "ShortRange".
inline constexpr int kShortRangeSlot = 3;
inline constexpr int kMinigunSlot = 10;
inline constexpr int kMedkitSlot = 12;         // the medkit use animation
inline constexpr int kGrenadeRespawnSlot = 13; // first weapon after a respawn in grenade missions
inline constexpr int kGrenadeSlot = 14;
inline constexpr int kSniperSlot = 16;
inline constexpr int kWeaponSlotCount = 17;

// Rounds the weapon taken in hand at start (or after a respawn) is given.
inline constexpr int kFirstWeaponRounds = 1000;

// The slot of gun `gun` of the gun shop.
constexpr int SlotOfGun(int gun) { return gun + kFirstShopGunSlot; }

extern const std::array<WeaponSlotRow, kWeaponSlotCount> kWeaponSlots;

}  // namespace player
