/*
 * Runs a soldier on two rhythms. On scheduled looks, LookForTarget refreshes what is known and
 * Chase then turns it into movement, so the look has to come first; shooting is tried every frame
 * from the knowledge of the last look. Movement falls through a fixed priority: a seen target, the
 * place one was last seen, the squad position, then a hunt for the nearest hostile. Bursts are
 * paced by timestamps compared with the world clock, and death stops everything.
 */
#include "packages/ai/SoldierAI.h"

#include <array>
#include <limits>

#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/NavMeshAgent.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "packages/ai/AIAttack.h"
#include "packages/ai/AIGun.h"
#include "packages/ai/AgentHealth.h"
#include "packages/ai/Combatant.h"
#include "packages/ai/SquadMember.h"

namespace ai {

namespace {
// Climbs from the hit object through its parents, so a collider on a child counts as part of the
// whole body. A null object belongs to nobody.
bool Within(const engine::GameObject* obj, const engine::GameObject* root) {
    for (const engine::Transform* t = obj ? obj->transform() : nullptr; t; t = t->parent())
        if (t->gameObject() == root) return true;
    return false;
}
// Height is dropped: a target straight overhead is at distance 0.
float FlatDistance(engine::Vector3 a, engine::Vector3 b) {
    a.y = b.y = 0;
    return engine::Vector3::Distance(a, b);
}
}  // namespace

void SoldierAI::Awake() {
    if (!agent) agent = GetComponent<engine::NavMeshAgent>();
    if (!gun) gun = GetComponentInChildren<AIGun>(true);
    if (!attack) attack = GetComponent<AIAttack>();
    self_ = GetComponent<Combatant>();
    health_ = GetComponent<AgentHealth>();
    member_ = GetComponent<SquadMember>();
}

void SoldierAI::Start() {
    // Soldiers spawned in the same frame look at different moments: the sight
    // rays of a squad spread over the frames instead of landing in one.
    float period = sightChecksPerSecond > 0 ? 1 / sightChecksPerSecond : 0.25f;
    nextLook_ = engine::Time::time() + engine::Random::Range(0.0f, period);
}

bool SoldierAI::CanSee(const Combatant& other) const {
    engine::Vector3 eye = transform()->position() + engine::Vector3::up() * eyeHeight;
    engine::Vector3 to = other.aimPoint() - eye;
    float dist = to.magnitude();
    if (dist > sightRange) return false;
    // With the eye on the aim point there is no direction, and the division below would be by
    // almost zero.
    if (dist < 1e-4f) return true;
    std::array<engine::RaycastHit, 8> hits;
    int n = engine::Physics::RaycastNonAlloc(eye, to / dist, hits, dist, sightMask);
    const engine::GameObject* own = gameObject();
    // Hits are taken in array order, so the answer depends on the nearest coming first.
    for (int i = 0; i < n; ++i) {
        const engine::GameObject* obj = hits[i].gameObject();
        if (Within(obj, own)) continue;
        // The first thing the ray meets past its own body decides.
        return Within(obj, other.gameObject());
    }
    return true;  // nothing between; a target without colliders is seen where it stands
}

bool SoldierAI::IsHostile(const Combatant* c) const {
    const Combatant* me = self_.get();
    // A soldier without a Combatant plays for team 1 and so hunts team 0.
    const int team = me ? me->team : 1;
    // Fighters of another world (two test worlds alive at once) are not seen.
    return c && c != me && c->team != team && &c->world() == &world() && c->alive();
}

// Ignores sight and sight range, unlike LookForTarget; it only gives the hunt somewhere to walk.
Combatant* SoldierAI::NearestHostile() const {
    engine::Vector3 here = transform()->position();
    Combatant* best = nullptr;
    float bestDist = std::numeric_limits<float>::infinity();
    for (const engine::Ref<Combatant>& ref : Combatant::All()) {
        Combatant* c = ref.get();
        if (!IsHostile(c)) continue;
        float d = engine::Vector3::Distance(here, c->transform()->position());
        if (d < bestDist) best = c, bestDist = d;
    }
    return best;
}

void SoldierAI::LookForTarget() {
    engine::Vector3 here = transform()->position();
    Combatant* best = nullptr;
    float bestDist = std::numeric_limits<float>::infinity();
    for (const engine::Ref<Combatant>& ref : Combatant::All()) {
        Combatant* c = ref.get();
        if (!IsHostile(c)) continue;
        float d = engine::Vector3::Distance(here, c->transform()->position());
        // The cheap tests come before the ray. With a visible hostile already found at 10, one at
        // 15 is skipped without a ray, while one at 6 still gets its check.
        if (d >= bestDist || d > sightRange) continue;
        if (!CanSee(*c)) continue;
        best = c;
        bestDist = d;
    }
    if (best) {
        // A new target costs the reaction delay again; the same one seen
        // again after losing it does not.
        if (best != target_.get()) {
            reactionEnds_ = engine::Time::time() + (attack ? attack->reactionTime : 0);
            // Drops the rest of the old burst. burstEnds_ stays, so a pause already running also
            // holds back fire at the new target.
            shotsLeft_ = 0;
        }
        target_ = best;
        sees_ = true;
        hasLastSeen_ = true;
        lastSeen_ = best->transform()->position();
    } else {
        // target_ and lastSeen_ survive the loss: Chase walks to the spot, and the same fighter
        // seen again is recognised.
        sees_ = false;
    }
}

bool SoldierAI::firing() const {
    const Combatant* t = target_.get();
    const AIAttack* a = attack.get();
    if (!sees_ || !t || !a || !t->alive()) return false;
    return FlatDistance(transform()->position(), t->transform()->position()) <= a->range &&
           engine::Time::time() + 1e-6 >= reactionEnds_;
}

void SoldierAI::Update() {
    if (health_ && health_->isDead()) {
        if (engine::NavMeshAgent* a = agent.get()) a->isStopped = true;
        return;
    }
    double now = engine::Time::time();
    // The small slack lets a deadline missed only by rounding count as reached.
    if (now + 1e-6 >= nextLook_) {
        float period = sightChecksPerSecond > 0 ? 1 / sightChecksPerSecond : 0.25f;
        nextLook_ += period;
        // Stepping from the schedule keeps the soldier's stagger; a long frame restarts it from
        // now instead of causing a run of catch-up looks. With a period of 0.25 and a look due at
        // 1.0, running at 1.1 gives 1.25, but running at 1.6 gives 1.85.
        if (nextLook_ < now) nextLook_ = now + period;
        LookForTarget();
        Chase();
    }
    // A target that died between looks is not fired at.
    if (sees_ && (!target_ || !target_->alive())) sees_ = false;
    Shoot();
}

void SoldierAI::Chase() {
    engine::NavMeshAgent* a = agent.get();
    if (!a) return;
    a->speed = chaseSpeed;
    engine::Vector3 here = transform()->position();
    const AIAttack* att = attack.get();
    // Without an attack the range is 0, so the soldier keeps walking right up to its target.
    float range = att ? att->range : 0;
    if (sees_ && target_) {
        engine::Vector3 there = target_->transform()->position();
        if (FlatDistance(here, there) <= range) {
            // In range: stand and face it.
            a->isStopped = true;
            a->ResetPath();
            engine::Vector3 look = there;
            // Looking at a point on its own height keeps the body upright; the check below skips a
            // point with no direction to turn to.
            look.y = here.y;
            if (FlatDistance(here, look) > 1e-3f) transform()->LookAt(look);
            return;
        }
        a->isStopped = false;
        a->SetDestination(there);
        return;
    }
    if (hasLastSeen_) {
        if (FlatDistance(here, lastSeen_) <= 1.0f) {
            // Nobody here any more: give the place up.
            hasLastSeen_ = false;
            a->ResetPath();
            return;
        }
        a->isStopped = false;
        a->SetDestination(lastSeen_);
        return;
    }
    // A squad may be formed after the soldier woke.
    if (!member_) member_ = GetComponent<SquadMember>();
    engine::Vector3 place;
    // A member with an active leader returns from this branch even when already in place, so it
    // never goes on to the hunt.
    if (const SquadMember* m = member_.get(); m && m->Place(place)) {
        if (FlatDistance(here, place) > m->keepWithin) {
            a->isStopped = false;
            a->SetDestination(place);
        }
        return;
    }
    double now = engine::Time::time();
    if (!huntUnseen || now + 1e-6 < nextHunt_) return;
    // Set before the search, so finding nobody also waits out the interval.
    nextHunt_ = now + huntReplanSeconds;
    if (Combatant* prey = NearestHostile()) {
        a->isStopped = false;
        a->SetDestination(prey->transform()->position());
    }
}

void SoldierAI::Shoot() {
    if (!firing() || !gun) return;
    const AIAttack& a = *attack;
    double now = engine::Time::time();
    // Zero means no burst is running. With burstLength 3, fireRate 10 and burstPause 1, a burst
    // begun at 0 fires at about 0, 0.1 and 0.2, and the next may begin at 1.2.
    if (shotsLeft_ == 0) {
        if (now + 1e-6 < burstEnds_) return;
        shotsLeft_ = a.burstLength;
        nextShot_ = now;
    }
    if (now + 1e-6 < nextShot_) return;
    gun->Fire(target_->aimPoint(), a.inaccuracy, a.damage);
    --shotsLeft_;
    // Counted from this frame, and one call fires once, so the frame rate caps the rate of fire.
    nextShot_ = now + (a.fireRate > 0 ? 1 / a.fireRate : 0.1);
    if (shotsLeft_ <= 0) {
        shotsLeft_ = 0;
        burstEnds_ = now + a.burstPause;
    }
}

}  // namespace ai
