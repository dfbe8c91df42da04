/*
 * Trigger callbacks filter for the player's layer and switch the one marker held by GameManager,
 * which every zone shares. Leaving, disabling and destroying each hide it and rearm the cue.
 */
#include "game/controls/GrenadPointingSc.h"

#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "game/mission/GameManager.h"
#include "game/mission/SoundManager.h"

namespace game {

namespace {
bool IsPlayer(const engine::Collider* other) {
    return other && other->gameObject()->layer() == GrenadPointingSc::kPlayerLayer;
}
}  // namespace

void GrenadPointingSc::OnTriggerEnter(engine::Collider* other) {
    if (!IsPlayer(other)) return;
    if (!callOnce) {
        callOnce = true;
        if (SoundManager* sound = SoundManager::instance.get()) sound->Grenade_Fun();
    }
    GameManager::instance->GrenadePopUp->SetActive(true);
}

// Shows the marker again on each call: where two zones overlap, leaving one hides the shared
// marker while the player still stands in the other.
void GrenadPointingSc::OnTriggerStay(engine::Collider* other) {
    if (IsPlayer(other)) GameManager::instance->GrenadePopUp->SetActive(true);
}

void GrenadPointingSc::OnTriggerExit(engine::Collider* other) {
    if (!IsPlayer(other)) return;
    callOnce = false;
    GameManager::instance->GrenadePopUp->SetActive(false);
}

// May run twice for one grenade, on disable and on destroy; the second run sets the same values
// again.
void GrenadPointingSc::HideMarker() {
    // The grenade may go with its scene, after the controller or its marker.
    GameManager* gm = GameManager::instance.get();
    if (!gm || !gm->GrenadePopUp) return;
    callOnce = false;
    gm->GrenadePopUp->SetActive(false);
}

void GrenadPointingSc::OnDisable() { HideMarker(); }
void GrenadPointingSc::OnDestroy() { HideMarker(); }

}  // namespace game
