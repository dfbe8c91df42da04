#pragma once
// The guns' authored numbers, data/weapons.json: per weapon (by its object
// name) the damage of a shot, its range, the seconds between shots, the
// magazine and reload, and for the grenade its throw and blast. A weapon the
// file leaves out keeps the values it was built with.
#include <optional>
#include <string>
#include <vector>

namespace player {

class WeaponInventory;

struct WeaponStats {
    std::string name;
    float damage = 0, range = 0, fireInterval = 0;
    int magazine = 0;
    float reloadTime = 0;
    // Thrown weapons only.
    std::optional<float> throwSpeed, fuse, blastRadius;
};

std::vector<WeaponStats> ParseWeaponStats(const std::string& text, const std::string& file);
std::vector<WeaponStats> LoadWeaponStats();
// Sets each listed weapon of the rig; a name the rig has not is a data error.
void ApplyWeaponStats(WeaponInventory& inventory, const std::vector<WeaponStats>& stats);

}  // namespace player
