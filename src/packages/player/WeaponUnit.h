#pragma once
// One weapon of the player, on its own object below the rig's "Weapons". The
// object is active while the weapon is in hand.
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "packages/player/WeaponSlots.h"

namespace player {

class PlayerController;
class WeaponInventory;
struct PlayerHooks;

// What a shot of the player deals to an enemy's head: enough to kill.
inline constexpr float kHeadShotDamage = 1000;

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
    // A shot (a swing of the knife) meets the first thing along the view
    // within `range` and deals `damage` to an AI body it hits, through the hit
    // zone's multiplier. An enemy's head takes kHeadShotDamage instead.
    float damage = 20;
    float range = 100;
    // Rounds fired before a reload, and its length; 0 rounds: never reloads.
    int magazine = 0;
    float reloadTime = 1.5f;
    // Degrees the view climbs with each shot (the look's pending vertical
    // kick); 0 does not kick.
    float kick = 0;
    // A thrown weapon's grenade: speed along the view, fuse, blast.
    float throwSpeed = 15;
    float fuse = 2.5f;
    float blastRadius = 5;
    engine::Ref<WeaponInventory> inventory;
    // Shots (swings, throws) so far, the last one's frame step
    // (World::eventFrame), and whether it met something within range and
    // where: a front end's sound, flash and impact mark.
    int shotsFired = 0;
    long lastShotFrame = -1;
    bool lastShotHit = false;
    engine::Vector3 lastHitPoint;

    // Asks the weapon to fire; it decides whether a shot leaves (ammunition,
    // the time since the last shot, a reload under way). True when one did. A
    // thrown weapon's throw lowers the saved "GrenadeCount", sends a grenade
    // along the view and refreshes the count 0.3 s later.
    bool Fire();

    bool usesAmmo() const { return kind == WeaponKind::Firearm || kind == WeaponKind::Thrown; }
    bool dry() const { return usesAmmo() && ammo <= 0; }

    bool reloading() const { return reloading_; }

    // Sets the fields from a slot of the table.
    void Configure(const WeaponSlotRow& row);

private:
    PlayerController* controller() const;
    PlayerHooks* hooks() const;
    void Shoot();
    void Kick();
    void StartReload();
    void Throw();
    void RefreshGrenadeText();
    void AskForGrenadePack();

    double nextShotTime_ = 0;
    bool askedForPack_ = false;
    bool reloading_ = false;
    int shotsSinceReload_ = 0;
};

}  // namespace player
