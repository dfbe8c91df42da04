#pragma once
// The glue on every AI soldier, enemy, friendly bot or companion: it names the
// soldier, gives its body the strength of its roster record, shows its health
// bar, remembers who hit it last and, when it dies, turns the death into the
// rules of the mode: the objective and the next enemy in a mission; in a
// deathmatch the side's score, the scoreboard, a replacement and the kill feed.
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/UI.h"
#include "game/tdm/PlayerInfo.h"

namespace game {

class TDMPlayersHandlerScript;
class GameManager;

class tdmAI : public engine::Component {
public:
    bool isEnemy = true;     // hostile to the player (team B in a deathmatch)
    bool _isGrenad = false;  // a knife-and-grenade enemy: leaves a gun behind
    int weaponId = 0;
    std::string weaponName = "SMG";
    bool isDead = false;  // the death has been handled
    engine::Ref<engine::GameObject> healthCanvas;
    engine::Ref<engine::Text> botName;
    engine::Ref<engine::Image> healthFiller;
    // This soldier's record, and the last attacker's (empty name until one hits).
    PlayerInfoRef currentInfo = std::make_shared<PlayerInfo>();
    PlayerInfoRef otherInfo = std::make_shared<PlayerInfo>();
    float maxDamage = 5;
    float maxHealth = 50;
    // The identity a mission spawner copies from a free roster entry.
    std::string botNameText;
    int botID = 0;
    int botWeaponID = 0;
    engine::Prefab deathParticle;
    engine::Ref<TDMPlayersHandlerScript> playerStatsHolder;

    // Wires the body's health, its gun and, on a helicopter, its damage.
    void Awake() override;
    // The record's strength goes into the body before the body reads it: the
    // glue comes first on every template.
    void Start() override;

    void KilledBy(PlayerInfoRef killerInfo);
    void ReduceBotHealth(float maxHealth, float currentHealth);
    void instantiateDeathParticle();
    void Dead();

    // Copies a roster entry's name, id and gun into this soldier.
    void TakeIdentity(const PlayerInfo& entry);

private:
    // Scores, scoreboard, replacement and kill feed of a deathmatch death.
    void DeathmatchDeath(GameManager& gm);
};

}  // namespace game
