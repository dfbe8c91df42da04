/*
 * Keeps one process-wide list of enabled fighters. Enabling appends to it, and both enabling and
 * disabling sweep out entries whose object is gone. Fighters of different worlds share the list,
 * so a reader has to check world and liveness itself.
 */
#include "packages/ai/Combatant.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "packages/ai/AgentHealth.h"

namespace ai {

namespace {
std::vector<engine::Ref<Combatant>>& registry() {
    static std::vector<engine::Ref<Combatant>> all = [] {
        std::vector<engine::Ref<Combatant>> v;
        v.reserve(64);  // a match's fighters without a reallocation
        return v;
    }();
    return all;
}
}  // namespace

void Combatant::Awake() { health_ = GetComponent<AgentHealth>(); }

void Combatant::OnEnable() {
    auto& all = registry();
    // Entries of destroyed fighters (and of worlds gone before them) read null.
    std::erase_if(all, [](const engine::Ref<Combatant>& c) { return !c; });
    all.emplace_back(this);
}

void Combatant::OnDisable() {
    auto& all = registry();
    std::erase_if(all, [this](const engine::Ref<Combatant>& c) { return !c || c.get() == this; });
}

bool Combatant::alive() const {
    if (!isActiveAndEnabled()) return false;
    const AgentHealth* h = health_.get();
    // A fighter without AgentHealth counts as alive while it is enabled.
    return !h || !h->isDead();
}

engine::Vector3 Combatant::aimPoint() const { return transform()->position() + engine::Vector3::up() * aimHeight; }

// This is the live list, not a copy: enabling or disabling a fighter inside a loop over it
// invalidates that loop.
const std::vector<engine::Ref<Combatant>>& Combatant::All() { return registry(); }

}  // namespace ai
