#pragma once
// Everything the player package reads from the game or calls in it. The player
// knows nothing of the game: the game's mission controller wires these slots in
// its Awake (see src/packages/README.md). Each slot is named after the game's
// operation or field it stands for; the comment says what an unwired slot does.
#include "engine/Hook.h"
#include "packages/ai/OwnerRecord.h"
#include "packages/player/LookContract.h"

namespace player {

struct PlayerHooks {
    // ---- start-up: read when the controller starts, and again at a respawn
    engine::Hook<bool()> sniperOn{false};     // the level is played from the sniper post
    engine::Hook<bool()> grenadeMode{false};  // a knife-and-grenade mission
    engine::Hook<int()> currentGun{0};        // the gun equipped in the gun shop (gun 0 is always owned)

    // ---- the grenade weapon
    engine::Hook<void()> grenadeFun;          // a grenade was thrown: its voice cue. Unwired: silent
    engine::Hook<void()> updateGrenadeText;   // 0.3 s after each throw. Unwired: nothing
    engine::Hook<void()> grenadPack;          // the grenades stayed gone for 10 s: offer a pack, once. Unwired: nothing

    // ---- aiming: read and set every frame
    engine::Hook<bool()> autoShoot{false};          // the automatic fire is on. Unwired: off
    engine::Hook<void(bool)> setEnemyDetected;      // the aim rests on a living enemy. Unwired: nothing
    // The camera look whose angles the body turns with and whose view a
    // respawn re-places (see LookContract.h). Unwired: none, the body never turns
    engine::Hook<LookContract*()> smoothMouseLook{nullptr};

    // ---- hit points
    engine::Hook<void(float)> reducePlayerHealth;   // damage taken (0 after healing). Unwired: nothing
    engine::Hook<void(float)> resetPlayerHealth;    // hit points at the end of a respawn. Unwired: nothing

    // ---- death and the deathmatch respawn
    engine::Hook<bool()> isTdm{false};              // a death respawns the player instead of ending the mission. Unwired: ends it
    engine::Hook<void()> activateNewPlayer;         // place the player at a deathmatch spawn point. Unwired: stays put
    engine::Hook<void()> clearKillStreak;           // the kill streak ends with the player's death. Unwired: nothing
    engine::Hook<void()> checkKillStreak;           // right after the streak was cleared. Unwired: nothing
    engine::Hook<void()> death;                     // once per death of the player. Unwired: nothing
    engine::Hook<void()> onRespawn;                 // the player is back after a death. Unwired: nothing

    // ---- the player's shots
    engine::Hook<ai::OwnerRecord()> currentInfo;    // the player's own record, carried by every shot and blast. Unwired: none
    engine::Hook<void()> addHeadShots;              // a shot of the player hit an enemy's head. Unwired: nothing
    engine::Hook<void()> reloadingFun;              // a reload started: its voice cue. Unwired: silent

    // ---- pickups
    engine::Hook<void()> medkitPickup;              // a medkit pickup was walked over: one more medkit. Unwired: nothing
};

}  // namespace player
