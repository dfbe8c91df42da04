#pragma once
// Everything the player package reads from the game or calls in it. The player
// knows nothing of the game: the game's mission controller wires these slots in
// its Awake (see src/packages/README.md). Each slot is named after the game's
// operation or field it stands for; the comment says what an unwired slot does.
#include "engine/Hook.h"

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

    // ---- declared for the death, respawn and aiming work; nothing calls these yet
    engine::Hook<bool()> autoShoot{false};          // read every frame: the automatic fire is on
    engine::Hook<void(bool)> setEnemyDetected;      // every frame: the aim rests on an enemy
    engine::Hook<void(float)> reducePlayerHealth;   // damage taken (0 after healing)
    engine::Hook<void(float)> resetPlayerHealth;    // hit points at the end of a respawn
    engine::Hook<void()> activateNewPlayer;         // place the player at a deathmatch spawn point
    engine::Hook<void()> clearKillStreak;           // the kill streak ends with the player's death
    engine::Hook<void()> checkKillStreak;
    engine::Hook<void()> death;                     // once per death of the player
    engine::Hook<void()> onRespawn;                 // the player is back after a death
    engine::Hook<void()> addHeadShots;              // a shot of the player hit an enemy's head
    engine::Hook<void()> reloadingFun;              // a reload started: its voice cue
};

}  // namespace player
