#include "scenes/MapTemplates.h"

#include <array>
#include <stdexcept>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Transform.h"
#include "engine/UI.h"
#include "game/tdm/tdmAI.h"
#include "scenes/Widgets.h"

namespace scenes {

namespace {

const std::array<std::string, kFactionCount> kFactionNames{"Army", "Terrorist", "Cyber"};
// The roles every faction fields, in the order of its template list.
const std::array<const char*, 3> kSoldierRoles{"Rifleman", "Gunner", "Scout"};

// A standing soldier: the root at its feet, tagged "Enemy" (the end of a
// mission hides every one of them), with a body and a head above it.
engine::GameObject* BuildSoldier(const std::string& name, const char* tag = "Enemy") {
    engine::GameObject* root = MakeObject(name, nullptr);
    root->setTag(tag);
    // Who the soldier is and what its death means for the mission.
    root->AddComponent<game::tdmAI>();
    MakeObject("Body", root)->transform()->localPosition = {0, 0.9f, 0};
    MakeObject("Head", root)->transform()->localPosition = {0, 1.65f, 0};
    return root;
}

engine::Prefab SoldierPrefab(std::string name, const char* tag = "Enemy") {
    return engine::Prefab{name, [name, tag] { return BuildSoldier(name, tag); }};
}

}  // namespace

const std::string& FactionName(int faction) {
    if (faction < 0 || faction >= kFactionCount)
        throw std::out_of_range("there is no faction " + std::to_string(faction));
    return kFactionNames[size_t(faction)];
}

std::vector<engine::Prefab> SoldierTemplates(int faction) {
    std::vector<engine::Prefab> out;
    for (const char* role : kSoldierRoles) out.push_back(SoldierPrefab(FactionName(faction) + role));
    return out;
}

std::vector<engine::Prefab> GrenadeSoldierTemplates(int faction) {
    return {SoldierPrefab(FactionName(faction) + "Grenadier")};
}

std::vector<engine::Prefab> SniperEnemyTemplates() { return {SoldierPrefab("SniperEnemy")}; }

std::vector<engine::Prefab> HelicopterTemplates() {
    return {engine::Prefab{"Helicopter", [] {
        engine::GameObject* root = MakeObject("Helicopter", nullptr);
        root->setTag("Enemy");
        root->AddComponent<game::tdmAI>();
        MakeObject("Body", root)->transform()->localPosition = {0, 1.5f, 0};
        return root;
    }}};
}

engine::Prefab CompanionTemplate() { return SoldierPrefab("Companion", "Friend"); }

std::vector<engine::Prefab> FriendlyBotTemplates() {
    std::vector<engine::Prefab> out;
    for (const char* role : kSoldierRoles) out.push_back(SoldierPrefab(std::string("Friendly") + role, "Friend"));
    return out;
}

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
                              return text->gameObject();
                          }};
}

std::vector<engine::Prefab> PickupTemplates() {
    std::vector<engine::Prefab> out;
    for (const char* name : {"MedkitPickup", "KnifeGrenadePickup"})
        out.push_back(engine::Prefab{name, [n = std::string(name)] { return MakeObject(n, nullptr); }});
    return out;
}

}  // namespace scenes
