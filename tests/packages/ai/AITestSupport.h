#pragma once
// Small arenas for the soldiers: a floor, walls, a soldier built the way the
// game's templates build one (body with hit zones, gun, attack values, mind),
// and targets that stand still.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "packages/ai/AIAttack.h"
#include "packages/ai/AIGun.h"
#include "packages/ai/AgentHealth.h"
#include "packages/ai/AgentHitBox.h"
#include "packages/ai/Combatant.h"
#include "packages/ai/SoldierAI.h"
#include "packages/ai/SquadLeader.h"
#include "packages/ai/SquadMember.h"

namespace aitest {

inline engine::BoxCollider* MakeBox(const std::string& name, engine::Vector3 center, engine::Vector3 size) {
    auto* g = engine::GameObject::Create(name);
    g->transform()->setPosition(center);
    auto* b = g->AddComponent<engine::BoxCollider>();
    b->size = size;
    return b;
}

// A floor 40 m square whose top is at y = 0.
inline void MakeFloor() { MakeBox("Floor", {0, -0.5f, 0}, {40, 1, 40}); }

inline void BuildNavigation() {
    auto* g = engine::GameObject::Create("Navigation");
    auto* s = g->AddComponent<engine::NavMeshSurface>();
    s->buildOnStart = false;
    s->BuildNavMesh();
}

struct Soldier {
    engine::GameObject* root = nullptr;
    ai::SoldierAI* mind = nullptr;
    ai::AgentHealth* health = nullptr;
    ai::AIGun* gun = nullptr;
    ai::AIAttack* attack = nullptr;
    ai::Combatant* fighter = nullptr;
    engine::NavMeshAgent* agent = nullptr;
    ai::AgentHitBox* head = nullptr;
    ai::AgentHitBox* body = nullptr;
    ai::AgentHitBox* legs = nullptr;
};

// A soldier standing at `at`, facing +z: a body capsule, a head ball and a
// legs capsule, each a hit zone.
inline Soldier MakeSoldier(const std::string& name, engine::Vector3 at, int team) {
    engine::World& w = engine::World::current();
    w.BeginBuild();
    Soldier s;
    s.root = engine::GameObject::Create(name);
    s.root->transform()->setPosition(at);
    s.agent = s.root->AddComponent<engine::NavMeshAgent>();
    s.fighter = s.root->AddComponent<ai::Combatant>();
    s.fighter->team = team;
    s.health = s.root->AddComponent<ai::AgentHealth>();
    s.attack = s.root->AddComponent<ai::AIAttack>();
    s.mind = s.root->AddComponent<ai::SoldierAI>();
    auto zone = [](ai::HitZone z, float mult, engine::Collider* c) {
        auto* hb = c->gameObject()->AddComponent<ai::AgentHitBox>();
        hb->zone = z;
        hb->multiplier = mult;
        return hb;
    };
    auto* headObj = engine::GameObject::Create("Head", s.root);
    headObj->transform()->localPosition = {0, 1.65f, 0};
    auto* ball = headObj->AddComponent<engine::SphereCollider>();
    ball->radius = 0.15f;
    s.head = zone(ai::HitZone::Head, 2, ball);
    auto* bodyObj = engine::GameObject::Create("Body", s.root);
    bodyObj->transform()->localPosition = {0, 1.15f, 0};
    auto* torso = bodyObj->AddComponent<engine::CapsuleCollider>();
    torso->radius = 0.3f;
    torso->height = 0.7f;
    s.body = zone(ai::HitZone::Body, 1, torso);
    auto* legsObj = engine::GameObject::Create("Legs", s.root);
    legsObj->transform()->localPosition = {0, 0.45f, 0};
    auto* legs = legsObj->AddComponent<engine::CapsuleCollider>();
    legs->radius = 0.25f;
    legs->height = 0.9f;
    s.legs = zone(ai::HitZone::Limb, 0.5f, legs);
    auto* gunObj = engine::GameObject::Create("Gun", s.root);
    gunObj->transform()->localPosition = {0.2f, 1.4f, 0.3f};
    s.gun = gunObj->AddComponent<ai::AIGun>();
    s.gun->muzzle = gunObj->transform();
    w.EndBuild();
    return s;
}

// A fighter that only stands there: a capsule to be seen and shot.
struct Dummy {
    engine::GameObject* root = nullptr;
    ai::Combatant* fighter = nullptr;
    float damageTaken = 0;
    int hits = 0;
};

// Held by the test; the hook it wires points into it, so it outlives the world.
inline std::unique_ptr<Dummy> MakeDummy(const std::string& name, engine::Vector3 at, int team) {
    auto d = std::make_unique<Dummy>();
    d->root = engine::GameObject::Create(name);
    d->root->transform()->setPosition(at);
    auto* c = d->root->AddComponent<engine::CapsuleCollider>();
    c->radius = 0.4f;
    c->height = 1.8f;
    c->center = {0, 0.9f, 0};
    d->fighter = d->root->AddComponent<ai::Combatant>();
    d->fighter->team = team;
    Dummy* raw = d.get();
    d->fighter->hooks.takeDamage.Wire([raw](float dmg, ai::OwnerRecord) {
        raw->damageTaken += dmg;
        ++raw->hits;
    });
    return d;
}

inline float Flat(engine::Vector3 a, engine::Vector3 b) {
    a.y = b.y = 0;
    return engine::Vector3::Distance(a, b);
}

}  // namespace aitest
