#include "game/services/AdIconsMoverSc.h"

#include "engine/GameObject.h"
#include "game/services/IconTriggerCollider.h"
#include "packages/tween/Tweener.h"

namespace game {

void AdIconsMoverSc::OnEnable() {
    // Each icon restarts at its FixNumber slot; it is put there too, or an icon
    // left half-way (or at the strip's end) when the strip went away would
    // come back counting one slot while standing at another, and two icons
    // could end up gliding on top of each other for good.
    for (const engine::Ref<engine::GameObject>& icon : Icons) {
        auto* slot = icon->GetComponent<IconTriggerCollider>();
        if (slot->FixNumber < 0 || size_t(slot->FixNumber) >= IconPosition.size()) continue;
        tween::Tweener::Cancel(icon.get());
        engine::Vector3 at = icon->transform()->position();
        at.x = IconPosition[size_t(slot->FixNumber)]->position().x;
        icon->transform()->setPosition(at);
    }
    InvokeRepeating("MoveIcons", kFirstStep, kStepEvery, [this] { MoveIcons(); });
}

void AdIconsMoverSc::OnDisable() { CancelInvoke("MoveIcons"); }

void AdIconsMoverSc::MoveIcons() {
    if (IconPosition.empty()) return;
    const int last = int(IconPosition.size()) - 1;
    for (const engine::Ref<engine::GameObject>& icon : Icons) {
        auto* slot = icon->GetComponent<IconTriggerCollider>();
        const int next = slot->PositionNumber < last ? slot->PositionNumber + 1 : 0;
        // Along the strip only: the icon keeps its own height and depth.
        engine::Vector3 to = icon->transform()->position();
        to.x = IconPosition[size_t(next)]->position().x;
        tween::Tweener::Move(icon, to, kMoveSeconds);
        slot->PositionNumber = next;
    }
}

}  // namespace game
