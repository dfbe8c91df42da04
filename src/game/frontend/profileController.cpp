/*
 * Runs the card's tweens in stages: OnEnable grows it and schedules ScaleMe, which sends it to
 * _pos, and _Done sends it to _backPos. The saved first-time value is only read here, not written.
 */
#include "game/frontend/profileController.h"

#include "engine/PlayerPrefs.h"
#include "engine/Transform.h"
#include "game/state/SavedData.h"
#include "packages/tween/Tweener.h"

namespace game {

void profileController::OnEnable() {
    if (engine::PlayerPrefs::GetInt(SavedData::kFirstTime) != 0) {
        _done->SetActive(false);
        return;
    }
    tween::Tweener::Scale(_Dn, engine::Vector3::one() * 1.2f, 0.5f).setLoopPingPong();
    tween::Tweener::Scale(gameObject(), engine::Vector3::one(), 1).setEase(tween::Ease::EaseInOutBack);
    // The 1.1 s delay outlasts the 1 s growth above, so the two scale tweens on this object do not
    // overlap.
    Invoke("ScaleMe", kScaleMeDelay, [this] { ScaleMe(); });
}

void profileController::ScaleMe() {
    tween::Tweener::Move(gameObject(), _pos->transform()->position(), 1);
    tween::Tweener::Scale(gameObject(), _pos->transform()->localScale, 1);
}

void profileController::_Done() {
    tween::Tweener::Move(gameObject(), _backPos->transform()->position(), 1);
    tween::Tweener::Scale(gameObject(), _backPos->transform()->localScale, 1);
    _done->SetActive(false);
}

}  // namespace game
