/*
 * Switches two independent animators; a reference left unset is simply skipped.
 */
#include "game/props/AimatorOffSc.h"

namespace game {

void AimatorOffSc::OnEnable() {
    if (OnAnim) OnAnim->setEnabled(true);
}

void AimatorOffSc::OffAnimator() {
    if (OffAnim) OffAnim->setEnabled(false);
}

}  // namespace game
