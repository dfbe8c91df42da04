#pragma once
// Small scenes of boxes, balls and capsules for the physics and navigation tests.
#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"

namespace enginetest {

inline engine::BoxCollider* MakeBox(const std::string& name, engine::Vector3 center, engine::Vector3 size,
                                    int layer = 0, bool trigger = false) {
    auto* g = engine::GameObject::Create(name);
    g->transform()->setPosition(center);
    g->setLayer(layer);
    auto* b = g->AddComponent<engine::BoxCollider>();
    b->size = size;
    b->isTrigger = trigger;
    return b;
}

inline engine::SphereCollider* MakeBall(const std::string& name, engine::Vector3 center, float radius,
                                        int layer = 0, bool trigger = false) {
    auto* g = engine::GameObject::Create(name);
    g->transform()->setPosition(center);
    g->setLayer(layer);
    auto* s = g->AddComponent<engine::SphereCollider>();
    s->radius = radius;
    s->isTrigger = trigger;
    return s;
}

// A floor 40 m square whose top is at y = 0.
inline engine::BoxCollider* MakeFloor() { return MakeBox("Floor", {0, -0.5f, 0}, {40, 1, 40}); }

class PhysicsTest : public ::testing::Test {
protected:
    engine::World world;
};

}  // namespace enginetest
