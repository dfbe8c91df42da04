/*
 * Ties the player's character to a roster entry and books the player's deaths and respawns on it.
 * Start looks the entry up by name and keeps its id; the later calls find it by that id, so Start
 * has to run first. OnDeath takes the killer from the statics that KilledBy sets, while PlayerDied
 * takes the attacker as an argument and leaves the statics alone. Without a roster these calls
 * change nothing.
 */
#include "game/tdm/KillNotificationCallBack.h"

#include "engine/Random.h"
#include "game/mission/GameManager.h"
#include "game/tdm/TDMPlayersHandlerScript.h"
#include "packages/killfeed/KillFeedWidget.h"

namespace game {

namespace {
constexpr float kFeedSeconds = 3;
}  // namespace

void KillNotificationCallBack::Start() {
    if (GameManager* gm = GameManager::instance.get()) playerStatsHolder = gm->playerStatsHolder;
    TDMPlayersHandlerScript* roster = playerStatsHolder.get();
    if (!roster) return;
    for (const auto& entry : roster->TeamAPlayers) {
        // Names are compared only here. If none matches, playerId keeps its initial 0.
        if (entry->playerName != roster->ownPlayerName) continue;
        playerName = entry->playerName;
        playerId = entry->playerID;
        WeaponId = entry->botGunID;
    }
}

void KillNotificationCallBack::KilledBy(std::string killerName, int Id) {
    KillerName = std::move(killerName);
    KillerId = Id;
}

void KillNotificationCallBack::OnDeath() {
    TDMPlayersHandlerScript* roster = playerStatsHolder.get();
    if (!roster) return;
    killfeed::KillFeedEntry feed;
    feed.killerName = KillerName;
    // The last member of team B is never drawn here; with fewer than two
    // members nobody is, and the killer stays unnamed.
    if (KillerName.empty() && roster->TeamBPlayers.size() >= 2) {
        // The upper bound is exclusive: four members give Range(0, 3), so index 0, 1 or 2.
        const auto& drawn = roster->TeamBPlayers[size_t(engine::Random::Range(0, int(roster->TeamBPlayers.size()) - 1))];
        feed.killerName = drawn->playerName;
        // The id has to follow the draw, because the team B loop below credits the kill by id.
        KillerId = drawn->playerID;
    }
    feed.displayTime = kFeedSeconds;
    feed.victimName = playerName;
    feed.message = "Enemy Down!";
    feed.gunId = WeaponId;
    feed.headshot = false;
    GameManager* gm = GameManager::instance.get();
    killfeed::KillFeedWidget* widget = gm ? gm->killFeed.get() : nullptr;
    // A missing manager or widget skips only the feed; the roster is still updated below.
    if (widget) {
        widget->PostKill(feed);
        widget->FireLocalKill({KillerName, roster->ownPlayerName, "SMG", false});
    }
    for (auto& entry : roster->TeamAPlayers)
        if (entry->playerID == playerId) {
            entry->isDead = true;
            ++entry->playerDeaths;
        }
    for (auto& entry : roster->TeamBPlayers)
        if (entry->playerID == KillerId) ++entry->playerKills;
}

void KillNotificationCallBack::OnRespawn() {
    TDMPlayersHandlerScript* roster = playerStatsHolder.get();
    if (!roster) return;
    for (auto& entry : roster->TeamAPlayers)
        if (entry->playerID == playerId) entry->isDead = false;
}

void KillNotificationCallBack::PlayerDied(const PlayerInfoRef& lastAttacker) {
    TDMPlayersHandlerScript* roster = playerStatsHolder.get();
    if (!roster) return;
    // The player's own death carries no strength raise: it goes straight on the entry.
    for (auto& entry : roster->TeamAPlayers)
        if (entry->playerID == playerId) {
            entry->isDead = true;
            ++entry->playerDeaths;
            break;
        }
    // A copy of the shared pointer, so the fallback can replace it without touching the caller's
    // reference.
    PlayerInfoRef killer = lastAttacker;
    if (!killer && !roster->TeamBPlayers.empty())
        killer = roster->TeamBPlayers[size_t(engine::Random::Range(0, int(roster->TeamBPlayers.size())))];
    // Looked up by id in team B only: an attacker from elsewhere earns no kill, just a log line.
    if (killer) roster->AddKillForEnemy(*killer);
}

}  // namespace game
