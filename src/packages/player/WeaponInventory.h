#pragma once
// The player's weapons in their fixed order (slot n is `weapons[n]`, see
// WeaponSlots.h), the weapon in hand, and the loadouts of a mission's start and
// of a respawn. Exactly the weapon in hand has its object active.
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "packages/player/WeaponUnit.h"

namespace player {

class PlayerController;

class WeaponInventory : public engine::Component {
public:
    std::vector<engine::Ref<WeaponUnit>> weapons;
    int currentWeapon = -1;                 // the slot in hand; -1 until one is taken
    int firstWeapon = kFirstShopGunSlot;    // the slot taken in hand at start
    int backupWeapon = kKnifeSlot;          // the slot taken when the weapon in hand runs dry
    engine::Ref<PlayerController> controller;

    void Awake() override;

    // ---- slots
    int slotCount() const { return int(weapons.size()); }
    // The weapon of `slot`; null outside the list.
    WeaponUnit* weapon(int slot) const;
    WeaponUnit* current() const { return weapon(currentWeapon); }
    // Owned weapons that count in the weapon total.
    int WeaponTotal() const;

    // ---- selection
    // Takes the weapon of `slot` in hand. Refuses (false, nothing changes) a slot
    // outside the list or a weapon not owned.
    bool SelectWeapon(int slot);
    // Takes the next owned, selectable weapon after the one in hand, wrapping
    // round; false when there is none other.
    bool SelectNextWeapon();

    // ---- firing
    // Fires the weapon in hand; one that runs dry is swapped for the backup weapon.
    bool FireCurrent();

    // ---- loadouts
    // The mission's start: the sniper rifle on a sniper level, the grenades in a
    // knife-and-grenade mission, the equipped gun otherwise; see TakeFirstWeapon.
    void ApplyStartLoadout(bool sniperOn, bool grenadeMode, int currentGun);
    // After a death in team deathmatch: the equipped gun again (in a grenade
    // mission: slot 13, backup the minigun partner); see TakeFirstWeapon.
    void ApplyRespawnLoadout(bool grenadeMode, int currentGun);

private:
    // The first weapon becomes owned and selectable with 1000 rounds, the
    // grenades are set from the saved "GrenadeCount", and the first weapon is
    // taken in hand.
    void TakeFirstWeapon();
    int ShopGunSlot(int currentGun) const;
};

}  // namespace player
