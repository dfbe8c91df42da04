/*
 * Rebuilds the squad's list, skipping null entries and pointing each member back at this leader.
 */
#include "packages/ai/SquadLeader.h"

#include "packages/ai/SquadMember.h"

namespace ai {

void SquadLeader::SetMembers(const std::vector<SquadMember*>& members) {
    members_.clear();
    for (SquadMember* m : members) {
        if (!m) continue;
        m->leader = this;
        members_.emplace_back(m);
    }
}

}  // namespace ai
