#pragma once
// The first-person player: its body, hit points, walking and firing, and the
// weapons it starts a mission with. Everything it needs of the game comes
// through `hooks`, which the game wires before this controller starts.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Rigidbody.h"

namespace engine {
class CharacterMover;
}
#include "packages/player/PlayerHooks.h"

namespace player {

class WeaponInventory;

class PlayerController : public engine::Component {
public:
    PlayerHooks hooks;

    // ---- body
    engine::Ref<WeaponInventory> weapons;   // the rig's inventory; found below the body when unset
    engine::Ref<engine::Rigidbody> body;    // found on the body's object when unset
    // Walks the body through the world (sliding along walls, up steps) when
    // there is one; found on the body's object when unset.
    engine::Ref<engine::CharacterMover> mover;
    float hitPoints = 100;
    float maxHitPoints = 100;
    float walkSpeed = 4;                    // metres per second at full stick
    // The stick: x strafes right, z walks forward, each −1 to 1. While the
    // scene has touch controls and `readTouch` is on, it is their joystick
    // ("Joystick Move X", "Joystick Move Y"), read each physics step;
    // otherwise whoever drives the player (the autopilot, a test) writes it.
    engine::Vector3 moveInput;
    bool readTouch = true;

    void Awake() override;
    // The start-up loadout. Start runs after every Awake and OnEnable of the
    // scene, so the game's start-up decisions (the sniper level, the mode) are
    // made by then.
    void Start() override;
    // Walks the body at `walkSpeed`; the body's frozen axes hold.
    void FixedUpdate() override;

    // ---- actions
    // Fires (throws, swings) the weapon in hand; true when a shot left.
    bool Fire();
    // A hit taken (an enemy's shot): hit points fall, never below 0, and the
    // game hears of it through reducePlayerHealth.
    void TakeDamage(float damage);
    // The respawn loadout: the equipped gun taken in hand again.
    void ResetWeapons();
};

}  // namespace player
