#pragma once
// The templates a map scene hands its mission controller: the soldiers of the
// three enemy factions and their grenade-mode variants (bodies for now; their
// fighting comes with the AI), the player's death ragdoll, the floating damage
// number and the pickups.
#include <memory>
#include <string>
#include <vector>

#include "engine/Scene.h"
#include "packages/ai/AISettings.h"

namespace scenes {

// Soldiers fight on two teams: the player's side and the enemies'.
inline constexpr int kPlayerTeam = 0, kEnemyTeam = 1;

// Every soldier template takes the behaviour values of data/ai.json; without
// them (a test's names only) the built-in values.
using AIValues = std::shared_ptr<const ai::AISettings>;

// Faction numbers as the squad display draws them: 0 army, 1 terrorists, 2 cyber soldiers.
inline constexpr int kFactionCount = 3;
// "Army", "Terrorist", "Cyber"; the first word of every template of the faction.
const std::string& FactionName(int faction);

// The faction's soldiers: "ArmyRifleman", "ArmyGunner", "ArmyScout", and so on.
// Each is a root tagged "Enemy" with a "Body" and a "Head", carrying the bot glue.
std::vector<engine::Prefab> SoldierTemplates(int faction, AIValues settings = nullptr);
// The faction's knife-and-grenade enemy, "ArmyGrenadier" and so on; the
// mission controller uses element 0 of these lists.
std::vector<engine::Prefab> GrenadeSoldierTemplates(int faction, AIValues settings = nullptr);

// The sniper level's ground enemy, "SniperEnemy", and helicopter, "Helicopter".
std::vector<engine::Prefab> SniperEnemyTemplates(AIValues settings = nullptr);
// The helicopter flies its path with a gunner aboard ("EnemyOn"); the
// gunner's death brings it down (HeliAnimationSc).
std::vector<engine::Prefab> HelicopterTemplates(AIValues settings = nullptr);
// The companion of a companion mission, "Companion", tagged "Friend".
engine::Prefab CompanionTemplate(AIValues settings = nullptr);
// The player's deathmatch team mates, "FriendlyRifleman" and so on, tagged "Friend".
std::vector<engine::Prefab> FriendlyBotTemplates(AIValues settings = nullptr);

// "PlayerRagdoll": its first child is "RagdollCamera", the death view.
engine::Prefab PlayerRagdollTemplate();
// "DamageText": one floating damage number, a text.
engine::Prefab DamageTextTemplate();
// "KillFeedRow": killer, victim and message texts, the weapon icon and the headshot mark.
engine::Prefab KillFeedRowTemplate();
// "LocalKillRow": one line of the player's own kills.
engine::Prefab LocalKillRowTemplate();
// Collected by walking over them: [0] "MedkitPickup" (one more medkit for the
// mission), [1] "KnifeGrenadePickup" (grenades; placed at the start of a
// knife-and-grenade mission), [2] "GunPickup" (gun 0 of the shop with its
// rounds). Enemies may drop any from [1] on.
inline constexpr int kGrenadePickupRounds = 3;
std::vector<engine::Prefab> PickupTemplates();
// "Coin": 100 coins for the player walking into it.
engine::Prefab CoinTemplate();

}  // namespace scenes
