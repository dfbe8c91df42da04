/*
 * Fills a progress bar while the player stays in the trigger, then reports the defusal to
 * GameManager and hides the bomb. OnTriggerStay starts Fill and uses filling_ to keep a single run
 * going; leaving the trigger or disabling the bomb ends that run through ResetBar.
 */
#include "game/mission/BombDiffuse.h"

#include <algorithm>

#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/UI.h"
#include "game/mission/GameManager.h"
#include "packages/player/PlayerController.h"

namespace game {

bool BombDiffuse::IsPlayer(const engine::Collider* other) {
    engine::GameObject* obj = other->gameObject();
    return obj->CompareTag("Player") && obj->GetComponent<player::PlayerController>() != nullptr;
}

void BombDiffuse::OnTriggerStay(engine::Collider* other) {
    if (isDiffused || !IsPlayer(other)) return;
    GameManager* gm = GameManager::instance.get();
    if (!gm) return;
    gm->bombFillbar->SetActive(true);
    if (!filling_.running()) filling_ = StartCoroutine(Fill());
}

void BombDiffuse::OnTriggerExit(engine::Collider* other) {
    if (!IsPlayer(other)) return;
    ResetBar();
}

// Hiding the bomb sends no exit: the bar must not stay up behind it.
void BombDiffuse::OnDisable() {
    if (filling_.running() && !isDiffused) ResetBar();
}

void BombDiffuse::ResetBar() {
    StopCoroutine(filling_);
    filling_ = {};
    if (GameManager* gm = GameManager::instance.get()) {
        gm->bombFillbar->SetActive(false);
        gm->bombFiller->setFillAmount(0);
    }
}

engine::Routine BombDiffuse::Fill() {
    // The time is local to the coroutine, so stopping it discards the progress and the next run
    // starts from 0.
    float timer = 0;
    while (timer < duration) {
        timer += engine::Time::deltaTime();
        if (GameManager* gm = GameManager::instance.get()) gm->bombFiller->setFillAmount(std::min(1.0f, timer / duration));
        // The step that reaches the duration does not wait, so the defusal completes in the same
        // frame.
        if (timer < duration) co_await engine::NextFrame();
    }
    GameManager* gm = GameManager::instance.get();
    if (!gm || isDiffused || gm->bombFiller->fillAmount() < 1) co_return;
    // Set before the bomb is hidden below: OnDisable checks it, and would otherwise reset the bar
    // and stop this routine while it is still running.
    isDiffused = true;
    gm->DiffuseBombUpdateObjective();
    gm->bombFillbar->SetActive(false);
    gm->bombFiller->setFillAmount(0);
    gameObject()->SetActive(false);
}

}  // namespace game
