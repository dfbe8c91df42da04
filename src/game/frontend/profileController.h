#pragma once
// The profile card of the very first start: it pulses and grows in, moves to
// its place, and is put away with its done button. Later starts show no card.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace game {

class profileController : public engine::Component {
public:
    static constexpr double kScaleMeDelay = 1.1;

    engine::Ref<engine::GameObject> _pos, _backPos;  // targets, with the scales to take
    engine::Ref<engine::GameObject> _Dn;             // pulses
    engine::Ref<engine::GameObject> _done;           // hidden when the card is put away

    void OnEnable() override;
    void _Done();

private:
    void ScaleMe();
};

}  // namespace game
