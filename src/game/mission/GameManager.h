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
//   GameManager_Health.cpp   health bar, deathmatch placement, medkit and grenade counts, the player's fight hooks
//   GameManager_Medkit.cpp   medkits, the grenade pack offer and the pickup notices
//   GameManager_Hud.cpp      objective window and deathmatch scores
//   GameManager_Audio.cpp    muting, unmuting and the first banner
//   GameManager_Objectives.cpp  mission start, the count-downs, kill and bomb counters
//   GameManager_Spawning.cpp    the per-level data steps, opening waves and replacements
//   GameManager_Tutorial.cpp    the first mission's tutorial
//   GameManager_Kills.cpp       kill accounting, headshots, streaks and the kill feed
//   GameManager_MatchEnd.cpp    a mission's win and loss, rewards and the way on
//   GameManager_Exits.cpp       pause, resume, restart, home and the scene load
//   GameManager_TdmOutcome.cpp  the deathmatch's status line, outcome and results panels
#include <functional>
#include <vector>

#include "engine/Animator.h"
#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Render.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/UI.h"
#include "game/economy/RewardedVideoClaim.h"
#include "game/state/PlaySelection.h"
#include "packages/ai/OwnerRecord.h"

namespace player {
class PlayerController;
class WeaponInventory;
}
namespace killfeed {
struct KillFeedEntry;
struct LocalKillRecord;
enum class DisplayMode;
class KillFeedWidget;
class LocalKillView;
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
    engine::Ref<engine::GameObject> playerCamera;      // the camera rig; its first child is the camera
    bool _isGunActive = false;                         // when true, enemies drop nothing
    std::vector<engine::Prefab> pickupsPrefabs;        // [1] the knife-and-grenade start pickup

    // ================================================================ objective window
    engine::Ref<engine::GameObject> MissionDialogue;
    engine::Ref<engine::Text> missionText, missionTextTwo, missionTextThree;
    engine::Ref<engine::GameObject> bombDiffusePanel;
    engine::Ref<engine::Text> bombDiffusedText;
    engine::Ref<LevelController> level;  // the map's per-level enemy table
    int currentLevel = 0;
    engine::Ref<engine::GameObject> levelInfo;  // mission information panel, shown at the start
    engine::Ref<engine::GameObject> BombDiffusePopUp;
    engine::Ref<engine::GameObject> bombFillbar;
    engine::Ref<engine::Image> bombFiller;

    // ================================================================ tutorial
    engine::Ref<engine::GameObject> tutorialCanvas;
    std::vector<engine::Ref<engine::GameObject>> tutorialPanels, tutorialInstructions;

    // ================================================================ spawning
    int activeEnemies = 0;   // size of the opening wave
    int maxEnemies = 0;      // enemies this mission may create
    int spawnedEnemies = 0;  // created so far, helicopters included
    engine::Prefab companionPrefab;
    bool isCompanionDead = false;
    std::vector<engine::Prefab> S_Enemies;  // sniper-level ground enemies
    std::vector<engine::Prefab> Heli;       // sniper-level helicopters
    bool _HeliInstantiate = false;          // the next sniper spawn is a helicopter
    bool HeliInScene = false;

    // ================================================================ switches
    bool autoShoot = false, autoAimAssist = false;
    engine::Ref<engine::Toggle> autoFireBtn, autoaimAssist;
    engine::Ref<engine::GameObject> UIBlockerForAutoShoot, autoShootpointer;

    // ================================================================ aim assist (game/controls)
    engine::Ref<engine::Transform> AimingDirection;            // faces the player's aim point while aim assist is on
    std::vector<engine::Ref<engine::GameObject>> FireButtons;  // each a touch button; a lock stops their touch sharing

    // ================================================================ clocks and counters
    float missionTimeSeconds = 300;
    float startTimerSeconds = 3;
    bool starterTimeRunning = true;
    int bombsRemaining = 2;
    int totalScore = 50;  // team deathmatch points target
    bool isTdm = false;
    float RemainingTime = 0;
    bool timerIsRunning = false;
    bool isStartTdm = false;
    bool missionStarted = false;  // DisbaleCoRoutinePower has run
    int objectiveCount = 0;
    int levelBasedKills = 0;
    engine::Ref<engine::Text> startTimeText;  // its parent is its panel
    engine::Ref<engine::GameObject> timerPanel;
    engine::Ref<engine::Text> timeText;  // its parent is hidden while the timer is stopped
    engine::Ref<engine::Text> Time_Remaining_Pause, other_TimeRemainingPause, other_TimeRemainingWin,
        other_TimeRemainingLose;
    engine::Ref<engine::GameObject> sprintBtn, FireGrenadBtn, GrenadBtn, bullteBtn;

    // What the mission's end asked for, counted when each sequence starts and
    // when (game time), so a scene check can see the end without its panels.
    struct EndRequests {
        int rewardPanel = 0, gameLoose = 0, checkTdmScore = 0;
        double rewardPanelAt = -1, gameLooseAt = -1, checkTdmScoreAt = -1;  // game time of the last one
    } endRequests;

    // ================================================================ end, pause and reward panels
    // Shared by the mission's end, the deathmatch's outcome and the pause: the
    // panels a player leaves a match through, and the pay-out the double reward repeats.
    engine::Ref<engine::GameObject> gameWinPanel, gameLoosePanel;        // mission results
    engine::Ref<engine::GameObject> gameWinPanelTDM, gameLoosePanelTDM;  // deathmatch results
    engine::Ref<engine::GameObject> pausePanel, pausePanelTDM;
    engine::Ref<engine::GameObject> rewardPanel;  // the win's reward, before the results
    engine::Ref<engine::Text> rewardText;
    engine::Ref<engine::Text> battleRewards;  // the deathmatch panels' reward text
    int pointsScored = 0;                     // the last pay-out; what a double reward pays again
    bool PauseChk = false;                    // the pause panel is open
    bool WinChk = false;                      // scene data: interstitial 3 instead of 4 from an end panel
    bool RecentlyPlayedSniper = false;        // the mission that just ended was a sniper level
    bool _IsWin = false;                      // the deathmatch was won

    // ================================================================ match end (GameManager_MatchEnd.cpp)
    int rewardNum = 0;  // the consumable drawn for this win, 0 to 2
    int gunscount = 0;  // owned guns the gun reward's search passed over in this scene
    // The reward panel's pictures: [1] grenade, [2] medkit, [3] both, [4] coins; [0] is unused.
    std::vector<engine::Ref<engine::GameObject>> rewardsImg;
    std::vector<engine::Ref<engine::GameObject>> GunImages;  // one per gun id, in gun-id order
    // The results texts of the win, loss and pause panels.
    engine::Ref<engine::Text> other_playerPointsTextWin, other_playerPointsTextLose, other_playerPointsTextPause;
    engine::Ref<engine::Text> other_headshotTextWin, other_headshotTextLose, other_headshotTextPause;
    engine::Ref<engine::Text> other_RewardWin, other_RewardLoose, other_RewardPause;
    engine::Ref<engine::Text> other_modeWin, other_modeLoose, other_modePause;
    engine::Ref<engine::Text> rewardLvl, rewardLvlLoose;  // the level panels' reward texts
    engine::Ref<engine::GameObject> doubleRewardBtn, doubleRewardSuccess;
    std::vector<engine::Ref<engine::GameObject>> vfxScreen;  // at least three screen effects

    // ================================================================ pause and exits (GameManager_Exits.cpp)
    engine::Ref<engine::GameObject> LoadingDailog;  // the loading screen
    engine::Ref<engine::Image> loadingBar;
    engine::Ref<engine::Text> loadingText;
    engine::LoadHandle asyncLevelLoad;  // the load under way, once it has begun
    // The deathmatch pause panel's statistics.
    engine::Ref<engine::Text> playerPointsTextPause, enemyPointsTextPause, headshotTextPause;

    // ================================================================ deathmatch outcome (GameManager_TdmOutcome.cpp)
    engine::Ref<engine::Text> currentStatus;  // "Winning", "Losing" or "Draw" on the deathmatch HUD
    // The won match's panel: scores, rows of both teams in standings order,
    // the best player of team A and both teams' kill totals.
    engine::Ref<engine::Text> playerPointsTextWin, enemyPointsTextWin, headshotTextWin;
    std::vector<engine::Ref<class PlayerUI_Info>> A_Teamobjects, B_Teamobjects;
    engine::Ref<PlayerUI_Info> MVP_OfMatch;
    engine::Ref<engine::Text> A_TeamtotalKills, B_TeamtotalKills;
    // The lost match's panel: the same, with the best player of team B.
    engine::Ref<engine::Text> playerPointsTextLose, enemyPointsTextLose, headshotTextLose;
    std::vector<engine::Ref<PlayerUI_Info>> A_Teamobjects_Lose, B_Teamobjects_Lose;
    engine::Ref<PlayerUI_Info> MVP_OfMatch_Lose;
    engine::Ref<engine::Text> A_TeamtotalKills_Lose, B_TeamtotalKills_Lose;
    int bigNumber = 0;                       // the winning side's highest kill count
    int MVP = 0;                             // playerID of the winning side's best player
    int totalKills_A = 0, totalKills_B = 0;  // only ever added to, for the life of the scene
    // The won match's double-reward button and its confirmation: in a deathmatch
    // these are what the double reward hides and shows.
    engine::Ref<engine::GameObject> doubleRewardBtnTDM, doubleRewardSuccessTDM;
    // The match has been decided or left: later score checks, the clock's end
    // among them, pay and count nothing more.
    bool tdmDecided = false;
    // The scores of the last status update: a check that changed no score (a
    // headshot's) plays no lead cue.
    int statusPlayerScore = 0, statusEnemyScore = 0;

    // ================================================================ health and consumables
    float maxHealth = 100, playerHealth = 100;
    engine::Ref<engine::Image> healthSlider;
    int medKitsLeft = 0;
    engine::Ref<engine::Text> medkitCountText;
    engine::Ref<engine::GameObject> medKitPickupPopUp;
    engine::Ref<engine::Text> grenadeTextCount;
    int MediKiCount_LeaderBoard = 0;  // medkits used in this scene
    engine::Ref<engine::GameObject> UiBlocker;  // blocks the controls while a medkit is used
    engine::Ref<engine::GameObject> healParticles;
    // Short notices: health already full, health restored, coins picked up.
    engine::Ref<engine::GameObject> healtFullPopup, healthPickedPopUp, coinPickupPanel;
    engine::Ref<engine::GameObject> medKitPanel;  // the offer: a video for a medkit
    int currentWeapon = 0;                        // the slot in hand before the medkit
    engine::Ref<engine::GameObject> GrenadPackPanel, InsufficientPanel;
    bool grenadShow = false;  // the grenade pack has been offered in this mission
    engine::Ref<engine::GameObject> GrenadePopUp;  // the grenade warning marker

    // ================================================================ team deathmatch
    engine::Ref<TDMPlayersHandlerScript> playerStatsHolder;
    engine::Ref<engine::GameObject> tdmObject;
    engine::Ref<engine::GameObject> tdmScore;
    int playerScore = 0, enemyScore = 0;
    engine::Ref<engine::Text> playerPointsText, enemyPointsText;

    // ================================================================ kills, headshots and streaks
    int userPoints = 0, enemyPoints = 0, headShots = 0;  // the match's results copies and headshots
    int killStreak = 0;      // enemy bots the player killed in this life
    int matchMaxStreak = 0;  // longest streak of the match
    engine::Ref<engine::Animator> playerPointsAnim, enemyPointsAnim;  // "OurScore" and "Them"
    engine::Ref<engine::GameObject> headShotImage, KillShotImage;     // badges
    engine::Ref<engine::AudioSource> streakSource;
    std::vector<engine::AudioClip> streakSounds;  // at 3, at 4, at 5 and more
    engine::Prefab KillfeedPrefab, LocalKillPrefab;
    engine::Ref<engine::GameObject> KillfeedPanel, LocalKillPanel;
    engine::Ref<killfeed::LocalKillView> LocalKillIndividual;
    engine::Ref<killfeed::KillFeedWidget> killFeed;  // the scene's kill-feed package
    std::vector<engine::Sprite> gunsIcon;            // by gun id
    engine::Ref<engine::GameObject> damageHud;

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
    // A knife-and-grenade enemy's death leaves one of the droppable pickups.
    void DropGunOnDeath(const engine::Transform& where);
    // ---- medkits (GameManager_Medkit.cpp)
    void useMedKit();
    void MedKitWeapon();
    void ParticlesOn();
    void EnableHealParticles();
    void DisbaleHealthEffect();
    void WatchRewardedVideoForMedKit();
    void MedkitRewardComplete();
    void CloseMedKitPopup();
    // A medkit pickup walked over: one more medkit for this mission, with its notice.
    void MedkitPickup();
    void DisableMedKitPopUp();
    // ---- notices
    void healthPickedUp();
    void CoinPicked();
    void DisableCoinPickupPanel();
    void DisableHealthFull();
    // ---- the grenade pack
    void GrenadPack();
    void GrenadPackYes();
    void GrenadPackNo();

    // ================================================================ HUD (GameManager_Hud.cpp)
    void ShowObjectiveWindow();
    void UpdateScore();
    // A floating number where a hit zone took damage, from the pool.
    void DamagePrint(float damageValue, const engine::Transform* DamagePosition);

    // ================================================================ objectives (GameManager_Objectives.cpp)
    void DisableObjectiveWindow();
    void DisbaleCoRoutinePower();
    void Update() override;
    void UpdateObjective();
    void DiffuseBombUpdateKillObjective();
    void DiffuseBombUpdateObjective();
    void BombDiffusePanelOn(float offTime);
    void DisplayStartTime(float t);
    void DisplayTime(float t);
    // The loss sequence starts this long after a death or a clock that ran out.
    static constexpr float kLossDelay = 1;
    // The enemies of the current level; a level past the map's table logs one
    // error line and counts as the table's last entry.
    int LevelEnemies();

    // ================================================================ spawning (GameManager_Spawning.cpp)
    void SetLevelData();
    void SetBombDiffuseData();
    void SetCompanionLevelData();
    void SetTimeTrialData();
    void SetKnifeGrenadeData();
    void SetSniperLevelData();
    void SpawnEnemy(float delay);
    void SpawnGrenadeEnemy(float delay);
    void SpawnSniperEnemies(float delay);
    void SpawnCompanion(float delay);
    void battlefieldMusic();
    // Opening wave size by level number; above 60 the size stays `current`.
    static int OpeningWave(int level, int current);

    // ================================================================ tutorial (GameManager_Tutorial.cpp)
    engine::Routine TutorialSettings();

    // ================================================================ kills (GameManager_Kills.cpp)
    // A deathmatch score: an enemy bot died (team A scores) or a friendly one did.
    void AddEnemiesKilled();
    void AddPlayerKilled();
    // One of the player's shots hit an enemy's head.
    void AddHeadShots();
    void DisableHeadshotImage();
    // The player killed an enemy bot in a deathmatch: the streak grows and is checked.
    void AddKillStreak();
    void CheckKillStreak();
    // Once per death of the player.
    void Death();
    engine::Sprite GetWeapon(int id) const;
    void SetKillFeed(const killfeed::KillFeedEntry& feed);
    void SetLocalKillFeed(const killfeed::LocalKillRecord& info, killfeed::DisplayMode display);

    // ================================================================ match end (GameManager_MatchEnd.cpp)
    // The objective is met: 2 s later the reward panel, 3 s of real time after
    // that the claim, then the pay-out and, 1 s later, the win panel.
    void RewardPanel();
    void selectRewardForPlayer();
    void ClaimReward();
    engine::Routine GameWin(float time);
    // The player died or the clock ran out: `time` seconds later the loss panel.
    void GameLoose(float time);
    // The results texts and, outside a pause, the pay-out.
    void GameEnd_OtherModes();
    // The results panel's double-reward button, and what its video pays.
    void ShowRewardedVideoFor2xCoins();
    void DoubleReward();
    bool doubleRewardPaid() const { return doubleRewardPaid_; }
    engine::Routine success2xRewardPanel();
    void ShowVFX();
    // The results panel's next-level button.
    void Next_Level();
    void Gun_Unlock(int gunId);
    // The mission's pay-out: 2000, 100 a kill, 50 a headshot.
    static int MissionReward(int kills, int headshots);

    // ================================================================ pause and exits (GameManager_Exits.cpp)
    void Pause();
    void Resume();
    void Restart();
    void Home();
    engine::Routine Loading(std::string sceneName);
    // The load's progress on the loading screen, each frame once a load has begun.
    void LateUpdate() override;

private:
    // ---- match end
    // A mission ends once: the first of the win and the loss decides, and a
    // second request of either is only counted.
    bool missionEnded_ = false;
    // A double reward waits for its video to be watched to the end, and is paid once.
    RewardedVideoClaim doubleRewardVideo_{this, "DoubleReward"};
    bool doubleRewardPaid_ = false;
    // A medkit for a video waits for that video only.
    RewardedVideoClaim medkitVideo_{this, "MedkitRewardComplete"};
    engine::Routine RewardPanelRoutine();
    engine::Routine GameLooseRoutine(float time);
    engine::Routine displayVFX();
    void RestoreInterruptedMode();
    // Steps 1 to 3 of the results: the texts, and `pointsScored`.
    int ShowResults();
    // ---- pause and exits
    // An exit has begun: the scene is going, a second tap changes nothing.
    bool leaving_ = false;
    void ShowExitInterstitial();
    void CloseMatchBookkeeping();

public:

    // ================================================================ deathmatch outcome (GameManager_TdmOutcome.cpp)
    void CheckTDMScore();
    // The decided match: saved count, pay-out for a win, time stopped, results.
    void TDMGameWin();
    void TDMGameLoose();
    // The match's results panels and bookkeeping; also run by Restart, Home and
    // Next Level of a deathmatch before the next scene loads.
    void GameEnd();

    // ================================================================ audio and ads (GameManager_Audio.cpp)
    void BannerHIde();
    void ResumeAllAudios();
    void MuteAllAudios();

private:
    enum class Wave { Soldiers, Grenadiers, Snipers };
    void DataStep(Wave wave, const char* modeName);
    engine::Routine OpeningWaveRoutine(Wave wave);
    engine::Routine SpawnEnemyAfter(float delay);
    engine::Routine SpawnGrenadeEnemyAfter(float delay);
    engine::Routine SpawnSniperEnemiesAfter(float delay);
    engine::Routine SpawnCompanionAfter(float delay);
    void SpawnOne(Wave wave, float delay);
    bool levelPastTableLogged_ = false;
    bool tutorialRunning_ = false;
    void WirePlayerHooks();
    // The player's fight: its record, deathmatch respawn, reload cue, pickups.
    void WireFightHooks(player::PlayerController& controller);
    ai::OwnerRecord playerRecord_;
    // Kills: the player's streak, death and headshots, and the kill feed.
    void WireKillHooks();
    void PlaceRow(const engine::Prefab& row, const engine::Ref<engine::GameObject>& panel,
                  const std::function<void(engine::GameObject&)>& init);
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
