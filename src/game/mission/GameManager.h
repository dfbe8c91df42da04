#pragma once
// The mission controller: one per map scene, made by the scene's start-up
// object (EnableGame) and reached by the rest of the mission through
// `instance`. It brings a map scene up in the selected mode: registers itself,
// gathers the scene's spawn points, turns the level into a sniper level where
// the rule says so, picks the faction's enemy models, runs the intro and calls
// the mode's setup, which places the player, gives the loadout, starts the
// music and shows the HUD.
//
// One header, one source file per concern:
//   GameManager_Startup.cpp  wake, enable, start, scene references, intro, switches
//   GameManager_Setups.cpp   the per-mode setups and loadouts
//   GameManager_Health.cpp   health bar, deathmatch placement, medkit and grenade counts
//   GameManager_Hud.cpp      objective window and deathmatch scores
//   GameManager_Audio.cpp    muting, unmuting and the first banner
#include <vector>

#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Render.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/UI.h"
#include "game/state/PlaySelection.h"

namespace player {
class WeaponInventory;
}

namespace game {

class LevelController;
class PlayerSpawnPoints;
class TDMPlayersHandlerScript;

class GameManager : public engine::Component {
public:
    // ================================================================ registration
    // The current scene's controller: set by the first one that wakes while it
    // is unset, so a reloaded scene's controller takes it once the old one is gone.
    static engine::Ref<GameManager> instance;
    // Headshots of the current mission outside team deathmatch; outlives a reload.
    static inline int& headshotLvlScore = PlaySelection::Get().headshotLvlScore;
    // The player's aim rests on an enemy; the player keeps it up to date.
    static inline bool& Enemy_Detected = PlaySelection::Get().Enemy_Detected;

    // ================================================================ enemy models
    std::vector<engine::Prefab> ArmyPrefabs, TerroristPrefabs, cyberPrefabs;
    // Grenade-mode enemies of each faction; only element 0 is used.
    std::vector<engine::Prefab> Grenad_ArmyPrefabs, Grenad_TerroristPrefabs, Grenad_cyberPrefabs;
    std::vector<engine::Prefab> Enemies;  // the chosen faction's soldiers
    engine::Prefab grenadeEnemy;          // the chosen faction's grenade-mode enemy

    // ================================================================ intro, view, environment
    float SquadDisplayTime = 0;  // seconds the squad display and cut-scene run first
    engine::Ref<engine::GameObject> Shootingcontrols, CrossHair;
    bool RainTest = false;  // always environment 0
    std::vector<engine::Material> SkyboxMaterials;
    std::vector<engine::Ref<engine::GameObject>> RainSnowEffects;  // same index as the skies
    int EnvironmentNum = 0;
    std::vector<engine::Ref<engine::GameObject>> JoyStickOff;  // hidden in a sniper mission
    std::vector<engine::Ref<engine::GameObject>> OnThings;     // shown in a sniper mission

    // ================================================================ music
    std::vector<engine::AudioClip> inGameMusic;  // [0] team deathmatch, [1] missions
    engine::Ref<engine::AudioSource> gameMusic;  // the controller's own music player

    // ================================================================ the player
    engine::Ref<engine::GameObject> _activePlayer;  // the body; its parent is the rig
    engine::Ref<player::WeaponInventory> playerWeapons;
    engine::Prefab PlayerRagdollPrefab;
    engine::Ref<engine::GameObject> PlayerRagdoll, RagdollCamera;  // made hidden at enable
    int spawnPointNum = 0;

    // ================================================================ mission HUD
    engine::Ref<engine::Text> MissionLevelText;
    engine::Ref<engine::Image> MissionImage;
    std::vector<engine::Sprite> MapSprites;  // one per map number
    engine::Ref<engine::Text> objcount, levelNumber;  // their parents are the HUD panels
    engine::Prefab DamageText;
    engine::Ref<engine::GameObject> DamageTextParent;  // holds the pool of damage numbers
    std::vector<engine::Prefab> pickupsPrefabs;        // [1] the knife-and-grenade start pickup

    // ================================================================ objective window
    engine::Ref<engine::GameObject> MissionDialogue;
    engine::Ref<engine::Text> missionText, missionTextTwo, missionTextThree;
    engine::Ref<engine::GameObject> bombDiffusePanel;
    engine::Ref<engine::Text> bombDiffusedText;
    engine::Ref<LevelController> level;  // the map's per-level enemy table
    int currentLevel = 0;

    // ================================================================ switches
    bool autoShoot = false, autoAimAssist = false;
    engine::Ref<engine::Toggle> autoFireBtn, autoaimAssist;
    engine::Ref<engine::GameObject> UIBlockerForAutoShoot, autoShootpointer;

    // ================================================================ clocks and counters
    float missionTimeSeconds = 300;
    float startTimerSeconds = 3;
    bool starterTimeRunning = true;
    int bombsRemaining = 2;
    int totalScore = 50;  // team deathmatch points target
    bool isTdm = false;
    float RemainingTime = 0;

    // ================================================================ health and consumables
    float maxHealth = 100, playerHealth = 100;
    engine::Ref<engine::Image> healthSlider;
    int medKitsLeft = 0;
    engine::Ref<engine::Text> medkitCountText;
    engine::Ref<engine::GameObject> medKitPickupPopUp;
    engine::Ref<engine::Text> grenadeTextCount;

    // ================================================================ team deathmatch
    engine::Ref<TDMPlayersHandlerScript> playerStatsHolder;
    engine::Ref<engine::GameObject> tdmObject;
    engine::Ref<engine::GameObject> tdmScore;
    int playerScore = 0, enemyScore = 0;
    engine::Ref<engine::Text> playerPointsText, enemyPointsText;

    // ================================================================ gathered from EnableGame at wake
    engine::Ref<PlayerSpawnPoints> currentSpawnPoints;
    std::vector<engine::Ref<engine::Transform>> playerSpawnPoint, spawnPoints, companionSpawnpoint,
        enemySpawnPoints;
    std::vector<engine::Ref<engine::GameObject>> bombPointsOne, bombPointsTwo;
    engine::Ref<engine::Transform> sniperSpawn;
    std::vector<engine::Ref<engine::Transform>> S_EnemiesSpawnPoints, HeliSpawnPoints;

    // ================================================================ start-up (GameManager_Startup.cpp)
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Getting_dataFromScene();
    // Ends the intro and hands the view to the player.
    void ResetCamera();
    void AutoShootSettings(bool on);
    void AutoAimSettings(bool on);

    // ================================================================ mode setups (GameManager_Setups.cpp)
    void TDMSetup();
    void LevelBasedSetup();
    void DiffuseBombSetup();
    void TimeTrialSetup();
    void KnifeGrenadeSetup();
    void MiniGunSetup();
    void CompanionBasedSetup();
    void SiperGunSetup();

    // ================================================================ health (GameManager_Health.cpp)
    void ReducePlayerHealth(float damage);
    void ResetPlayerHealth(float value);
    // Places the player at a random deathmatch spawn point.
    void activateNewPlayer();
    void UpdateMedkitCount();
    void MedkitPicked();
    void UpdateGrenadeText();

    // ================================================================ HUD (GameManager_Hud.cpp)
    void ShowObjectiveWindow();
    void UpdateScore();

    // ================================================================ audio and ads (GameManager_Audio.cpp)
    void BannerHIde();
    void ResumeAllAudios();
    void MuteAllAudios();

private:
    void WirePlayerHooks();
    void ChooseFaction();
    void RunModeSetup();
    void KnifeGrenadeLoadout();
    void MiniGunLoadout();
    // The shared steps of the setups.
    void PlayMusic(size_t clip);
    void GiveMedkits();
    void ShowPanelOf(const engine::Ref<engine::Text>& text);
    void RandomStart();
    void ShowRig();
};

}  // namespace game
