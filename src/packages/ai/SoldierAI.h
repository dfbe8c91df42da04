#pragma once
// The soldier's mind: a few times a second it looks for the nearest hostile
// fighter it can see along a ray; it walks the navigation toward it, or toward
// where it last saw one, stops in range and fires in bursts. Between looks it
// keeps what it saw. Needs a NavMeshAgent, an AIGun, an AIAttack and its own
// Combatant on its object.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Physics.h"

namespace engine {
class NavMeshAgent;
}

namespace ai {

class AIAttack;
class AIGun;
class AgentHealth;
class Combatant;
class SquadMember;

class SoldierAI : public engine::Component {
public:
    float sightRange = 40;
    float sightChecksPerSecond = 4;
    float eyeHeight = 1.6f;
    int sightMask = engine::kAllLayers;  // what blocks sight (and what a seen target is found by)
    float chaseSpeed = 3.5f;
    // With nobody in sight and no place to search, it heads for the nearest
    // hostile anyway (a deathmatch's sides spawn out of each other's sight),
    // planning that walk again this often, in seconds.
    bool huntUnseen = true;
    float huntReplanSeconds = 1;

    engine::Ref<engine::NavMeshAgent> agent;  // found on this object when unset
    engine::Ref<AIGun> gun;                   // found on this object or below when unset
    engine::Ref<AIAttack> attack;             // found on this object when unset

    void Awake() override;
    void Start() override;
    void Update() override;

    // ---- what it knows, for the game and for tests
    Combatant* target() const { return target_.get(); }
    bool seesTarget() const { return sees_; }
    bool hasLastSeen() const { return hasLastSeen_; }
    engine::Vector3 lastSeen() const { return lastSeen_; }
    bool firing() const;  // in range of a seen target and past its reaction delay

    // One look now: the nearest visible hostile, or none. Update calls it on
    // its staggered schedule.
    void LookForTarget();
    // Whether the ray from its eyes reaches `other`'s aim point.
    bool CanSee(const Combatant& other) const;

private:
    void Chase();
    // A living fighter of another side in this world.
    bool IsHostile(const Combatant* c) const;
    Combatant* NearestHostile() const;
    void Shoot();

    engine::Ref<Combatant> self_;
    engine::Ref<AgentHealth> health_;
    engine::Ref<SquadMember> member_;
    engine::Ref<Combatant> target_;
    bool sees_ = false;
    bool hasLastSeen_ = false;
    engine::Vector3 lastSeen_;
    double nextLook_ = 0;
    double nextHunt_ = 0;
    double reactionEnds_ = 0;
    double nextShot_ = 0;
    double burstEnds_ = 0;  // the pause after a burst ends here
    int shotsLeft_ = 0;
};

}  // namespace ai
