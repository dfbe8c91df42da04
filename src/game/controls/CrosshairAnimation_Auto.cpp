/*
 * Keeps the same two animator bools as CrosshairAnimation and shares its stick test and
 * thresholds, but looks at neither fire button nor weapon. A detected enemy ends the frame before
 * walking is considered.
 */
#include "game/controls/CrosshairAnimation_Auto.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "game/controls/CrosshairAnimation.h"
#include "game/mission/GameManager.h"

namespace game {

void CrosshairAnimation_Auto::Start() {
    if (!anim) anim = GetComponent<engine::Animator>();
}

void CrosshairAnimation_Auto::Update() {
    engine::Animator* a = anim.get();
    if (!a) return;
    if (GameManager::Enemy_Detected) {
        a->SetBool("shoot", true);
        return;
    }
    const float scale = transform()->localScale.x;
    const bool moving = CrosshairMoving();
    // At scale 1.2 both thresholds are met, so the stick alone picks the branch.
    if (moving && scale < kCrosshairSpreadBelow) {
        a->SetBool("up", true);
    } else if (!moving && scale > kCrosshairSettleAbove) {
        a->SetBool("up", false);
        a->SetBool("shoot", false);
    }
}

}  // namespace game
