#pragma once
// Draws the enemy faction of the next mission each time the squad display comes
// on, and shows that squad; the gameplay scene reads the faction to pick its
// enemy models. It must be enabled before the mission controller wakes so the
// shown squad and the fought one agree.
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "game/state/PlaySelection.h"

namespace game {

class SquadSelection : public engine::Component {
public:
    // 0 army, 1 terrorists, 2 cyber soldiers; survives scene loads.
    static inline int& SquadNumber = PlaySelection::Get().SquadNumber;

    std::vector<engine::Ref<engine::GameObject>> Squads;      // one per faction, same index
    std::vector<engine::Ref<engine::GameObject>> Companions;  // shown beside the squad

    void OnEnable() override;
};

}  // namespace game
