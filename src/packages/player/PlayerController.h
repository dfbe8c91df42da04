#pragma once
// The first-person player: its body, hit points, walking and firing, and the
// weapons it starts a mission with. Everything it needs of the game comes
// through `hooks`, which the game wires before this controller starts.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Physics.h"
#include "engine/Rigidbody.h"
#include "engine/Transform.h"
#include "packages/ai/OwnerRecord.h"
#include "packages/player/PlayerHooks.h"

namespace engine {
class CharacterMover;
}

namespace player {

class WeaponInventory;

// The look input of this frame, made from the touch look area: what the game's
// camera look turns the view by (times its sensitivity).
struct InputState {
    float lookX = 0;  // right is positive
    float lookY = 0;  // up is positive
    float zoom = 0;   // the zoom control, 0 (none) to 1 (held or pinched fully)
};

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
    // The look: the drag of the look area ("Mouse X", "Mouse Y"), read each
    // frame under the same rule as the stick, times `lookScale`; a drag
    // smaller than `lookDeadZone` on an axis counts as none on it. The zoom
    // control ("Zoom") is read with it. Under the same rule, holding "Fire"
    // fires the weapon in hand.
    InputState input;
    float lookScale = 1;
    float lookDeadZone = 0;
    // Degrees a second the look's pending kicks settle by.
    float kickRecovery = 20;

    // ---- the view: shots and the aim ray leave from here along its forward
    // axis. Unset, the eyes are `eyeHeight` above the body, looking where the
    // body looks.
    engine::Ref<engine::Transform> view;
    float eyeHeight = 1.6f;
    float aimRange = 100;                   // how far the aim ray looks for an enemy
    int shotMask = engine::kAllLayers;      // what the player's shots and aim ray meet

    // ---- the aim-assist lock: the game's aim assist finds and keeps it here,
    // its camera look reads it. The player itself never touches these.
    engine::Ref<engine::GameObject> Enemy_In_Target;  // the locked enemy, or none
    bool InTarget = false;                  // the assist ray is on the locked enemy this frame
    float TimetoAgainLock = 0;              // seconds before a new lock may be taken
    engine::Ref<engine::Transform> hitPoint;        // what the game's aiming direction faces
    engine::Ref<engine::Transform> RightSidePoint;  // origin and direction of the assist ray

    // ---- damage and death
    bool invulnerable = false;              // hits are ignored (the medkit's use)
    // The record of the last soldier whose hit reached the player in this
    // life; empty when none did. The game reads it when the player dies.
    ai::OwnerRecord lastAttacker;
    // The frame step of the last hit that landed (World::eventFrame; -1: none
    // yet), for a front end's hit marker.
    long lastDamageFrame = -1;
    float respawnDelay = 3;                 // deathmatch: seconds from the death to the return
    // Shown at the body's place while the player waits for the return: the
    // ragdoll and its camera. Either may be unset.
    engine::Ref<engine::GameObject> deathView, deathCamera;

    void Awake() override;
    // The start-up loadout. Start runs after every Awake and OnEnable of the
    // scene, so the game's start-up decisions (the sniper level, the mode) are
    // made by then.
    void Start() override;
    // Turns the body with the look's yaw, then walks it at `walkSpeed`; the
    // body's frozen axes hold.
    void FixedUpdate() override;
    // Reads the look input, then the aim ray: tells the game whether it rests
    // on an enemy, and fires while the fire button is held, or while the
    // automatic fire is on and the aim rests on one.
    void Update() override;

    // ---- actions
    // Fires (throws, swings) the weapon in hand; true when a shot left.
    bool Fire();
    // A hit taken (an enemy's shot, with its shooter's record): hit points fall,
    // never below 0, and the game hears of the full amount through
    // reducePlayerHealth. The hit that empties them is the death. Ignored while
    // invulnerable or dead.
    void TakeDamage(float damage, ai::OwnerRecord attacker = {});
    // Hit points rise by `amount`, up to the maximum; the game hears of it as a
    // damage of 0. The sound flag is the caller's, the package plays nothing.
    void HealPlayer(float amount, bool playSound);
    bool isDead() const { return dead_; }

    engine::Vector3 viewOrigin() const;
    engine::Vector3 viewDirection() const;
    // The first thing the view's ray meets within `range`, the player's own
    // colliders passed through; false when it meets nothing.
    bool ViewRay(float range, engine::RaycastHit& hit) const;
    // The respawn loadout: the equipped gun taken in hand again.
    void ResetWeapons();
    // Re-places the view at the body: a view below the body looks where the
    // body looks, and the look's angles are re-based to match, with no kick
    // pending and no smoothing for its first moment.
    void PlaceView();

private:
    void Die();
    void Respawn();
    engine::GameObject* shownBody() const;
    void ReadLook();
    // Turns the body by the look's yaw change and lets the pending kicks settle.
    void FollowLook(LookContract& look);
    bool dead_ = false;
};

}  // namespace player
