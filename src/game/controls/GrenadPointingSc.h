#pragma once
// A trigger zone round a grenade: while the player is inside it, the grenade
// warning marker shows, and the warning cue plays once per entry.
#include "engine/Component.h"

namespace game {

class GrenadPointingSc : public engine::Component {
public:
    static constexpr int kPlayerLayer = 9;

    bool callOnce = false;  // the cue has played for the current stay

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerStay(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void HideMarker();
};

}  // namespace game
