#include "packages/player/PlayerRig.h"

#include "engine/CapsuleCollider.h"
#include "engine/CharacterMover.h"
#include "engine/Rigidbody.h"
#include "engine/World.h"
#include "packages/player/PlayerController.h"
#include "packages/player/WeaponInventory.h"

namespace player {

PlayerRig BuildPlayerRig(engine::GameObject* parent, bool active) {
    engine::World& w = engine::World::current();
    w.BeginBuild();
    PlayerRig out;
    out.rig = engine::GameObject::Create("PlayerRig", parent);
    if (!active) out.rig->SetActive(false);
    out.body = engine::GameObject::Create("Player", out.rig);
    out.body->setTag("Player");
    auto* rb = out.body->AddComponent<engine::Rigidbody>();
    // Nothing holds the player up but its own walking, so gravity stays off.
    rb->useGravity = false;
    // The controller moves the body itself, through the mover; the physics
    // step leaves it be, and walkers and bodies meet it as a solid.
    rb->isKinematic = true;
    // Its capsule is what soldiers' shots and sight rays meet.
    auto* capsule = out.body->AddComponent<engine::CapsuleCollider>();
    capsule->radius = 0.4f;
    capsule->height = 1.8f;
    capsule->center = {0, 0.9f, 0};
    auto* mover = out.body->AddComponent<engine::CharacterMover>();
    mover->useGravity = false;
    out.controller = out.body->AddComponent<PlayerController>();
    out.controller->body = rb;
    out.controller->mover = mover;

    engine::GameObject* holder = engine::GameObject::Create("Weapons", out.body);
    out.inventory = holder->AddComponent<WeaponInventory>();
    out.inventory->controller = out.controller;
    out.controller->weapons = out.inventory;
    for (const WeaponSlotRow& row : kWeaponSlots) {
        engine::GameObject* obj = engine::GameObject::Create(std::string(row.name), holder);
        obj->SetActive(false);
        auto* unit = obj->AddComponent<WeaponUnit>();
        unit->Configure(row);
        unit->inventory = out.inventory;
        out.inventory->weapons.emplace_back(unit);
    }
    w.EndBuild();
    return out;
}

}  // namespace player
