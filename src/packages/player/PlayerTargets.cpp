/*
 * Answers questions about a met object by climbing its parents, so a collider deep in a hierarchy
 * still counts for the root above it.
 */
#include "packages/player/PlayerTargets.h"

#include "engine/Transform.h"
#include "packages/ai/AgentHealth.h"
#include "packages/ai/AgentHitBox.h"

namespace player {

bool Within(const engine::GameObject* obj, const engine::GameObject* root) {
    for (const engine::Transform* t = obj ? obj->transform() : nullptr; t; t = t->parent())
        if (t->gameObject() == root) return true;
    return false;
}

bool TaggedEnemy(const engine::GameObject* obj) {
    for (const engine::Transform* t = obj ? obj->transform() : nullptr; t; t = t->parent())
        if (t->gameObject()->tag() == "Enemy") return true;
    return false;
}

ai::AgentHealth* BodyOf(engine::GameObject* obj) {
    if (!obj) return nullptr;
    // A hit zone's own link wins; a zone whose link is unset falls through to the parent search.
    if (auto* zone = obj->GetComponent<ai::AgentHitBox>(); zone && zone->health) return zone->health.get();
    return obj->GetComponentInParent<ai::AgentHealth>();
}

}  // namespace player
