// The player's health bar, its placement in team deathmatch, and the medkit
// and grenade counts of the HUD.
#include <string>

#include "engine/Random.h"
#include "game/mission/GameManager.h"
#include "game/mission/PlayerSpawnPoints.h"
#include "packages/player/WeaponInventory.h"
#include "packages/player/WeaponSlots.h"

namespace game {

void GameManager::ReducePlayerHealth(float damage) {
    // Damage beyond what is left takes the mirror below zero; the bar stops at empty.
    playerHealth -= damage;
    healthSlider->setFillAmount(playerHealth / maxHealth);
}

void GameManager::ResetPlayerHealth(float value) {
    playerHealth = value;
    healthSlider->setFillAmount(value / maxHealth);
}

void GameManager::activateNewPlayer() {
    tdmScore->SetActive(true);
    isTdm = true;
    spawnPoints = currentSpawnPoints->spawnPoints;
    const int at = engine::Random::Range(0, int(spawnPoints.size()));
    const engine::Transform& point = *spawnPoints.at(size_t(at));
    engine::Transform& body = *_activePlayer->transform();
    body.setPosition(point.position());
    body.setRotation(point.rotation());
    if (engine::GameObject* rig = _activePlayer->parent()) rig->SetActive(true);
}

void GameManager::UpdateMedkitCount() {
    medkitCountText->text = std::to_string(medKitsLeft);
    MedkitPicked();
}

void GameManager::MedkitPicked() { medKitPickupPopUp->SetActive(false); }

void GameManager::UpdateGrenadeText() {
    grenadeTextCount->text = std::to_string(playerWeapons->weapon(player::kGrenadeSlot)->ammo);
}

}  // namespace game

namespace game {

void GameManager::DropGunOnDeath(const engine::Transform& where) {
    // Pickup 0 is the medkit: only the others are dropped.
    if (pickupsPrefabs.size() < 2) return;
    const int k = engine::Random::Range(1, int(pickupsPrefabs.size()));
    engine::Instantiate(pickupsPrefabs[size_t(k)], where.position(), where.rotation());
}

}  // namespace game
