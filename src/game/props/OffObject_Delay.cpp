/*
 * Hides its own object in one of two ways picked by OtherWorking: a coroutine started on each
 * enable, or a check of the zoom axis every frame.
 */
#include "game/props/OffObject_Delay.h"

#include "engine/GameObject.h"
#include "packages/touch/TouchInput.h"

namespace game {

void OffObject_Delay::OnEnable() {
    if (!OtherWorking) StartCoroutine(HideLater());
}

void OffObject_Delay::Update() {
    if (OtherWorking && touch::TouchInput::GetAxis(kZoomAxis) != 0) gameObject()->SetActive(false);
}

engine::Routine OffObject_Delay::HideLater() {
    co_await engine::WaitForSeconds(delay);
    gameObject()->SetActive(false);
}

}  // namespace game
