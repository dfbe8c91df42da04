#pragma once
// Shown, it hides itself again `Delay` game seconds later; each showing
// counts afresh (a notice, a timed pop-up).
#include "engine/Component.h"
#include "engine/Routine.h"

namespace game {

class autoOffObjectSc : public engine::Component {
public:
    float Delay = 2;

    void OnEnable() override;

private:
    engine::Routine HideLater();
};

}  // namespace game
