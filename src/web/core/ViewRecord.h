#pragma once
// The frame view's record: 16 floats per drawn object, the layout the page's
// drawing code reads straight out of the module's memory.
//
//   0      instance id (exact as a float up to 2^24); 0 for an effect that has
//          no object of its own (a muzzle flash, a hit mark), drawn this frame only
//   1      kind (ViewKind)
//   2      variant: a soldier's side (0 the player's, 1 the enemy's), a pickup's
//          type, the gun's slot, a box's material index in the environment's list
//   3      flags (kVisible, kDead, kFiring, kHit)
//   4–6    world position
//   7–10   world rotation, quaternion x y z w
//   11–13  a box's full extents in metres, else the object's world scale
//   14     a damage number's amount, a soldier's or the player's health 0–1, else 0
//   15     a soldier's faction (0 army, 1 terrorists, 2 cyber; -1 the player's
//          side), a box's floor mark (1: "Ground"), an effect's source object id
#include <cstddef>

namespace web {

inline constexpr std::size_t kRecordFloats = 16;

enum class ViewKind : int {
    None = 0,
    MapBox = 1,
    Player = 2,
    Soldier = 3,
    Helicopter = 4,
    Parachute = 5,
    Pickup = 6,
    Grenade = 7,
    Barrel = 8,
    MuzzleFlash = 9,
    Hit = 10,
    DamageNumber = 11,
    PlayerGun = 12,
    Prop = 13,
    Objective = 14,
};

// Record flags (field 3), a bit each.
inline constexpr int kVisible = 1, kDead = 2, kFiring = 4, kHit = 8;

// A pickup's variant: the player package's pickup kinds in their order, then the coin.
inline constexpr int kPickupMedkit = 0, kPickupGrenades = 1, kPickupGun = 2, kPickupCoin = 3;
// An objective's variant.
inline constexpr int kObjectiveBomb = 0, kObjectiveTrigger = 1;

// Field indices.
namespace field {
inline constexpr std::size_t kId = 0, kKind = 1, kVariant = 2, kFlags = 3, kPosition = 4, kRotation = 7, kSize = 11,
                             kValue = 14, kExtra = 15;
}  // namespace field

}  // namespace web
