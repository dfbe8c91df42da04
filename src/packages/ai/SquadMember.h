#pragma once
// A soldier of a squad: with no target of its own it walks to its place beside
// the leader.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace ai {

class SquadLeader;

class SquadMember : public engine::Component {
public:
    engine::Ref<SquadLeader> leader;
    engine::Vector3 offset{2, 0, -2};  // its place, in the leader's frame
    float keepWithin = 1.5f;           // it does not move while this close to its place

    // Where it should stand now; false when it has no leader.
    bool Place(engine::Vector3& where) const;
};

}  // namespace ai
