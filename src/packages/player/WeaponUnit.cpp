/*
 * Turns one fire request into a shot, a swing or a throw and its after-effects. Fire is the single
 * gate: once it lets a shot through, it books the time, the counters and the round, then either
 * throws a grenade or traces the view ray, deals damage and adds the kick. View, owner record and
 * game callbacks are reached through the inventory's controller, so a unit without that link still
 * spends its round but hits nothing. Reloads and the grenade follow-ups finish later in delayed
 * calls.
 */
#include "packages/player/WeaponUnit.h"

#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "packages/ai/AgentHealth.h"
#include "packages/ai/AgentHitBox.h"
#include "packages/player/Grenade.h"
#include "packages/player/PlayerController.h"
#include "packages/player/PlayerTargets.h"
#include "packages/player/WeaponInventory.h"
#include "packages/vehicle/VehicleDamage.h"

namespace player {

namespace {
constexpr double kGrenadeTextDelay = 0.3;
constexpr double kGrenadePackDelay = 10.0;
}  // namespace

// Ammo is stored twice: `ammo` is spent by firing, while `builtInAmmo` stays put as the base from
// which the loadout recomputes the grenades.
void WeaponUnit::Configure(const WeaponSlotRow& row) {
    weaponName = std::string(row.name);
    kind = row.kind;
    ammo = row.ammo;
    builtInAmmo = row.ammo;
    fireInterval = row.fireInterval;
    owned = row.owned;
    selectable = row.selectable;
    countedInTotal = row.countedInTotal;
}

bool WeaponUnit::Fire() {
    // A refused request returns before anything is changed, so holding the button costs nothing.
    if (kind == WeaponKind::Medkit || dry() || reloading_) return false;
    const double now = world().time();
    if (now < nextShotTime_) return false;
    nextShotTime_ = now + fireInterval;
    ++shotsFired;
    lastShotFrame = world().eventFrame();
    lastShotHit = false;
    if (usesAmmo()) --ammo;
    if (kind == WeaponKind::Thrown) {
        Throw();
        return true;
    }
    Shoot();
    Kick();
    // The round is already deducted here, so the last one starts no reload. With a magazine of 30,
    // shot 30 starts the reload if `ammo` is still at least 1.
    if (kind == WeaponKind::Firearm && magazine > 0 && ++shotsSinceReload_ >= magazine && ammo > 0) StartReload();
    return true;
}

PlayerController* WeaponUnit::controller() const {
    WeaponInventory* inv = inventory.get();
    return inv ? inv->controller.get() : nullptr;
}

PlayerHooks* WeaponUnit::hooks() const {
    PlayerController* pc = controller();
    return pc ? &pc->hooks : nullptr;
}

void WeaponUnit::Shoot() {
    PlayerController* pc = controller();
    engine::RaycastHit hit;
    if (!pc || !pc->ViewRay(range, hit)) return;
    // Set for whatever the ray meets, walls and dead bodies included.
    lastShotHit = true;
    lastHitPoint = hit.point;
    engine::GameObject* struck = hit.gameObject();
    ai::OwnerRecord record = pc->hooks.currentInfo();
    // The hit zone is tried first because the parent search below would deal the damage without
    // the zone's multiplier.
    if (auto* zone = struck->GetComponent<ai::AgentHitBox>()) {
        const ai::AgentHealth* body = zone->health.get();
        // Leaving here keeps shots at a dead body's head from counting as headshots.
        if (!body || body->isDead()) return;
        if (zone->zone == ai::HitZone::Head && TaggedEnemy(struck)) {
            pc->hooks.addHeadShots();
            zone->HitFinal(kHeadShotDamage, std::move(record), true);
        } else {
            zone->Hit(damage, std::move(record), true);
        }
    } else if (auto* body = struck->GetComponentInParent<ai::AgentHealth>()) {
        body->ApplyDamage({damage, std::move(record), true, false});
    } else if (auto* vehicle = struck->GetComponentInParent<vehicle::VehicleDamage>()) {
        vehicle->ApplyDamage(damage);
    }
}

void WeaponUnit::Kick() {
    // The view climbs; the look takes the pending kick into the view and the
    // player lets it settle again.
    if (!(kick > 0)) return;
    if (PlayerHooks* h = hooks())
        if (LookContract* look = h->smoothMouseLook()) look->recoilY += kick;
}

void WeaponUnit::StartReload() {
    reloading_ = true;
    if (PlayerHooks* h = hooks()) h->reloadingFun();
    Invoke("Reload", reloadTime, [this] {
        reloading_ = false;
        shotsSinceReload_ = 0;
    });
}

void WeaponUnit::Throw() {
    // The saved count is an offset to the built-in grenades, so every throw
    // lowers it, also when the grenade was a built-in one.
    engine::PlayerPrefs::SetInt("GrenadeCount", engine::PlayerPrefs::GetInt("GrenadeCount") - 1);
    // The round and the saved count are already spent at this point, even if no controller is
    // there to throw from.
    if (PlayerController* pc = controller()) {
        const engine::Vector3 dir = pc->viewDirection();
        Grenade::Throw(pc->viewOrigin() + dir * 0.5f, dir * throwSpeed, fuse, blastRadius, damage,
                       pc->hooks.currentInfo(), pc->gameObject());
    }
    if (PlayerHooks* h = hooks()) h->grenadeFun();
    Invoke("RefreshGrenadeText", kGrenadeTextDelay, [this] { RefreshGrenadeText(); });
}

void WeaponUnit::RefreshGrenadeText() {
    if (PlayerHooks* h = hooks()) h->updateGrenadeText();
    // Counted from the refresh, so the pack check comes about 10.3 s after the throw.
    if (ammo <= 0) Invoke("AskForGrenadePack", kGrenadePackDelay, [this] { AskForGrenadePack(); });
}

void WeaponUnit::AskForGrenadePack() {
    // A pack bought in the meantime (or a pickup) ends the wait; the offer comes once.
    if (ammo > 0 || askedForPack_) return;
    askedForPack_ = true;
    if (PlayerHooks* h = hooks()) h->grenadPack();
}

}  // namespace player
