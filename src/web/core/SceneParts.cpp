/*
 * Finds the few objects of a world that the page's readers need, keeps them between calls, and
 * picks from them the camera the player sees through. Refresh has to run before the getters or
 * FindActiveCamera are used, since those only return or read what it last found. It searches again
 * when the scene or world changes, and otherwise at intervals while something is missing.
 */
#include "web/core/SceneParts.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/frontend/EnableGame.h"
#include "game/mission/GameManager.h"
#include "game/mission/SoundManager.h"
#include "game/props/AimatorOffSc.h"
#include "packages/player/PlayerController.h"
#include "packages/player/WeaponInventory.h"
#include "packages/player/WeaponSlots.h"

namespace web {

namespace {

// Frames between two searches that found no mission controller.
constexpr long kScenePartsSearchEvery = 30;

// The instance field is shared by all worlds of the process, so it counts only if its object
// belongs to the world asked about.
template <typename T>
T* ScenePartsInstanceIn(engine::World& w, const engine::Ref<T>& instance) {
    T* t = instance.get();
    if (t && &t->world() == &w) return t;
    return w.FindObjectOfType<T>();
}

bool ScenePartsShown(const engine::GameObject* obj) { return obj && !obj->destroyed() && obj->activeInHierarchy(); }

}  // namespace

void SceneParts::Refresh(engine::World& w) {
    // Another scene, another world, or a new world where a dead one stood (its clock starts again).
    const bool moved = world_ != &w || serial_ != w.sceneSerial() || w.frameCount() < lastFrame_;
    // Updated only after the comparison above, which needs the frame of the previous call.
    lastFrame_ = w.frameCount();
    // The player is not part of this test, so a scene without one does not cause repeated
    // searches. If the controller names no body, the last known player stays.
    if (!moved && mission_ && startup_ && sounds_) {
        // The controller may swap the player's body (a deathmatch respawn keeps it).
        if (engine::GameObject* body = mission_->_activePlayer.get())
            if (auto* pc = body->GetComponent<player::PlayerController>()) player_ = pc;
        return;
    }
    // After a search at frame 100 that left a part missing, calls up to frame 129 return here and
    // the next search runs at 130. A change of scene or world does not wait.
    if (!moved && w.frameCount() < nextSearch_) return;
    world_ = &w;
    serial_ = w.sceneSerial();
    nextSearch_ = w.frameCount() + kScenePartsSearchEvery;
    mission_ = ScenePartsInstanceIn(w, game::GameManager::instance);
    startup_ = ScenePartsInstanceIn(w, game::EnableGame::instance);
    sounds_ = ScenePartsInstanceIn(w, game::SoundManager::instance);
    player::PlayerController* pc = nullptr;
    // The body named by the controller goes before the first player controller a search happens to
    // meet.
    if (mission_)
        if (engine::GameObject* body = mission_->_activePlayer.get()) pc = body->GetComponent<player::PlayerController>();
    player_ = pc ? pc : w.FindObjectOfType<player::PlayerController>();
}

// Tried in order of precedence: death, intro, player. If none is shown, the result has a null
// transform and mode None, so callers must check before using the transform.
ActiveCamera FindActiveCamera(const SceneParts& parts) {
    ActiveCamera out;
    player::PlayerController* pc = parts.player();
    if (game::GameManager* gm = parts.mission()) {
        for (const engine::GameObject* death : {gm->RagdollCamera.get(), pc ? pc->deathCamera.get() : nullptr})
            if (ScenePartsShown(death)) return {death->transform(), CameraMode::Death, 0};
    }
    if (game::EnableGame* startup = parts.startup()) {
        const engine::GameObject* cut = startup->cutScene.get();
        // A cut scene whose camera is not shown falls through to the player's view.
        if (ScenePartsShown(cut)) {
            // The intro's camera is the one its animator moves; a cut scene
            // without one films from its first child.
            const engine::GameObject* camera = nullptr;
            if (auto* anims = cut->GetComponent<game::AimatorOffSc>())
                if (engine::Animator* a = anims->OnAnim.get()) camera = a->gameObject();
            if (!camera && !cut->children().empty()) camera = cut->children().front();
            if (ScenePartsShown(camera)) return {camera->transform(), CameraMode::Intro, 0};
        }
    }
    if (pc) {
        const engine::Transform* view = pc->view.get();
        if (view && ScenePartsShown(view->gameObject())) {
            out = {view, CameraMode::Player, 0};
            const player::WeaponInventory* inv = pc->weapons.get();
            // Zoom input held with another weapon leaves the value at 0.
            if (inv && inv->currentWeapon == player::kSniperSlot) out.zoom = engine::Clamp01(pc->input.zoom);
        }
    }
    return out;
}

}  // namespace web
