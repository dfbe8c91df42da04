#pragma once
// A bomb of a bomb defusal mission, on the bomb's trigger volume: the player
// standing in it for `duration` seconds defuses it; stepping out resets the bar.
#include "engine/Component.h"
#include "engine/Routine.h"

namespace game {

class BombDiffuse : public engine::Component {
public:
    float duration = 3;
    bool isDiffused = false;

    void OnTriggerStay(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
    void OnDisable() override;

private:
    static bool IsPlayer(const engine::Collider* other);
    engine::Routine Fill();
    void ResetBar();
    engine::Coroutine filling_;
};

}  // namespace game
