#include "packages/player/WeaponInventory.h"

#include <algorithm>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "packages/player/PlayerController.h"

namespace player {

void WeaponInventory::Awake() {
    if (!controller) controller = gameObject()->GetComponentInParent<PlayerController>();
}

WeaponUnit* WeaponInventory::weapon(int slot) const {
    if (slot < 0 || slot >= slotCount()) return nullptr;
    return weapons[size_t(slot)].get();
}

int WeaponInventory::WeaponTotal() const {
    return int(std::count_if(weapons.begin(), weapons.end(), [](const engine::Ref<WeaponUnit>& w) {
        return w && w->owned && w->countedInTotal;
    }));
}

bool WeaponInventory::SelectWeapon(int slot) {
    WeaponUnit* next = weapon(slot);
    if (!next || !next->owned) return false;
    if (WeaponUnit* held = current(); held && held != next) held->gameObject()->SetActive(false);
    currentWeapon = slot;
    next->gameObject()->SetActive(true);
    return true;
}

bool WeaponInventory::SelectNextWeapon() {
    // With nothing in hand every slot is a candidate, starting at slot 0.
    const int n = slotCount();
    const int from = currentWeapon < 0 ? -1 : currentWeapon;
    const int tries = currentWeapon < 0 ? n : n - 1;
    for (int step = 1; step <= tries; ++step) {
        const int slot = (from + step) % n;
        WeaponUnit* w = weapon(slot);
        if (w && w->owned && w->selectable) return SelectWeapon(slot);
    }
    return false;
}

bool WeaponInventory::FireCurrent() {
    WeaponUnit* held = current();
    if (!held || !held->Fire()) return false;
    if (held->dry()) {
        WeaponUnit* backup = weapon(backupWeapon);
        if (backup && backup != held && !backup->dry()) SelectWeapon(backupWeapon);
    }
    return true;
}

int WeaponInventory::ShopGunSlot(int currentGun) const {
    const int slot = SlotOfGun(currentGun);
    if (weapon(slot)) return slot;
    // A gun index from outside (the menu's tables) that names no slot would
    // leave the player empty-handed; gun 0 is owned by every player.
    engine::Debug::LogWarning("player: gun " + std::to_string(currentGun) +
                              " has no weapon slot; starting with gun 0");
    return SlotOfGun(0);
}

void WeaponInventory::ApplyStartLoadout(bool sniperOn, bool grenadeMode, int currentGun) {
    if (sniperOn) {
        backupWeapon = kMinigunPartnerSlot;
        firstWeapon = kSniperSlot;
        if (WeaponUnit* sniper = weapon(kSniperSlot)) {
            sniper->owned = true;
            sniper->selectable = true;
            sniper->countedInTotal = true;
            sniper->ammo = 9999;
        }
    } else if (grenadeMode) {
        backupWeapon = kKnifeSlot;
        firstWeapon = kGrenadeSlot;
        if (WeaponUnit* grenade = weapon(kGrenadeSlot)) grenade->ammo = 9999;
    } else {
        firstWeapon = ShopGunSlot(currentGun);
    }
    TakeFirstWeapon();
}

void WeaponInventory::ApplyRespawnLoadout(bool grenadeMode, int currentGun) {
    if (grenadeMode) {
        backupWeapon = kMinigunPartnerSlot;
        firstWeapon = kGrenadeRespawnSlot;
    } else {
        firstWeapon = ShopGunSlot(currentGun);
    }
    TakeFirstWeapon();
}

void WeaponInventory::TakeFirstWeapon() {
    WeaponUnit* first = weapon(firstWeapon);
    if (first) {
        first->owned = true;
        first->selectable = true;
        first->ammo = kFirstWeaponRounds;
    }
    if (WeaponUnit* grenade = weapon(kGrenadeSlot)) {
        // The saved count is an offset to the grenades the weapon starts with.
        // It is computed from that start, not added to what is left, so a
        // respawn does not count the saved grenades twice; and a count driven
        // far below zero (every throw of a knife-and-grenade mission lowers it)
        // leaves the weapon empty, never with a negative number of grenades.
        const int base = grenade == first ? kFirstWeaponRounds : grenade->builtInAmmo;
        grenade->ammo = std::max(0, base + engine::PlayerPrefs::GetInt("GrenadeCount"));
    }
    SelectWeapon(firstWeapon);
}

}  // namespace player
