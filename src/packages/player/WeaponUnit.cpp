#include "packages/player/WeaponUnit.h"

#include "engine/PlayerPrefs.h"
#include "engine/World.h"
#include "packages/player/PlayerController.h"
#include "packages/player/WeaponInventory.h"

namespace player {

namespace {
constexpr double kGrenadeTextDelay = 0.3;
constexpr double kGrenadePackDelay = 10.0;
}  // namespace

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
    if (kind == WeaponKind::Medkit || dry()) return false;
    const double now = world().time();
    if (now < nextShotTime_) return false;
    nextShotTime_ = now + fireInterval;
    if (usesAmmo()) --ammo;
    if (kind == WeaponKind::Thrown) Throw();
    return true;
}

PlayerHooks* WeaponUnit::hooks() const {
    WeaponInventory* inv = inventory.get();
    PlayerController* pc = inv ? inv->controller.get() : nullptr;
    return pc ? &pc->hooks : nullptr;
}

void WeaponUnit::Throw() {
    // The saved count is an offset to the built-in grenades, so every throw
    // lowers it, also when the grenade was a built-in one.
    engine::PlayerPrefs::SetInt("GrenadeCount", engine::PlayerPrefs::GetInt("GrenadeCount") - 1);
    if (PlayerHooks* h = hooks()) h->grenadeFun();
    Invoke("RefreshGrenadeText", kGrenadeTextDelay, [this] { RefreshGrenadeText(); });
}

void WeaponUnit::RefreshGrenadeText() {
    if (PlayerHooks* h = hooks()) h->updateGrenadeText();
    if (ammo <= 0) Invoke("AskForGrenadePack", kGrenadePackDelay, [this] { AskForGrenadePack(); });
}

void WeaponUnit::AskForGrenadePack() {
    // A pack bought in the meantime (or a pickup) ends the wait; the offer comes once.
    if (ammo > 0 || askedForPack_) return;
    askedForPack_ = true;
    if (PlayerHooks* h = hooks()) h->grenadPack();
}

}  // namespace player
