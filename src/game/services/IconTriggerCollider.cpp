#include "game/services/IconTriggerCollider.h"

#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "packages/tween/Tweener.h"

namespace game {

void IconTriggerCollider::OnEnable() { PositionNumber = FixNumber; }

void IconTriggerCollider::OnDisable() {
    PositionNumber = FixNumber;
    // The icon restarts at FixNumber when it comes back; a jump to slot 0
    // left pending from before would put it on another icon's slot.
    CancelInvoke("JumpBack");
}

void IconTriggerCollider::OnTriggerEnter(engine::Collider* other) {
    if (!other->CompareTag(kFinishTag)) return;
    Invoke("JumpBack", kJumpBackDelay, [this] { JumpBack(); });
}

void IconTriggerCollider::JumpBack() {
    // A move still under way would carry the icon off its new place while
    // it already counts as being at slot 0.
    tween::Tweener::Cancel(gameObject());
    transform()->setPosition(InitialPositionp->position());
    PositionNumber = 0;
}

}  // namespace game
