/*
 * Puts bot bodies into the match and ties each to a free roster entry. The public spawn calls pick
 * a prefab at once and start SpawnBot, which waits, takes an entry, creates the body and hands
 * over the record. An entry's isDead flag is what marks it free, so both the spawner and the
 * scoreboard steer spawning through it. Enemy prefabs are assigned two seconds after enabling, and
 * enemy spawns draw from whatever that list holds at the call.
 */
#include "game/tdm/SpawnManager.h"

#include <algorithm>

#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "game/frontend/SquadSelection.h"
#include "game/mission/GameManager.h"
#include "game/state/PlaySelection.h"
#include "game/state/SavedData.h"
#include "game/tdm/TDMPlayersHandlerScript.h"
#include "game/tdm/tdmAI.h"

namespace game {

engine::Ref<SpawnManager> SpawnManager::instance;

namespace {
constexpr float kFactionDelay = 2;
// These match the entries searched below: team B indices 0 to 3 and team A indices 1 to 3.
constexpr int kOpeningEnemies = 4, kOpeningFriends = 3;

// The order decides who returns first. Indices beyond a short team are skipped, so the result is
// null rather than a bad access.
PlayerInfo* FirstFree(std::vector<PlayerInfoRef>& team, std::initializer_list<size_t> order) {
    for (size_t i : order)
        if (i < team.size() && team[i]->isDead) return team[i].get();
    return nullptr;
}

// The list must not be empty: at() throws then.
const engine::Prefab& Draw(const std::vector<engine::Prefab>& from) {
    return from.at(size_t(engine::Random::Range(0, int(from.size()))));
}
}  // namespace

void SpawnManager::Awake() {
    if (!instance) instance = this;
}

void SpawnManager::OnEnable() {
    Invoke("AssignFaction", kFactionDelay, [this] { AssignFaction(); });
    playerStatsHolder = engine::FindObjectOfType<TDMPlayersHandlerScript>();
    if (TDMPlayersHandlerScript* roster = playerStatsHolder.get()) {
        // Records outlive the scene, so marks from earlier bodies are cleared to make each entry
        // available.
        for (auto& entry : roster->TeamAPlayers) entry->isDead = true;
        for (auto& entry : roster->TeamBPlayers) entry->isDead = true;
    }
}

void SpawnManager::AssignFaction() {
    GameManager* gm = GameManager::instance.get();
    if (!gm) return;
    switch (SquadSelection::SquadNumber) {
        case 0: AIPrefabEnemy = gm->ArmyPrefabs; break;
        case 1: AIPrefabEnemy = gm->TerroristPrefabs; break;
        case 2: AIPrefabEnemy = gm->cyberPrefabs; break;
        // Another squad number keeps the list already set on the component.
        default: break;
    }
}

void SpawnManager::SpawnEnemiesAndFriends() {
    for (int i = 0; i < kOpeningEnemies; ++i) StartCoroutine(SpawnBot(0, Draw(AIPrefabEnemy), true));
    for (int i = 0; i < kOpeningFriends; ++i) StartCoroutine(SpawnBot(0, Draw(AIPrefabFriend), false));
}

void SpawnManager::SpawnEnemyBots() { StartCoroutine(SpawnBot(timeBetweenSpawnsEnemy, Draw(AIPrefabEnemy), true)); }

void SpawnManager::SpawnFriendlyBot() {
    StartCoroutine(SpawnBot(timeBetweenSpawnsFriend, Draw(AIPrefabFriend), false));
}

PlayerInfo* SpawnManager::FreeEnemyEntry() {
    if (!playerStatsHolder) return nullptr;
    return FirstFree(playerStatsHolder->TeamBPlayers, {0, 1, 2, 3});
}

PlayerInfo* SpawnManager::FreeFriendEntry() {
    if (!playerStatsHolder) return nullptr;
    // Index 0 of team A is the player's own entry in either arrangement: a bot
    // taking it would fight under the player's name and record.
    if (engine::PlayerPrefs::GetInt(SavedData::kTeamsArrangement) == 1)
        return FirstFree(playerStatsHolder->TeamAPlayers, {1, 2, 3});
    // With entries 1 and 3 both free, this order takes 3 and the one above takes 1.
    return FirstFree(playerStatsHolder->TeamAPlayers, {3, 2, 1});
}

engine::Routine SpawnManager::SpawnBot(float delay, engine::Prefab bot, bool enemy) {
    co_await engine::WaitForSeconds(delay);
    // Searched after the wait, so entries freed or taken meanwhile count. Nothing suspends between
    // here and clearing isDead, which keeps two waiting spawns from taking the same entry.
    PlayerInfo* entry = enemy ? FreeEnemyEntry() : FreeFriendEntry();
    if (!entry) co_return;
    const auto& points = enemy ? spawnPositionsEnemy : spawnPositionsFriend;
    const engine::Transform& at = *points.at(size_t(engine::Random::Range(0, int(points.size()))));
    engine::GameObject* unit = engine::Instantiate(bot, at.position(), engine::Quaternion::identity());
    entry->isDead = false;
    if (auto* glue = unit->GetComponent<tdmAI>()) {
        // The shared record itself: the bot's kills and deaths show on the scoreboard.
        auto& team = enemy ? playerStatsHolder->TeamBPlayers : playerStatsHolder->TeamAPlayers;
        // The search returned a plain pointer; this finds the shared reference to the same record,
        // so the bot becomes a co-owner.
        for (auto& ref : team)
            if (ref.get() == entry) glue->currentInfo = ref;
    }
}

}  // namespace game
