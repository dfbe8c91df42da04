// The scoreboard's record operations: kills and deaths by participant id, and
// the catch-up rule that makes a bot's next body stronger after each death.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "game/tdm/TDMPlayersHandlerScript.h"

namespace game {

namespace {
constexpr float kRaise = 0.15f;
constexpr float kHealthCeiling = 90;
constexpr float kDamageCeiling = 10;

// Matches by id, not by address, so a copy of a record finds the roster's own entry.
PlayerInfo* Member(std::vector<PlayerInfoRef>& team, const PlayerInfo& wanted) {
    for (auto& entry : team)
        if (entry && entry->playerID == wanted.playerID) return entry.get();
    return nullptr;
}

// The test comes before the raise, so the last raise passes the ceiling once.
void Raise(float& value, float ceiling) {
    // Health from 50 goes 57.5, 66.1, 76.0, 87.5, 100.6 and then stays, since 100.6 is above 90.
    // Damage from 5 also stops after five raises, at about 10.06.
    if (value <= ceiling) value = value + value * kRaise;
}

void NotFound(const PlayerInfo& wanted, const char* what) {
    engine::Debug::Log(wanted.playerName + what);
}
}  // namespace

// A kill changes only the count; strength grows through deaths alone.
void TDMPlayersHandlerScript::AddKillForPlayer(const PlayerInfo& p) {
    if (PlayerInfo* m = Member(TeamAPlayers, p)) ++m->playerKills;
    else NotFound(p, " Kill Player Player info not found!!");
}

void TDMPlayersHandlerScript::AddDeathForPlayer(const PlayerInfo& p) {
    PlayerInfo* m = Member(TeamAPlayers, p);
    // Leaves before anything is counted, so an unknown id changes no record.
    if (!m) return NotFound(p, " Death Player Player info not found!!");
    // Also frees the entry for the spawner's next search.
    m->isDead = true;
    ++m->playerDeaths;
    // The raise is stored in the shared record and adds up over deaths until Reset_Teams puts the
    // pool's bots back to 50 health and 5 damage.
    TweakBotsHealthForPlayer(*m);
    TweakBotsDamageForPlayer(*m);
}

void TDMPlayersHandlerScript::AddKillForEnemy(const PlayerInfo& p) {
    if (PlayerInfo* m = Member(TeamBPlayers, p)) ++m->playerKills;
    else NotFound(p, " Kill Enemy Player info not found!!");
}

// The team B counterpart; team A is not searched, even for an equal id.
void TDMPlayersHandlerScript::AddDeathForEnemy(const PlayerInfo& p) {
    PlayerInfo* m = Member(TeamBPlayers, p);
    if (!m) return NotFound(p, " Death Enemy Player info not found!!");
    m->isDead = true;
    ++m->playerDeaths;
    TweakBotsHealthForEnemy(*m);
    TweakBotsDamageForEnemy(*m);
}

// Looks the entry up again, so it can be called alone with any record; an unknown id is ignored
// without a log line.
void TDMPlayersHandlerScript::TweakBotsHealthForPlayer(const PlayerInfo& p) {
    if (PlayerInfo* m = Member(TeamAPlayers, p)) Raise(m->botsMaxHealth, kHealthCeiling);
}

void TDMPlayersHandlerScript::TweakBotsDamageForPlayer(const PlayerInfo& p) {
    if (PlayerInfo* m = Member(TeamAPlayers, p)) Raise(m->botsMaxDamage, kDamageCeiling);
}

void TDMPlayersHandlerScript::TweakBotsHealthForEnemy(const PlayerInfo& p) {
    if (PlayerInfo* m = Member(TeamBPlayers, p)) Raise(m->botsMaxHealth, kHealthCeiling);
}

void TDMPlayersHandlerScript::TweakBotsDamageForEnemy(const PlayerInfo& p) {
    if (PlayerInfo* m = Member(TeamBPlayers, p)) Raise(m->botsMaxDamage, kDamageCeiling);
}

// Most kills first, and ties keep their order: kills of 2, 5, 2 become 5, then the two 2s as they
// stood. This can move the player's entry away from index 0, which SpawnManager's friend search
// relies on, so do not sort while bots are still spawning.
void TDMPlayersHandlerScript::SortTeamsByKills() {
    auto byKills = [](const PlayerInfoRef& a, const PlayerInfoRef& b) { return a->playerKills > b->playerKills; };
    std::stable_sort(TeamAPlayers.begin(), TeamAPlayers.end(), byKills);
    std::stable_sort(TeamBPlayers.begin(), TeamBPlayers.end(), byKills);
}

}  // namespace game
