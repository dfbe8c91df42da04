/*
 * Describes the spawnable things of a mission as prefabs, each a name paired with a builder
 * lambda; no game object exists until that lambda runs. Soldiers, snipers, companions and friendly
 * bots all go through SoldierPrefab into BuildSoldier and differ in name and flags, while the
 * helicopter has a builder of its own. The AI settings travel inside the lambdas as a shared
 * pointer, so they live as long as the prefab does. Level and game mode are instead read from the
 * play selection at each build. Ragdoll, damage text, kill feed rows, pickups and coins need no
 * settings.
 */
#include "scenes/MapTemplates.h"

#include <array>
#include <stdexcept>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Transform.h"
#include "engine/UI.h"
#include "engine/Animator.h"
#include "engine/BoxCollider.h"
#include "engine/CapsuleCollider.h"
#include "engine/NavMeshAgent.h"
#include "engine/SphereCollider.h"
#include "game/mission/GameManager.h"
#include "game/mission/HeliAnimationSc.h"
#include "game/mission/HeliEnemydamageSc.h"
#include "game/props/AutoOffObject.h"
#include "game/state/PlaySelection.h"
#include "game/tdm/tdmAI.h"
#include "packages/ai/AIAttack.h"
#include "packages/ai/AIGun.h"
#include "packages/ai/AgentHealth.h"
#include "packages/ai/AgentHitBox.h"
#include "packages/ai/Combatant.h"
#include "packages/player/Pickup.h"
#include "packages/player/WeaponSlots.h"
#include "game/props/CoinPickup.h"
#include "packages/ai/SoldierAI.h"
#include "packages/vehicle/PathFollower.h"
#include "packages/vehicle/VehicleDamage.h"
#include "packages/killfeed/KillFeedRow.h"
#include "packages/killfeed/LocalKillRow.h"
#include "scenes/AimControls.h"
#include "scenes/Widgets.h"

namespace scenes {

namespace {

constexpr float kDamageNumberSeconds = 1;

// Indexed by faction number and used as the front half of prefab names. Too many names for
// kFactionCount would not compile, but too few would silently leave empty strings at the end.
const std::array<std::string, kFactionCount> kFactionNames{"Army", "Terrorist", "Cyber"};
// The roles every faction fields, in the order of its template list.
const std::array<const char*, 3> kSoldierRoles{"Rifleman", "Gunner", "Scout"};

// Every hit zone reports what it took as a floating number.
void WireDamagePrint(ai::AgentHitBox& box) {
    box.hooks.damagePrint.Wire([](float damage, engine::Transform* where) {
        // The manager is looked up at the moment of the hit, not when the box is wired, so a body
        // may be built before the manager exists. A hit without a manager prints nothing.
        if (game::GameManager* gm = game::GameManager::instance.get()) gm->DamagePrint(damage, where);
    });
}

// The soldiers' values for the mission being played.
void TemplatesApplyAI(const ai::AISettings& settings, ai::SoldierAI& mind, ai::AIAttack& attack) {
    // Read on every build, so the level and mode must be selected before a soldier is spawned,
    // though not before its template is made.
    const game::PlaySelection& sel = game::PlaySelection::Get();
    settings.Apply(mind, attack, sel.currentLevel, sel.currentGameMode == game::GameMode::TDM);
}

// A standing soldier: the root at its feet, tagged "Enemy" (the end of a
// mission hides every one of them) or "Friend", with the glue first (its start
// puts the record's strength into the body before the body reads it), the
// body's health, attack values and mind, three hit zones and a gun.
engine::GameObject* BuildSoldier(const std::string& name, bool enemy, bool grenadier, const ai::AISettings& settings) {
    engine::GameObject* root = MakeObject(name, nullptr);
    root->setTag(enemy ? "Enemy" : "Friend");
    auto* glue = root->AddComponent<game::tdmAI>();
    glue->isEnemy = enemy;
    glue->_isGrenad = grenadier;
    root->AddComponent<engine::NavMeshAgent>();
    root->AddComponent<ai::Combatant>()->team = enemy ? kEnemyTeam : kPlayerTeam;
    root->AddComponent<ai::AgentHealth>();
    auto* attack = root->AddComponent<ai::AIAttack>();
    auto* mind = root->AddComponent<ai::SoldierAI>();
    // Needs both components to exist already, as the settings are written straight into them.
    TemplatesApplyAI(settings, *mind, *attack);

    // Puts the hit box on the same object as its collider. The settings are captured by reference,
    // which holds because the lambda is only called inside this function.
    auto zone = [&settings](ai::HitZone kind, engine::Collider* collider) {
        auto* box = collider->gameObject()->AddComponent<ai::AgentHitBox>();
        box->zone = kind;
        box->multiplier = settings.Multiplier(kind);
        WireDamagePrint(*box);
    };
    // Offsets are measured from the feet. The head sphere sits at 1.65 with radius 0.15 and so
    // covers heights 1.5 to 1.8; moving one zone means checking it against its neighbours.
    engine::GameObject* head = MakeObject("Head", root, true, {0, 1.65f, 0});
    auto* ball = head->AddComponent<engine::SphereCollider>();
    ball->radius = 0.15f;
    zone(ai::HitZone::Head, ball);
    engine::GameObject* body = MakeObject("Body", root, true, {0, 1.15f, 0});
    auto* torso = body->AddComponent<engine::CapsuleCollider>();
    torso->radius = 0.3f;
    torso->height = 0.7f;
    zone(ai::HitZone::Body, torso);
    engine::GameObject* legs = MakeObject("Legs", root, true, {0, 0.45f, 0});
    auto* limbs = legs->AddComponent<engine::CapsuleCollider>();
    limbs->radius = 0.25f;
    limbs->height = 0.9f;
    zone(ai::HitZone::Limb, limbs);
    engine::GameObject* gunObj = MakeObject("Gun", root, true, {0.2f, 1.4f, 0.3f});
    auto* gun = gunObj->AddComponent<ai::AIGun>();
    // The gun object's own transform serves as the muzzle, so moving the gun moves the point of
    // fire with it.
    gun->muzzle = gunObj->transform();

    // Hung at 2.1, clear of the head's top at 1.8. The glue keeps pointers to this canvas and to
    // the name and bar under it.
    engine::GameObject* canvas = MakeObject("HealthCanvas", root, true, {0, 2.1f, 0});
    glue->healthCanvas = canvas;
    glue->botName = MakeText("BotName", canvas);
    glue->healthFiller = MakeImage("HealthFiller", canvas, {"HealthBar"});
    if (enemy) AddAimLockZone(root);  // what the player's aim assist locks onto
    return root;
}

// A sniper level's helicopter: the flying model, its wreck, the rotors and a
// gunner aboard. The gunner is an AI body of its own whose death starts the
// crash; the helicopter's own damage ends it and reports the death.
engine::GameObject* BuildHelicopter(const ai::AISettings& settings) {
    engine::GameObject* root = MakeObject("Helicopter", nullptr);
    root->setTag("Enemy");
    root->AddComponent<game::tdmAI>();
    auto* damage = root->AddComponent<vehicle::VehicleDamage>();
    root->AddComponent<vehicle::PathFollower>();
    auto* heli = root->AddComponent<game::HeliAnimationSc>();
    heli->heliScript = damage;

    // The hull's box collider and its damage script share this object; the wreck and the rotors
    // get no collider here.
    engine::GameObject* model = MakeObject("OrionalHeli", root, true, {0, 1.5f, 0});
    model->AddComponent<engine::BoxCollider>()->size = {3, 2, 8};
    model->AddComponent<game::HeliEnemydamageSc>();
    heli->OrionalHeli = model;
    heli->DummyHeli = MakeObject("DummyHeli", root, false);
    heli->wings = MakeObject("Wings", root, true, {0, 3, 0});

    // A child of the root rather than of the model or the wreck, so hiding either of those does
    // not by itself hide the gunner.
    engine::GameObject* gunner = MakeObject("EnemyOn", root, false, {1.6f, 1, 0});
    gunner->AddComponent<ai::Combatant>()->team = kEnemyTeam;
    auto* crew = gunner->AddComponent<ai::AgentHealth>();
    crew->removeDelay = -1;  // the crew falls with the helicopter
    // The lambda holds a plain pointer to the animation component, which sits on the root above
    // the gunner. Keep both in one hierarchy if this is rearranged.
    crew->hooks.dead.Wire(heli, [heli] { heli->DummyHeliFunctoin(); });
    auto* attack = gunner->AddComponent<ai::AIAttack>();
    auto* mind = gunner->AddComponent<ai::SoldierAI>();
    TemplatesApplyAI(settings, *mind, *attack);
    // The gunner has a single hit zone, so a shot at any part of this capsule uses the body
    // multiplier.
    engine::GameObject* seat = MakeObject("Body", gunner, true, {0, 0.9f, 0});
    auto* capsule = seat->AddComponent<engine::CapsuleCollider>();
    capsule->radius = 0.35f;
    capsule->height = 1.2f;
    auto* box = seat->AddComponent<ai::AgentHitBox>();
    box->multiplier = settings.Multiplier(ai::HitZone::Body);
    WireDamagePrint(*box);
    engine::GameObject* gunObj = MakeObject("Gun", gunner, true, {0, 1.3f, 0.4f});
    gunObj->AddComponent<ai::AIGun>()->muzzle = gunObj->transform();
    heli->EnemyOn = gunner;
    return root;
}

// Turns a null pointer into default-constructed settings, so the builders can dereference without
// a check.
std::shared_ptr<const ai::AISettings> OrDefault(std::shared_ptr<const ai::AISettings> settings) {
    return settings ? settings : std::make_shared<const ai::AISettings>();
}

// Null settings are resolved before the lambda is made, and everything is captured by value
// because the lambda outlives this call. The settings record itself is shared, not copied, by all
// soldiers built from the prefab.
engine::Prefab SoldierPrefab(std::string name, bool enemy = true, bool grenadier = false,
                             std::shared_ptr<const ai::AISettings> settings = nullptr) {
    settings = OrDefault(std::move(settings));
    return engine::Prefab{name, [name, enemy, grenadier, settings] { return BuildSoldier(name, enemy, grenadier, *settings); }};
}

}  // namespace

const std::string& FactionName(int faction) {
    // Must come before the cast below: -1 turned into size_t would become a huge index.
    if (faction < 0 || faction >= kFactionCount)
        throw std::out_of_range("there is no faction " + std::to_string(faction));
    return kFactionNames[size_t(faction)];
}

// Gives one prefab per role, in role order: faction 1 yields "TerroristRifleman",
// "TerroristGunner" and "TerroristScout". The role changes only the name here; the flags and
// settings passed on are the same. A faction out of range throws through FactionName.
std::vector<engine::Prefab> SoldierTemplates(int faction, std::shared_ptr<const ai::AISettings> settings) {
    std::vector<engine::Prefab> out;
    for (const char* role : kSoldierRoles) out.push_back(SoldierPrefab(FactionName(faction) + role, true, false, settings));
    return out;
}

// A list of one, for example "ArmyGrenadier" for faction 0. The grenadier flag ends up on the
// soldier's glue component.
std::vector<engine::Prefab> GrenadeSoldierTemplates(int faction, std::shared_ptr<const ai::AISettings> settings) {
    return {SoldierPrefab(FactionName(faction) + "Grenadier", true, true, settings)};
}

std::vector<engine::Prefab> SniperEnemyTemplates(std::shared_ptr<const ai::AISettings> settings) {
    return {SoldierPrefab("SniperEnemy", true, false, settings)};
}

std::vector<engine::Prefab> HelicopterTemplates(std::shared_ptr<const ai::AISettings> settings) {
    // This path does not pass through SoldierPrefab, so null has to be replaced here before the
    // lambda dereferences it.
    settings = OrDefault(std::move(settings));
    return {engine::Prefab{"Helicopter", [settings] { return BuildHelicopter(*settings); }}};
}

// Not an enemy, so BuildSoldier tags it "Friend", puts it on the player's team and leaves out the
// aim lock zone.
engine::Prefab CompanionTemplate(std::shared_ptr<const ai::AISettings> settings) {
    return SoldierPrefab("Companion", false, false, std::move(settings));
}

std::vector<engine::Prefab> FriendlyBotTemplates(std::shared_ptr<const ai::AISettings> settings) {
    std::vector<engine::Prefab> out;
    for (const char* role : kSoldierRoles)
        out.push_back(SoldierPrefab(std::string("Friendly") + role, false, false, settings));
    return out;
}

// Only a root with two placed children; no component is added here. Add further children after the
// camera to keep its position in the order.
engine::Prefab PlayerRagdollTemplate() {
    return engine::Prefab{"PlayerRagdoll", [] {
                              engine::GameObject* root = MakeObject("PlayerRagdoll", nullptr);
                              // First child on purpose: the controller takes it as the death view.
                              MakeObject("RagdollCamera", root)->transform()->localPosition = {0, 2.5f, -3};
                              MakeObject("Body", root)->transform()->localPosition = {0, 0.9f, 0};
                              return root;
                          }};
}

engine::Prefab DamageTextTemplate() {
    return engine::Prefab{"DamageText", [] {
                              engine::Text* text = MakeText("DamageText", nullptr);
                              text->color = engine::Color::red();
                              text->fontSize = 24;
                              engine::GameObject* obj = text->gameObject();
                              // Shown for a moment, facing the player, then back in the pool.
                              auto* floating = obj->AddComponent<game::AutoOffObject>();
                              floating->delayTime = kDamageNumberSeconds;
                              floating->anim = obj->AddComponent<engine::Animator>();
                              floating->canvasText = text;
                              // The script sits on the text's own object and is pointed back at
                              // it, so the number turns as a whole.
                              floating->Look = obj;
                              return obj;
                          }};
}

engine::Prefab KillFeedRowTemplate() {
    return engine::Prefab{"KillFeedRow", [] {
                              engine::GameObject* obj = MakeObject("KillFeedRow", nullptr);
                              auto* row = obj->AddComponent<killfeed::KillFeedRow>();
                              row->killerText = MakeText("Killer", obj);
                              row->weaponIcon = MakeImage("Weapon", obj);
                              // The row keeps the mark's game object rather than its image, unlike
                              // the weapon icon.
                              row->headshotMark = MakeImage("Headshot", obj, {"HeadshotMark"}, false)->gameObject();
                              row->victimText = MakeText("Victim", obj);
                              row->messageText = MakeText("Message", obj);
                              return obj;
                          }};
}

engine::Prefab LocalKillRowTemplate() {
    return engine::Prefab{"LocalKillRow", [] {
                              engine::GameObject* obj = MakeObject("LocalKillRow", nullptr);
                              obj->AddComponent<killfeed::LocalKillRow>()->label = MakeText("Label", obj);
                              return obj;
                          }};
}

namespace {
// A trigger the player walks into, 1 m round.
engine::GameObject* MakePickupObject(const std::string& name) {
    engine::GameObject* obj = MakeObject(name, nullptr);
    auto* zone = obj->AddComponent<engine::SphereCollider>();
    zone->radius = 1;
    zone->isTrigger = true;
    return obj;
}

engine::Prefab PickupTemplate(const std::string& name, player::PickupKind kind, int slot, int rounds) {
    // Capturing by value copies the name, which arrives as a reference to a temporary string that
    // is gone by the time the prefab is built.
    return engine::Prefab{name, [=] {
                              engine::GameObject* obj = MakePickupObject(name);
                              auto* pickup = obj->AddComponent<player::Pickup>();
                              pickup->kind = kind;
                              pickup->slot = slot;
                              pickup->rounds = rounds;
                              return obj;
                          }};
}
}  // namespace

// The order is part of the contract, since entries are told apart by index; append new pickups at
// the end. The gun's slot is worked out when this list is made, not when the pickup spawns.
std::vector<engine::Prefab> PickupTemplates() {
    // [0] a medkit for the mission; the rest can be dropped by enemies: [1]
    // grenades (also the knife-and-grenade mission's start pickup), [2] the
    // shop's first gun with its own rounds.
    return {PickupTemplate("MedkitPickup", player::PickupKind::Medkit, 0, 0),
            PickupTemplate("KnifeGrenadePickup", player::PickupKind::Grenades, 0, kGrenadePickupRounds),
            PickupTemplate("GunPickup", player::PickupKind::Gun, player::SlotOfGun(0), 0)};
}

// Shares the pickups' trigger sphere but carries CoinPickup in place of Pickup, and is not in the
// PickupTemplates list, so it has to be asked for separately.
engine::Prefab CoinTemplate() {
    return engine::Prefab{"Coin", [] {
                              engine::GameObject* obj = MakePickupObject("Coin");
                              obj->AddComponent<game::CoinPickup>();
                              return obj;
                          }};
}

}  // namespace scenes
