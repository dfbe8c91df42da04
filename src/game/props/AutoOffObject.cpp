/*
 * Starts a pop animation and a switch-off timer, and turns `Look` toward the camera's first child,
 * searching again each frame until that is found.
 */
#include "game/props/AutoOffObject.h"

#include "engine/Random.h"
#include "game/mission/GameManager.h"

namespace game {

void AutoOffObject::FindTarget() {
    GameManager* gm = GameManager::instance.get();
    if (!gm || !gm->playerCamera || gm->playerCamera->children().empty()) return;
    Target = gm->playerCamera->children().front();
}

void AutoOffObject::OnEnable() {
    if (!Target) FindTarget();
    if (anim) anim->SetTrigger(engine::Random::Range(0, 2) == 0 ? "1" : "2");
    // Showing the text again restarts its full time; an older pending call would hide it early.
    CancelInvoke("Off");
    Invoke("Off", delayTime, [this] { gameObject()->SetActive(false); });
}

void AutoOffObject::Update() {
    if (!Target) {
        FindTarget();
        return;
    }
    if (!Look) return;
    engine::Transform& look = *Look->transform();
    const engine::Vector3 toward = Target->transform()->position() - look.position();
    // A near-zero direction has no usable facing, so the old rotation stays.
    if (toward.sqrMagnitude() > 1e-8f) look.setRotation(engine::Quaternion::LookRotation(toward));
}

}  // namespace game
