#include "packages/player/WeaponSlots.h"

namespace player {

// Everything starts unowned but the knife, the grenades and the medkit
// animation: the start-up loadout hands out the gun the player equipped. The
// medkit animation is owned so the medkit can take it in hand, but it stays out
// of the cycle and out of the weapon total.
const std::array<WeaponSlotRow, kWeaponSlotCount> kWeaponSlots{{
    //  name               kind                  ammo  interval owned  select counted
    {"Pistol",          WeaponKind::Firearm,    60,   0.25f,  false, true,  true},   // 0
    {"Knife",           WeaponKind::Melee,      0,    0.5f,   true,  true,  true},   // 1
    {"HeavyRifle",      WeaponKind::Firearm,    120,  0.12f,  false, true,  true},   // 2: gun 0
    {"AssaultRifle",    WeaponKind::Firearm,    180,  0.1f,   false, true,  true},   // 3: gun 1
    {"SMG",             WeaponKind::Firearm,    200,  0.07f,  false, true,  true},   // 4: gun 2
    {"Carbine",         WeaponKind::Firearm,    180,  0.1f,   false, true,  true},   // 5: gun 3
    {"BattleRifle",     WeaponKind::Firearm,    120,  0.15f,  false, true,  true},   // 6: gun 4
    {"LightMachineGun", WeaponKind::Firearm,    300,  0.08f,  false, true,  true},   // 7: gun 5
    {"MarksmanRifle",   WeaponKind::Firearm,    60,   0.4f,   false, true,  true},   // 8: gun 6
    {"Shotgun",         WeaponKind::Firearm,    40,   0.8f,   false, true,  true},   // 9: gun 7
    {"Minigun",         WeaponKind::Firearm,    800,  0.05f,  false, true,  true},   // 10
    {"Launcher",        WeaponKind::Firearm,    6,    1.5f,   false, true,  true},   // 11: its own sight
    {"MedKit",          WeaponKind::Medkit,     0,    0.0f,   true,  false, false},  // 12
    {"Revolver",        WeaponKind::Firearm,    36,   0.5f,   false, true,  true},   // 13
    {"Grenade",         WeaponKind::Thrown,     2,    1.0f,   true,  true,  true},   // 14
    {"Crossbow",        WeaponKind::Firearm,    10,   1.2f,   false, true,  true},   // 15
    {"SniperRifle",     WeaponKind::Firearm,    20,   1.2f,   false, true,  true},   // 16
}};

}  // namespace player
