#pragma once
// Something lying on the map that the player collects by walking over it: a
// trigger zone on the pickup's object. It is used up by the first living
// player that enters.
#include "engine/Component.h"

namespace player {

class PlayerController;

enum class PickupKind {
    Medkit,    // one more medkit for this mission (the game counts medkits)
    Grenades,  // `rounds` more grenades in the grenade weapon
    Gun,       // the gun of `slot`, owned, with `rounds` more rounds, taken in hand
};

class Pickup : public engine::Component {
public:
    PickupKind kind = PickupKind::Medkit;
    int slot = 0;     // the gun's weapon slot
    int rounds = 0;   // grenades or rounds it adds; a gun with 0 brings its built-in rounds

    void OnTriggerEnter(engine::Collider* other) override;
    // Gives the pickup to `player`; false (and nothing given) when it is dead,
    // the pickup is used up or names no weapon the player has.
    bool Collect(PlayerController& player);
    bool used() const { return used_; }

private:
    bool used_ = false;
};

}  // namespace player
