// The player's health bar, its placement in team deathmatch, the medkit and
// grenade counts of the HUD, and the hooks of the player's fight.
#include <string>

#include "engine/Random.h"
#include "game/mission/GameManager.h"
#include "game/mission/PlayerSpawnPoints.h"
#include "game/mission/SoundManager.h"
#include "game/tdm/PlayerInfo.h"
#include "game/tdm/TDMPlayersHandlerScript.h"
#include "packages/player/PlayerController.h"
#include "packages/player/WeaponInventory.h"
#include "packages/player/WeaponSlots.h"

namespace game {

void GameManager::WireFightHooks(player::PlayerController& controller) {
    player::PlayerHooks& hooks = controller.hooks;
    hooks.isTdm.Wire(this, [this] { return isTdm; });
    // The player's shots carry its own deathmatch entry, so the bots' glue can
    // credit it; outside a deathmatch (or without the entry) a record of its
    // own, made once per scene, still tells the glue the player shot.
    hooks.currentInfo.Wire(this, [this]() -> ai::OwnerRecord {
        if (const TDMPlayersHandlerScript* roster = playerStatsHolder.get())
            for (const PlayerInfoRef& entry : roster->TeamAPlayers)
                if (entry && entry->playerName == roster->ownPlayerName) return entry;
        if (!playerRecord_) {
            const TDMPlayersHandlerScript* roster = playerStatsHolder.get();
            playerRecord_ = std::make_shared<PlayerInfo>(56, roster ? roster->ownPlayerName : std::string("Player"));
        }
        return playerRecord_;
    });
    hooks.reloadingFun.Wire(this, [] {
        if (SoundManager* sound = SoundManager::instance.get()) sound->ReloadingFun();
    });
    hooks.medkitPickup.Wire(this, [this] { MedkitPickup(); });
    hooks.grenadPack.Wire(this, [this] { GrenadPack(); });
}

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
