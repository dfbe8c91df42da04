#include "game/frontend/promotionPanel.h"

#include "packages/tween/Tweener.h"

namespace game {

namespace {
void FlyTo(const engine::Ref<engine::GameObject>& item, const engine::Ref<engine::Transform>& slot) {
    tween::Tweener::Move(item, slot->position(), promotionPanel::kMoveSeconds).setEase(tween::Ease::EaseInOutBack);
    tween::Tweener::Scale(item, slot->localScale, promotionPanel::kScaleSeconds)
        .setEase(tween::Ease::EaseInOutBack);
}
}  // namespace

void promotionPanel::OnEnable() {
    // Every opening starts over: a run cut short by closing the panel (or by the
    // enabled flag alone, which leaves routines going) must not fight the new one.
    StopCoroutine(routine_);
    for (auto& item : objects) tween::Tweener::Cancel(item.get());
    for (auto& star : _stars) tween::Tweener::Cancel(star.get());
    routine_ = StartCoroutine(BringIn());
}

engine::Routine promotionPanel::BringIn() {
    if (objects.empty()) co_return;
    FlyTo(objects.at(0), _pos.at(0));
    for (size_t i = 1; i < objects.size(); ++i) {
        co_await engine::WaitForSeconds(kStepWait);
        objects[i]->SetActive(true);
        FlyTo(objects[i], _pos.at(i));
    }
    co_await engine::WaitForSeconds(kStarsWait);
    if (!_boo) co_return;
    for (size_t j = 0; j < _stars.size(); ++j) {
        co_await engine::WaitForSeconds(kStepWait);
        _stars[j]->SetActive(true);
        FlyTo(_stars[j], _posStars.at(j));
    }
}

}  // namespace game
