#include "game/tdm/tdmAI.h"

#include <vector>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "game/frontend/MainMenuManager.h"
#include "game/mission/GameManager.h"
#include "game/mission/SoundManager.h"
#include "game/tdm/SpawnManager.h"
#include "game/tdm/TDMPlayersHandlerScript.h"
#include "packages/killfeed/KillFeedWidget.h"
#include "packages/ai/AIGun.h"
#include "packages/ai/AgentHealth.h"
#include "packages/vehicle/VehicleDamage.h"

namespace game {

namespace {
constexpr float kShoutDelay = 1.5f;
constexpr float kParticleLife = 3;
constexpr float kMissionReplacement = 5;  // campaign and knife-and-grenade
constexpr float kQuickReplacement = 2;    // the other missions
constexpr float kDeathFeedSeconds = 3;         // a deathmatch death's row in the kill feed

// What an enemy's death does in each mission mode: the kill counted, and the
// next enemy called after a delay.
struct HostileDeath {
    GameMode mode;
    void (GameManager::*count)();
    void (GameManager::*replace)(float);
    float delay;
};
constexpr HostileDeath kHostileDeaths[] = {
    {GameMode::LevelBased, &GameManager::UpdateObjective, &GameManager::SpawnEnemy, kMissionReplacement},
    {GameMode::BombDiffuse, &GameManager::DiffuseBombUpdateKillObjective, &GameManager::SpawnEnemy, kQuickReplacement},
    {GameMode::Grenade, &GameManager::UpdateObjective, &GameManager::SpawnGrenadeEnemy, kMissionReplacement},
    {GameMode::Companion, &GameManager::UpdateObjective, &GameManager::SpawnEnemy, kQuickReplacement},
    {GameMode::TimeTrial, &GameManager::UpdateObjective, &GameManager::SpawnEnemy, kQuickReplacement},
    {GameMode::Sniper, &GameManager::UpdateObjective, &GameManager::SpawnSniperEnemies, kQuickReplacement},
};
}  // namespace

void tdmAI::Awake() {
    if (auto* health = gameObject()->GetComponent<ai::AgentHealth>()) {
        ai::AgentHealthHooks& h = health->hooks;
        h.maxHealth.Wire(this, [this] { return maxHealth; });
        h.killedBy.Wire(this, [this](ai::OwnerRecord record) {
            if (record) KilledBy(std::static_pointer_cast<PlayerInfo>(record));
        });
        h.reduceBotHealth.Wire(this, [this](float most, float now) { ReduceBotHealth(most, now); });
        h.dead.Wire(this, [this] { Dead(); });
    }
    for (ai::AIGun* gun : gameObject()->GetComponentsInChildren<ai::AIGun>()) {
        gun->hooks.maxDamage.Wire(this, [this] { return maxDamage; });
        gun->hooks.currentInfo.Wire(this, [this] { return ai::OwnerRecord(currentInfo); });
    }
    if (auto* vehicle = gameObject()->GetComponent<vehicle::VehicleDamage>()) {
        vehicle->hooks.destroyed.Wire(this, [this] {
            if (GameManager* gm = GameManager::instance.get()) gm->HeliInScene = false;
            Dead();
        });
    }
}

void tdmAI::Start() {
    playerStatsHolder = engine::FindObjectOfType<TDMPlayersHandlerScript>();
    if (botName) botName->text = currentInfo->playerName;
    maxDamage = currentInfo->botsMaxDamage;
    maxHealth = currentInfo->botsMaxHealth;
}

void tdmAI::TakeIdentity(const PlayerInfo& entry) {
    botNameText = entry.playerName;
    botID = entry.playerID;
    botWeaponID = entry.botGunID;
}

void tdmAI::KilledBy(PlayerInfoRef killerInfo) { otherInfo = std::move(killerInfo); }

void tdmAI::ReduceBotHealth(float most, float now) {
    if (healthFiller) healthFiller->setFillAmount(now / most);
}

void tdmAI::instantiateDeathParticle() {
    engine::GameObject* effect =
        engine::Instantiate(deathParticle, transform()->position(), engine::Quaternion::identity());
    engine::Destroy(effect, kParticleLife);
}

void tdmAI::Dead() {
    if (isDead) return;
    GameManager* gm = GameManager::instance.get();
    if (_isGrenad && gm && !gm->_isGunActive) gm->DropGunOnDeath(*transform());
    if (healthCanvas) healthCanvas->SetActive(false);
    isDead = true;
    if (SoundManager* sound = SoundManager::instance.get()) sound->Shout(kShoutDelay);
    if (!gm) return;

    const GameMode mode = MainMenuManager::currentGameMode;
    if (mode == GameMode::TDM) return DeathmatchDeath(*gm);
    // A mini-gun mission counts nothing.
    if (!isEnemy) {
        if (mode == GameMode::Companion) gm->SpawnCompanion(kQuickReplacement);
        return;
    }
    for (const HostileDeath& rule : kHostileDeaths)
        if (rule.mode == mode) {
            (gm->*rule.count)();
            (gm->*rule.replace)(rule.delay);
        }
}

void tdmAI::DeathmatchDeath(GameManager& gm) {
    if (SpawnManager* spawner = SpawnManager::instance.get()) {
        if (isEnemy) spawner->SpawnEnemyBots();
        else spawner->SpawnFriendlyBot();
    }
    // A body killed in the frame it was made has not started yet: it finds the roster now.
    if (!playerStatsHolder) playerStatsHolder = engine::FindObjectOfType<TDMPlayersHandlerScript>();
    TDMPlayersHandlerScript* roster = playerStatsHolder.get();
    auto* health = gameObject()->GetComponent<ai::AgentHealth>();
    const bool byPlayer = health && health->killedByPlayer;
    const bool headshot = health && health->headShot;
    killfeed::KillFeedEntry feed;
    if (byPlayer) {
        feed.killerName = roster ? roster->ownPlayerName : std::string();
        if (roster) {
            roster->AddDeathForEnemy(*currentInfo);
            ++roster->myInfo->playerKills;
        }
        // Each enemy bot the player kills lengthens the streak of this life.
        if (isEnemy) gm.AddKillStreak();
    } else if (roster) {
        // Nobody reported a hit (a blast without owner): a bot of the other
        // side is credited, never the player. The draw runs over the team's
        // members; the lobby's rows, which number the same, stay in the menu.
        auto draw = [](const std::vector<PlayerInfoRef>& team, int lo) -> PlayerInfoRef {
            if (int(team.size()) <= lo) return nullptr;
            return team[size_t(engine::Random::Range(lo, int(team.size())))];
        };
        if (isEnemy) {
            if (otherInfo->playerName.empty())
                if (PlayerInfoRef drawn = draw(roster->TeamAPlayers, 1))
                    otherInfo = drawn;
            roster->AddKillForPlayer(*otherInfo);
            roster->AddDeathForEnemy(*currentInfo);
        } else {
            if (otherInfo->playerName.empty())
                if (PlayerInfoRef drawn = draw(roster->TeamBPlayers, 0))
                    otherInfo = drawn;
            roster->AddDeathForPlayer(*currentInfo);
            roster->AddKillForEnemy(*otherInfo);
        }
        feed.killerName = otherInfo->playerName;
    }
    // The side scores once the kill and the death are on the scoreboard: the
    // point that ends the match must be in the standings its panels show.
    if (isEnemy) gm.AddEnemiesKilled();
    else gm.AddPlayerKilled();

    feed.displayTime = kDeathFeedSeconds;
    feed.victimName = currentInfo->playerName;
    feed.message = "Enemy Down!";
    feed.gunId = weaponId;
    feed.headshot = headshot;
    killfeed::KillFeedWidget* widget = gm.killFeed.get();
    if (widget) widget->PostKill(feed);
    if (byPlayer && widget)
        widget->FireLocalKill({roster ? roster->ownPlayerName : std::string(), currentInfo->playerName, weaponName,
                               headshot});
}

}  // namespace game
