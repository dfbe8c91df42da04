// Silencing the scene around the end of a match and bringing its sound back,
// and the rule that hides the first banner of a mission.
#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "game/mission/GameManager.h"
#include "game/services/AdsManager.h"
#include "packages/ads/AdService.h"

namespace game {

void GameManager::BannerHIde() {
    // The screen holds one banner, so this takes down whatever banner arrived
    // first, the menu's late one included, not just one of this scene's asking.
    AdsManager::instance->HideBanner();
    // Only the first banner of the mission goes: a later one stays on screen.
    ads::AdService::Get().onBannerShown.RemoveListener({this, "BannerHIde"});
}

void GameManager::ResumeAllAudios() {
    for (engine::AudioSource* source : engine::FindObjectsOfType<engine::AudioSource>()) source->mute = false;
}

void GameManager::MuteAllAudios() {
    for (engine::AudioSource* source : engine::FindObjectsOfType<engine::AudioSource>()) source->mute = true;
    for (engine::GameObject* enemy : engine::FindGameObjectsWithTag("Enemy")) enemy->SetActive(false);
    // The end and pause panels keep their sounds.
    for (engine::GameObject* panel : engine::FindGameObjectsWithTag("panel")) {
        if (auto* source = panel->GetComponent<engine::AudioSource>()) {
            source->mute = false;
        } else {
            // A panel authored without a sound has nothing to keep; the rest of
            // the panels still get theirs back.
            engine::Debug::LogWarning("GameManager: the panel \"" + panel->name() + "\" has no audio source");
        }
    }
}

}  // namespace game
