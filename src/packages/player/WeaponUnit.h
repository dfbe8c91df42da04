#pragma once
// One weapon of the player, on its own object below the rig's "Weapons". The
// object is active while the weapon is in hand.
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "packages/player/WeaponSlots.h"

namespace player {

class WeaponInventory;
struct PlayerHooks;

class WeaponUnit : public engine::Component {
public:
    std::string weaponName;
    WeaponKind kind = WeaponKind::Firearm;
    bool owned = false;
    bool selectable = true;       // taken by the weapon cycle
    bool countedInTotal = true;   // counted in the weapon total
    int ammo = 0;
    int builtInAmmo = 0;          // what the weapon carries before any loadout
    float fireInterval = 0.1f;    // seconds between two shots
    engine::Ref<WeaponInventory> inventory;

    // Asks the weapon to fire; it decides whether a shot leaves (ammunition,
    // the time since the last shot). True when one did. A thrown weapon's throw
    // lowers the saved "GrenadeCount" and refreshes the count 0.3 s later.
    bool Fire();

    bool usesAmmo() const { return kind == WeaponKind::Firearm || kind == WeaponKind::Thrown; }
    bool dry() const { return usesAmmo() && ammo <= 0; }

    // Sets the fields from a slot of the table.
    void Configure(const WeaponSlotRow& row);

private:
    PlayerHooks* hooks() const;
    void Throw();
    void RefreshGrenadeText();
    void AskForGrenadePack();

    double nextShotTime_ = 0;
    bool askedForPack_ = false;
};

}  // namespace player
