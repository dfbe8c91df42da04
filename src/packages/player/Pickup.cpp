/*
 * Hands a map pickup to the player who walks into it. OnTriggerEnter finds the controller and
 * destroys the object only when Collect succeeds, so a refused pickup stays for another try.
 */
#include "packages/player/Pickup.h"

#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "packages/player/PlayerController.h"
#include "packages/player/WeaponInventory.h"
#include "packages/player/WeaponSlots.h"

namespace player {

void Pickup::OnTriggerEnter(engine::Collider* other) {
    if (!other || other->gameObject()->tag() != "Player") return;
    auto* pc = other->gameObject()->GetComponentInParent<PlayerController>();
    if (pc && Collect(*pc)) world().Destroy(gameObject());
}

bool Pickup::Collect(PlayerController& player) {
    // The used mark stops a second collider of the player from collecting again before the object
    // is gone.
    if (used_ || player.isDead()) return false;
    WeaponInventory* inv = player.weapons.get();
    switch (kind) {
        case PickupKind::Medkit:
            player.hooks.medkitPickup();
            break;
        case PickupKind::Grenades: {
            WeaponUnit* grenade = inv ? inv->weapon(kGrenadeSlot) : nullptr;
            if (!grenade) return false;
            grenade->ammo += rounds;
            player.hooks.updateGrenadeText();
            break;
        }
        case PickupKind::Gun: {
            WeaponUnit* gun = inv ? inv->weapon(slot) : nullptr;
            // Refused before anything changes, so a slot holding another kind of weapon leaves the
            // pickup unused.
            if (!gun || gun->kind != WeaponKind::Firearm) return false;
            gun->owned = true;
            gun->selectable = true;
            // With 30 built-in rounds, a pickup of 0 adds 30 and one of 10 adds 10.
            gun->ammo += rounds > 0 ? rounds : gun->builtInAmmo;
            inv->SelectWeapon(slot);
            break;
        }
    }
    used_ = true;
    return true;
}

}  // namespace player
