/*
 * Update keeps the lock in three fields of PlayerController: the target, whether the ray is on it,
 * and the wait before a new lock. SmoothMouseLook reads the same fields to pull the camera. Each
 * frame counts the wait down, turns the aiming marker toward the hit point, then casts the ray and
 * sets or drops the lock.
 */
#include "game/controls/RayForAiming.h"

#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Rigidbody.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "game/mission/GameManager.h"
#include "game/state/SavedData.h"
#include "packages/player/PlayerController.h"
#include "packages/touch/TouchButton.h"

namespace game {

void RayForAiming::SetFireButtonsSharing(bool shared) {
    GameManager* gm = GameManager::instance.get();
    if (!gm) return;
    for (const engine::Ref<engine::GameObject>& button : gm->FireButtons)
        if (engine::GameObject* obj = button.get())
            if (auto* touchButton = obj->GetComponent<touch::TouchButton>()) touchButton->SetTouchSharing(shared);
}

void RayForAiming::Update() {
    // Aim assist off: the lock stays as it is, frozen.
    if (engine::PlayerPrefs::GetInt(SavedData::kAutoAimAssist) != 1) return;
    player::PlayerController* pc = controller.get();
    if (!pc) return;
    // Stops at exactly 0 because the tests below compare with == 0: with 0.01 s left, a 0.02 s
    // frame gives -0.01, which becomes 0, and a lock is possible in this same frame.
    if (pc->TimetoAgainLock > 0) {
        pc->TimetoAgainLock -= engine::Time::deltaTime();
        if (pc->TimetoAgainLock < 0) pc->TimetoAgainLock = 0;
    }
    if (const engine::Transform* aimPoint = pc->hitPoint.get())
        if (GameManager* gm = GameManager::instance.get(); gm && gm->AimingDirection)
            gm->AimingDirection->LookAt(aimPoint->position());

    const engine::Transform* origin = pc->RightSidePoint.get();
    if (!origin) return;
    if (engine::Physics::Raycast(origin->position(), origin->forward(), hit, kRayLength, layr,
                                 engine::QueryTriggerInteraction::Collide)) {
        // The lock tag sits on the body that was hit; a collider without a
        // body stands for itself.
        const engine::Rigidbody* body = hit.rigidbody();
        const engine::GameObject* bodyObject = body ? body->gameObject() : hit.gameObject();
        if (bodyObject->CompareTag("lock") && pc->TimetoAgainLock == 0) {
            pc->InTarget = true;
            // The target is the object of the collider that was hit, even when the tag was read
            // from its body.
            pc->Enemy_In_Target = hit.gameObject();
            SetFireButtonsSharing(false);
        } else {
            SetFireButtonsSharing(true);
            pc->InTarget = false;
        }
        if (!pc->Enemy_In_Target) pc->InTarget = false;
        // Clearing the target along with starting the wait keeps the 2 s from being started afresh
        // on the next frame.
        if (pc->Enemy_In_Target && !pc->InTarget && pc->TimetoAgainLock == 0) {
            pc->TimetoAgainLock = kRelockDelay;
            pc->Enemy_In_Target = nullptr;
        }
    } else if (pc->Enemy_In_Target && pc->TimetoAgainLock == 0) {
        pc->InTarget = false;
        pc->Enemy_In_Target = nullptr;
    }
}

}  // namespace game
