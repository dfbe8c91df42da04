#pragma once
// A fighter soldiers can see and shoot at: the player, the companion, every AI
// soldier. Which side it fights on is data the game sets; a soldier hunts
// every enabled combatant of another team.
#include <vector>

#include "engine/Component.h"
#include "engine/Hook.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "packages/ai/OwnerRecord.h"

namespace ai {

class AgentHealth;

struct CombatantHooks {
    // A shot that met this fighter on no hit zone and no AI body (the player):
    // the damage and the shooter's record. Unwired: nothing
    engine::Hook<void(float, OwnerRecord)> takeDamage;
};

class Combatant : public engine::Component {
public:
    CombatantHooks hooks;

    int team = 0;            // the player's side is 0 by the game's convention
    float aimHeight = 1.4f;  // above the object's position: where it is seen and shot at

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Enabled, active and not a dead body.
    bool alive() const;
    engine::Vector3 aimPoint() const;

    // The combatants of the current world that are enabled, in the order they
    // were enabled. Dead bodies stay in it until their removal; ask alive().
    static const std::vector<engine::Ref<Combatant>>& All();

private:
    engine::Ref<AgentHealth> health_;
};

}  // namespace ai
