#pragma once
// A squad's leader: the members it leads follow it while they have nothing to
// fight. The game hands it its members when the squad wakes.
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace ai {

class SquadMember;

class SquadLeader : public engine::Component {
public:
    // Sets the members, each one's leader becoming this one.
    void SetMembers(const std::vector<SquadMember*>& members);
    const std::vector<engine::Ref<SquadMember>>& members() const { return members_; }

private:
    std::vector<engine::Ref<SquadMember>> members_;
};

}  // namespace ai
