#pragma once
// What the player's shots, blasts and aim ray make of the objects they meet.
#include "engine/GameObject.h"

namespace ai {
class AgentHealth;
}

namespace player {

// Whether `obj` is `root` or below it.
bool Within(const engine::GameObject* obj, const engine::GameObject* root);
// The object or one above it carries the tag "Enemy".
bool TaggedEnemy(const engine::GameObject* obj);
// The AI body `obj` belongs to (a hit zone's or the body's own collider); null for anything else.
ai::AgentHealth* BodyOf(engine::GameObject* obj);

}  // namespace player
