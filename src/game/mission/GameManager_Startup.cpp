// How a map scene comes up: the controller's wake, enable and start, the scene
// references it gathers, the intro's end and the automatic-fire and aim-assist
// switches.
#include <string>

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "game/frontend/EnableGame.h"
#include "game/frontend/MainMenuManager.h"
#include "game/frontend/SquadSelection.h"
#include "game/mission/GameManager.h"
#include "game/mission/PlayerSpawnPoints.h"
#include "game/mission/SoundManager.h"
#include "game/state/SavedData.h"
#include "game/tdm/TDMPlayersHandlerScript.h"
#include "packages/ads/AdService.h"
#include "packages/player/PlayerController.h"
#include "packages/player/WeaponInventory.h"

namespace game {

engine::Ref<GameManager> GameManager::instance;

namespace {
// Floating damage numbers made at start and reused, so no object is made while shots land.
constexpr int kDamageTextPool = 20;

std::vector<engine::Ref<engine::Transform>> ChildrenOf(const engine::Ref<engine::GameObject>& holder) {
    std::vector<engine::Ref<engine::Transform>> out;
    for (engine::GameObject* child : holder->children()) out.emplace_back(child->transform());
    return out;
}
}  // namespace

// ---------------------------------------------------------------- wake

void GameManager::Awake() {
    // The player reads these from its own start, after every wake of the scene.
    WirePlayerHooks();
    WireKillHooks();

    if (!instance) instance = this;
    engine::PlayerPrefs::SetInt(SavedData::kAutoShoot, 1);
    Getting_dataFromScene();
    if (engine::Time::timeScale() <= 0) engine::Time::SetTimeScale(1);

    PlaySelection& sel = PlaySelection::Get();
    sel.sniperOn = sel.currentGameMode != GameMode::TDM && sel.currentMap != 0 && sel.currentMap != 3 &&
                   sel.currentLevel % 5 == 0;
    if (sel.sniperOn) {
        // A sniper scene reloaded mid-mission (restart from the pause panel)
        // still has Sniper as its mode; the interrupted mode it must go back to
        // is the one already kept, not Sniper itself.
        if (sel.currentGameMode != GameMode::Sniper) sel.ModeSniper = sel.currentGameMode;
        sel.currentGameMode = GameMode::Sniper;
        EnableGame::instance->cutScene->SetActive(false);
        // The sniper post has its own enemies, no intro hand-over and its own HUD.
        SiperGunSetup();
        return;
    }

    ChooseFaction();
    Shootingcontrols->SetActive(false);
    CrossHair->SetActive(false);
    // The first levels and every deathmatch show the squad and the cut-scene first.
    if (sel.currentLevel >= 4 && sel.currentGameMode != GameMode::TDM)
        ResetCamera();
    else
        Invoke("ResetCamera", SquadDisplayTime, [this] { ResetCamera(); });
    RunModeSetup();
}

void GameManager::WirePlayerHooks() {
    auto* controller = _activePlayer->GetComponent<player::PlayerController>();
    if (!controller) {
        engine::Debug::LogError("GameManager: the player body \"" + _activePlayer->name() +
                                "\" has no player controller");
        return;
    }
    player::PlayerHooks& hooks = controller->hooks;
    hooks.sniperOn.Wire(this, [] { return PlaySelection::Get().sniperOn; });
    hooks.grenadeMode.Wire(this, [] { return MainMenuManager::currentGameMode == GameMode::Grenade; });
    hooks.currentGun.Wire(this, [] { return PlaySelection::Get().currentGun; });
    hooks.grenadeFun.Wire(this, [] {
        if (SoundManager* sound = SoundManager::instance.get()) sound->Grenade_Fun();
    });
    hooks.updateGrenadeText.Wire(this, [this] { UpdateGrenadeText(); });
    hooks.autoShoot.Wire(this, [this] { return autoShoot; });
    hooks.setEnemyDetected.Wire(this, [](bool detected) { Enemy_Detected = detected; });
    hooks.reducePlayerHealth.Wire(this, [this](float damage) { ReducePlayerHealth(damage); });
    hooks.resetPlayerHealth.Wire(this, [this](float value) { ResetPlayerHealth(value); });
    hooks.activateNewPlayer.Wire(this, [this] { activateNewPlayer(); });
    WireFightHooks(*controller);
}

void GameManager::Getting_dataFromScene() {
    const EnableGame& scene = *EnableGame::instance;
    tdmObject = scene.TDM_Objectl;
    currentSpawnPoints = scene.TDM_PlayerSpawnPoints->GetComponent<PlayerSpawnPoints>();
    playerSpawnPoint = ChildrenOf(scene.PlayerSpawnPoint);
    spawnPoints = ChildrenOf(scene.TDM_PlayerSpawnPoints);
    companionSpawnpoint = ChildrenOf(scene.CompanionSpawnPoint);
    enemySpawnPoints = ChildrenOf(scene.EnemySpawnPont);
    bombPointsOne = scene.BombArray1;
    bombPointsTwo = scene.BombArray2;
    sniperSpawn = scene.sniperSpawn->transform();
    S_EnemiesSpawnPoints = ChildrenOf(scene.sniperEnemiesPos);
    HeliSpawnPoints = ChildrenOf(scene.HeliSpawnPoints);
}

void GameManager::ChooseFaction() {
    // A faction number the draw cannot give leaves the authored models in place.
    switch (SquadSelection::SquadNumber) {
        case 0:
            Enemies = ArmyPrefabs;
            grenadeEnemy = Grenad_ArmyPrefabs.at(0);
            break;
        case 1:
            Enemies = TerroristPrefabs;
            grenadeEnemy = Grenad_TerroristPrefabs.at(0);
            break;
        case 2:
            Enemies = cyberPrefabs;
            grenadeEnemy = Grenad_cyberPrefabs.at(0);
            break;
        default: break;
    }
}

void GameManager::ResetCamera() {
    EnableGame& scene = *EnableGame::instance;
    scene.cutScene->SetActive(false);
    Shootingcontrols->SetActive(true);
    CrossHair->SetActive(true);
    scene.ExplosiveBarrels->SetActive(true);
    if (RainTest) {
        engine::RenderSettings::SetSkybox(SkyboxMaterials.at(0));
        RainSnowEffects.at(0)->SetActive(true);
    } else {
        // Called at wake (level 4 on) this is still effect 0: the environment
        // is drawn at enable, just after.
        RainSnowEffects.at(size_t(EnvironmentNum))->SetActive(true);
    }
    if (MainMenuManager::currentGameMode != GameMode::TDM) ShowObjectiveWindow();
}

// ---------------------------------------------------------------- enable

void GameManager::OnEnable() {
    const PlaySelection& sel = PlaySelection::Get();
    const GameMode mode = sel.currentGameMode;

    playerStatsHolder = engine::FindObjectOfType<TDMPlayersHandlerScript>();
    if (TDMPlayersHandlerScript* roster = playerStatsHolder.get()) {
        // Every entry is free for a spawner to hand out.
        for (auto& entry : roster->TeamAPlayers) entry->isDead = true;
        for (auto& entry : roster->TeamBPlayers) entry->isDead = true;
    } else {
        engine::Debug::LogError("GameManager: the scene has no deathmatch roster");
    }

    if (mode == GameMode::TDM) {
        maxHealth = 100;
        playerHealth = 100;
        ReducePlayerHealth(0);
    }

    MissionLevelText->text =
        "CHAPTER " + std::to_string(sel.currentMap + 1) + " - " + std::to_string(sel.currentLevel);

    engine::GameObject* ragdoll = engine::Instantiate(PlayerRagdollPrefab);
    PlayerRagdoll = ragdoll;
    engine::GameObject* camera = ragdoll->children().at(0);
    camera->SetParent(nullptr, true);
    RagdollCamera = camera;
    ragdoll->SetActive(false);
    camera->SetActive(false);
    // The player's death view in a deathmatch.
    if (auto* pc = _activePlayer->GetComponent<player::PlayerController>()) {
        pc->deathView = PlayerRagdoll;
        pc->deathCamera = RagdollCamera;
    }

    MissionImage->sprite = MapSprites.at(size_t(sel.currentMap));

    EnvironmentNum = engine::Random::Range(0, int(RainSnowEffects.size()));
    engine::RenderSettings::SetSkybox(SkyboxMaterials.at(size_t(EnvironmentNum)));

    if (mode == GameMode::Grenade || mode == GameMode::Sniper) {
        AutoShootSettings(false);
        AutoAimSettings(false);
        autoFireBtn->gameObject()->SetActive(false);
    } else {
        // Wake has just written "autoShoot" := 1, so this is always on: every
        // mission starts with automatic fire, whatever the last one left.
        AutoShootSettings(true);
        autoFireBtn->SetIsOnWithoutNotify(SavedData::GetAutoShoot() == 1);
        AutoAimSettings(false);
        autoaimAssist->SetIsOnWithoutNotify(false);
    }
}

// ---------------------------------------------------------------- start

void GameManager::Start() {
    RemainingTime = 0;
    ads::AdService::Get().onBannerShown.AddListener({this, "BannerHIde"}, [this] { BannerHIde(); });

    for (int i = 0; i < kDamageTextPool; ++i) {
        engine::GameObject* number = engine::Instantiate(DamageText, DamageTextParent.get());
        number->SetActive(false);
    }

    if (SoundManager* sound = SoundManager::instance.get())
        sound->GamePlayMusic(MainMenuManager::currentGameMode == GameMode::TDM ? sound->TDMSound
                                                                                : sound->GamePlaySound);
    ResumeAllAudios();
}

// ---------------------------------------------------------------- switches

void GameManager::AutoShootSettings(bool on) {
    engine::PlayerPrefs::SetInt(SavedData::kAutoShoot, on ? 1 : 0);
    autoShoot = on;
    UIBlockerForAutoShoot->SetActive(false);
    autoShootpointer->SetActive(false);
    // Also ends the frozen auto-fire hint.
    engine::Time::SetTimeScale(1);
}

void GameManager::AutoAimSettings(bool on) {
    engine::PlayerPrefs::SetInt(SavedData::kAutoAimAssist, on ? 1 : 0);
    autoAimAssist = on;
    UIBlockerForAutoShoot->SetActive(false);
    autoShootpointer->SetActive(false);
    engine::Time::SetTimeScale(1);
}

}  // namespace game
