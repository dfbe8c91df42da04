// The per-mode setups run at wake, and the loadouts that go with two of them.
#include <string>

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Rigidbody.h"
#include "game/frontend/MainMenuManager.h"
#include "game/mission/GameManager.h"
#include "game/mission/SoundManager.h"
#include "game/services/AnalyticsEvents.h"
#include "game/state/SavedData.h"
#include "packages/analytics/AnalyticsService.h"
#include "packages/player/WeaponInventory.h"
#include "packages/player/WeaponSlots.h"

namespace game {

namespace {
constexpr size_t kTdmMusic = 0;
constexpr size_t kMissionMusic = 1;
constexpr int kFreeMedkits = 2;  // every mission adds these to the ones the player keeps
constexpr float kTdmMissionSeconds = 240;
}  // namespace

void GameManager::RunModeSetup() {
    switch (MainMenuManager::currentGameMode) {
        case GameMode::TDM: TDMSetup(); break;
        case GameMode::LevelBased: LevelBasedSetup(); break;
        case GameMode::BombDiffuse: DiffuseBombSetup(); break;
        case GameMode::Grenade:
            KnifeGrenadeLoadout();
            KnifeGrenadeSetup();
            break;
        case GameMode::MiniGun:
            MiniGunLoadout();
            MiniGunSetup();
            break;
        case GameMode::Companion: CompanionBasedSetup(); break;
        case GameMode::TimeTrial: TimeTrialSetup(); break;
        case GameMode::Sniper:
            // Only the sniper rule of wake makes a sniper mission; a Sniper mode
            // left over on a map without sniper posts has no setup.
            engine::Debug::LogWarning("GameManager: a Sniper mission on a map without sniper levels has no setup");
            break;
    }
}

// ---------------------------------------------------------------- the setups

void GameManager::TDMSetup() {
    PlayMusic(kTdmMusic);
    if (SoundManager* sound = SoundManager::instance.get()) sound->TDM_Start();
    activateNewPlayer();
    starterTimeRunning = true;
    isTdm = true;
    tdmObject->SetActive(true);
    totalScore = MainMenuManager::tdmPoints;
    UpdateScore();
    missionTimeSeconds = kTdmMissionSeconds;
    analytics::AnalyticsService::Get().NewProgressionEvent(analytics::ProgressionStatus::Start,
                                                           AnalyticsEvents::TDMModeStart);
}

void GameManager::LevelBasedSetup() {
    PlayMusic(kMissionMusic);
    GiveMedkits();
    ShowPanelOf(objcount);
    RandomStart();
}

void GameManager::DiffuseBombSetup() {
    PlayMusic(kMissionMusic);
    GiveMedkits();
    ShowPanelOf(objcount);
    RandomStart();
}

void GameManager::TimeTrialSetup() {
    PlayMusic(kMissionMusic);
    GiveMedkits();
    ShowPanelOf(objcount);
    RandomStart();
}

void GameManager::CompanionBasedSetup() {
    PlayMusic(kMissionMusic);
    GiveMedkits();
    ShowPanelOf(objcount);
    RandomStart();
}

void GameManager::KnifeGrenadeSetup() {
    // No mission music: the grenade missions play with the scene's own music only.
    GiveMedkits();
    ShowPanelOf(objcount);
    ShowPanelOf(levelNumber);
    RandomStart();
    // The pickup may land on the player's own spawn point.
    const int at = engine::Random::Range(0, int(playerSpawnPoint.size()));
    const engine::Transform& point = *playerSpawnPoint.at(size_t(at));
    engine::Instantiate(pickupsPrefabs.at(1), point.position(), point.rotation());
}

void GameManager::MiniGunSetup() {
    PlayMusic(kMissionMusic);
    GiveMedkits();
    ShowPanelOf(objcount);
    ShowPanelOf(levelNumber);
    RandomStart();
}

void GameManager::SiperGunSetup() {
    PlayMusic(kMissionMusic);
    GiveMedkits();
    ShowPanelOf(objcount);
    ShowPanelOf(levelNumber);

    engine::Transform& body = *_activePlayer->transform();
    body.setRotation(sniperSpawn->rotation());
    body.setPosition(sniperSpawn->position());
    ShowRig();
    // The post is a fixed place: the player may only fall or climb onto it.
    if (auto* rb = _activePlayer->GetComponent<engine::Rigidbody>())
        rb->constraints = engine::RigidbodyConstraints::FreezeAll & ~uint32_t(engine::RigidbodyConstraints::FreezePositionY);

    // Wake runs before the environment is drawn, so this is effect 0.
    RainSnowEffects.at(size_t(EnvironmentNum))->SetActive(true);
    for (auto& obj : JoyStickOff) obj->SetActive(false);
    for (auto& obj : OnThings) obj->SetActive(true);
    ShowObjectiveWindow();
}

// ---------------------------------------------------------------- loadouts

void GameManager::KnifeGrenadeLoadout() {
    player::WeaponInventory& inv = *playerWeapons;
    inv.firstWeapon = player::kGrenadeSlot;
    inv.backupWeapon = player::kKnifeSlot;
    for (auto& weapon : inv.weapons) weapon->owned = false;
    inv.weapon(player::kGrenadeRespawnSlot)->selectable = false;
    for (int slot : {player::kGrenadeSlot, player::kKnifeSlot}) {
        inv.weapon(slot)->owned = true;
        inv.weapon(slot)->selectable = true;
    }
}

void GameManager::MiniGunLoadout() {
    player::WeaponInventory& inv = *playerWeapons;
    for (auto& weapon : inv.weapons) weapon->owned = false;
    for (int slot : {player::kMinigunSlot, player::kMinigunPartnerSlot}) {
        inv.weapon(slot)->owned = true;
        inv.weapon(slot)->selectable = true;
    }
}

// ---------------------------------------------------------------- shared steps

void GameManager::PlayMusic(size_t clip) {
    engine::AudioSource& music = *gameMusic;
    music.clip = inGameMusic.at(clip);
    music.loop = true;
    // The player's music setting covers this music too: with music off the
    // mission is as silent as the menu, the authored level is kept otherwise.
    if (engine::PlayerPrefs::GetInt(SavedData::kMusic) != 1) music.volume = 0;
    music.Play();
}

void GameManager::GiveMedkits() {
    medKitsLeft = SavedData::GetMedKitCountInMission() + kFreeMedkits;
    UpdateMedkitCount();
}

void GameManager::ShowPanelOf(const engine::Ref<engine::Text>& text) { text->gameObject()->parent()->SetActive(true); }

void GameManager::RandomStart() {
    spawnPointNum = engine::Random::Range(0, int(playerSpawnPoint.size()));
    const engine::Transform& point = *playerSpawnPoint.at(size_t(spawnPointNum));
    engine::Transform& body = *_activePlayer->transform();
    body.setPosition(point.position());
    body.setRotation(point.rotation());
    ShowRig();
}

void GameManager::ShowRig() {
    if (engine::GameObject* rig = _activePlayer->parent()) rig->SetActive(true);
}

}  // namespace game
