// How many enemies a mission has and how they enter the map: the per-level
// data step of each mode, the opening wave, the one-for-one replacements, the
// companion and the sniper level's alternation of ground posts and helicopters.
#include <algorithm>
#include <string>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "game/frontend/MainMenuManager.h"
#include "game/mission/GameManager.h"
#include "game/mission/HeliPointHolder.h"
#include "game/mission/LevelController.h"
#include "game/mission/SoundManager.h"
#include "game/services/AnalyticsEvents.h"
#include "game/tdm/TDMPlayersHandlerScript.h"
#include "game/tdm/tdmAI.h"
#include "packages/analytics/AnalyticsService.h"
#include "packages/vehicle/PathFollower.h"
#include "packages/vehicle/WaypointPath.h"

namespace game {

namespace {
constexpr float kWaveStep = 2;           // the opening enemies appear 2, 4, 6, … s after the start
constexpr float kHeliRetryDelay = 0.2f;  // a helicopter turn that cannot fly becomes a ground turn
constexpr float kBattlefieldFirst = 1, kBattlefieldEvery = 15;
// Both roster searches stop here even when a team list is longer; a shorter list is bounded by its
// own size.
constexpr size_t kRosterBots = 4;  // indices 0 to 3 of a team list

// The list must not be empty, since at() then throws for whatever index was drawn. The result
// refers into the list itself, so the list must not change while the reference is in use.
template <class T>
const T& Draw(const std::vector<T>& from) {
    return from.at(size_t(engine::Random::Range(0, int(from.size()))));
}

// The first free entry of team B among indices 0 to 3, taken.
PlayerInfo* TakeFirstFree(std::vector<PlayerInfoRef>& team) {
    for (size_t i = 0; i < std::min(kRosterBots, team.size()); ++i)
        if (team[i]->isDead) {
            // A set isDead means the entry is free to hand out, as OnEnable leaves the whole
            // roster; clearing it keeps the next spawn from taking the same identity.
            team[i]->isDead = false;
            return team[i].get();
        }
    return nullptr;
}

// Every free entry among `from` to 3 taken in turn; the unit keeps the last.
PlayerInfo* TakeEveryFree(std::vector<PlayerInfoRef>& team, size_t from) {
    // With entries 0 to 3 all free and from = 0, one call claims all four and returns entry 3. A
    // second call returns null until an entry is marked free again.
    PlayerInfo* last = nullptr;
    for (size_t i = from; i < std::min(kRosterBots, team.size()); ++i)
        if (team[i]->isDead) {
            team[i]->isDead = false;
            last = team[i].get();
        }
    return last;
}

// Changes nothing on a unit that has no tdmAI component.
void GiveIdentity(engine::GameObject* unit, const PlayerInfo* entry) {
    if (!entry) return;  // the unit keeps its authored identity
    if (auto* glue = unit->GetComponent<tdmAI>()) glue->TakeIdentity(*entry);
}
}  // namespace

// Bands are inclusive and take the zero-based level: 19 gives 4, 20 gives 5. Above 60 the count
// passed in stands, so activeEnemies keeps the value it already had.
int GameManager::OpeningWave(int level, int current) {
    if (level <= 9) return 3;
    if (level <= 19) return 4;
    if (level <= 30) return 5;
    if (level <= 60) return 6;
    return current;
}

// ---------------------------------------------------------------- data steps

void GameManager::DataStep(Wave wave, const char* modeName) {
    const PlaySelection& sel = PlaySelection::Get();
    currentLevel = sel.currentLevel;
    // Needs currentLevel from the line above, as does LevelEnemies below.
    activeEnemies = OpeningWave(currentLevel, activeEnemies);
    // The sniper wave starts after the texts; the others before.
    if (wave != Wave::Snipers) StartCoroutine(OpeningWaveRoutine(wave));
    // In time even for a wave already started, because each spawn compares with maxEnemies only
    // after its own delay.
    maxEnemies = LevelEnemies();
    // Players see levels counted from 1, while the analytics event below sends the zero-based
    // number.
    levelNumber->text = "Level : " + std::to_string(sel.currentLevel + 1);
    objcount->text = "0 / " + std::to_string(maxEnemies);
    if (wave == Wave::Snipers) StartCoroutine(OpeningWaveRoutine(wave));
    UpdateGrenadeText();
    analytics::AnalyticsService::Get().NewProgressionEvent(
        analytics::ProgressionStatus::Start,
        std::string(modeName) + " Level " + std::to_string(currentLevel) + " Start Map " + std::to_string(sel.currentMap));
}

void GameManager::SetLevelData() {
    timerPanel->SetActive(false);
    DataStep(Wave::Soldiers, "LevelBased");
}

void GameManager::SetBombDiffuseData() {
    timerPanel->SetActive(true);
    // One bomb of each site; the others stay hidden.
    if (!bombPointsOne.empty()) Draw(bombPointsOne)->SetActive(true);
    if (!bombPointsTwo.empty()) Draw(bombPointsTwo)->SetActive(true);
    DataStep(Wave::Soldiers, "BombDiffuse");
}

void GameManager::SetCompanionLevelData() {
    InvokeRepeating("battlefieldMusic", kBattlefieldFirst, kBattlefieldEvery, [this] { battlefieldMusic(); });
    timerPanel->SetActive(false);
    // Uses the index RandomStart drew for the player, so the companion list needs at least as many
    // points as the player's list; a shorter one can make at() throw.
    const engine::Transform& at = *companionSpawnpoint.at(size_t(spawnPointNum));
    engine::Instantiate(companionPrefab, at.position(), engine::Quaternion::identity());
    // This mode's clock starts here and not in DisbaleCoRoutinePower. While it runs, Update shows
    // the timer panel again, although it was hidden above.
    timerIsRunning = true;
    DataStep(Wave::Soldiers, "Companion");
}

void GameManager::SetTimeTrialData() {
    timerPanel->SetActive(true);
    DataStep(Wave::Soldiers, "TimeTrial");
}

void GameManager::SetKnifeGrenadeData() { DataStep(Wave::Grenadiers, "Grenade"); }

void GameManager::SetSniperLevelData() {
    timerPanel->SetActive(false);
    DataStep(Wave::Snipers, "Sniper");
}

engine::Routine GameManager::OpeningWaveRoutine(Wave wave) {
    // Each spawn waits in its own routine alongside this loop. With three enemies the spawns start
    // at 0, 2 and 4 s and the units appear at 2, 4 and 6 s.
    for (int i = 0; i < activeEnemies; ++i) {
        SpawnOne(wave, kWaveStep);
        co_await engine::WaitForSeconds(kWaveStep);
    }
}

void GameManager::SpawnOne(Wave wave, float delay) {
    switch (wave) {
        case Wave::Soldiers: SpawnEnemy(delay); break;
        case Wave::Grenadiers: SpawnGrenadeEnemy(delay); break;
        case Wave::Snipers: SpawnSniperEnemies(delay); break;
    }
}

// ---------------------------------------------------------------- one enemy

void GameManager::SpawnEnemy(float delay) { StartCoroutine(SpawnEnemyAfter(delay)); }
void GameManager::SpawnGrenadeEnemy(float delay) { StartCoroutine(SpawnGrenadeEnemyAfter(delay)); }
void GameManager::SpawnSniperEnemies(float delay) { StartCoroutine(SpawnSniperEnemiesAfter(delay)); }
void GameManager::SpawnCompanion(float delay) { StartCoroutine(SpawnCompanionAfter(delay)); }

engine::Routine GameManager::SpawnEnemyAfter(float delay) {
    co_await engine::WaitForSeconds(delay);
    // Tested after the wait because several spawns can be pending together. With 9 of 10 spawned
    // and two pending, the first makes the tenth and the second gives up. No wait may come between
    // this test and the increment.
    if (spawnedEnemies >= maxEnemies) co_return;
    const engine::Prefab& soldier = Draw(Enemies);
    const engine::Transform& at = *Draw(enemySpawnPoints);
    engine::GameObject* unit = engine::Instantiate(soldier, at.position(), engine::Quaternion::identity());
    ++spawnedEnemies;
    if (playerStatsHolder) GiveIdentity(unit, TakeFirstFree(playerStatsHolder->TeamBPlayers));
}

engine::Routine GameManager::SpawnGrenadeEnemyAfter(float delay) {
    co_await engine::WaitForSeconds(delay);
    if (spawnedEnemies >= maxEnemies) co_return;
    const engine::Transform& at = *Draw(enemySpawnPoints);
    engine::GameObject* unit = engine::Instantiate(grenadeEnemy, at.position(), engine::Quaternion::identity());
    ++spawnedEnemies;
    if (playerStatsHolder) GiveIdentity(unit, TakeEveryFree(playerStatsHolder->TeamBPlayers, 0));
}

engine::Routine GameManager::SpawnSniperEnemiesAfter(float delay) {
    co_await engine::WaitForSeconds(delay);
    const bool full = spawnedEnemies >= maxEnemies;
    if (_HeliInstantiate && !full) {
        const engine::Transform& start = *Draw(HeliSpawnPoints);
        auto* holder = start.gameObject()->GetComponent<HeliPointHolder>();
        // A helicopter turn is refused if this point already holds one or if HeliInScene is set.
        if ((holder && holder->Heli) || HeliInScene) {
            engine::Debug::Log("else spawnPoint");
            // The refused turn creates and counts nothing. The flip at the end makes the retry a
            // ground turn: refused at 2 s, a sniper appears at 2.2 s, and the next turn is a
            // helicopter's again.
            SpawnSniperEnemies(kHeliRetryDelay);
        } else {
            HeliInScene = true;
            engine::GameObject* heli = engine::Instantiate(Draw(Heli), start.position(), engine::Quaternion::identity());
            if (holder) {
                // Marks the point as occupied for the test above.
                holder->Heli = heli;
                auto* follower = heli->GetComponent<vehicle::PathFollower>();
                auto* path = holder->wayPoint ? holder->wayPoint->GetComponent<vehicle::WaypointPath>() : nullptr;
                // Without a follower or a path the helicopter still spawns and counts, but is
                // given no route.
                if (follower && path) follower->Follow(path, holder->Loop);
            }
            // A helicopter uses up one of maxEnemies, just as a ground sniper does.
            ++spawnedEnemies;
        }
    } else if (!_HeliInstantiate && !full) {
        const engine::Transform& post = *Draw(S_EnemiesSpawnPoints);
        const engine::Prefab& sniper = Draw(S_Enemies);
        // Takes the post's rotation so the sniper faces the way the post was placed; soldiers
        // spawn unrotated.
        engine::GameObject* unit = engine::Instantiate(sniper, post.position(), post.rotation());
        ++spawnedEnemies;
        if (playerStatsHolder) GiveIdentity(unit, TakeEveryFree(playerStatsHolder->TeamBPlayers, 0));
    }
    // Flips after every turn, including refused ones and those that found the mission full.
    _HeliInstantiate = !_HeliInstantiate;
}

engine::Routine GameManager::SpawnCompanionAfter(float delay) {
    // Set before the wait, so it holds during the whole delay.
    isCompanionDead = true;
    co_await engine::WaitForSeconds(delay);
    const engine::Transform& at = *Draw(companionSpawnpoint);
    engine::GameObject* unit = engine::Instantiate(companionPrefab, at.position(), engine::Quaternion::identity());
    // Starts at 1, so entry 0 of team A is left untouched.
    if (playerStatsHolder) GiveIdentity(unit, TakeEveryFree(playerStatsHolder->TeamAPlayers, 1));
}

void GameManager::battlefieldMusic() {
    if (SoundManager* sound = SoundManager::instance.get()) sound->BattleField();
}

}  // namespace game
