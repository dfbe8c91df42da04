/*
 * Turns the offset by the leader's rotation, so the place swings round with the leader; without an
 * active leader, where stays untouched.
 */
#include "packages/ai/SquadMember.h"

#include "engine/Transform.h"
#include "packages/ai/SquadLeader.h"

namespace ai {

bool SquadMember::Place(engine::Vector3& where) const {
    const SquadLeader* l = leader.get();
    if (!l || !l->isActiveAndEnabled()) return false;
    const engine::Transform* t = l->transform();
    where = t->position() + t->rotation() * offset;
    return true;
}

}  // namespace ai
