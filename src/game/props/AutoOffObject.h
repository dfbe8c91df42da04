#pragma once
// A floating text (the damage numbers): shown, it plays one of its two pop
// animations, turns to face the player's camera, and switches itself off after
// `delayTime` seconds, ready to be shown again.
#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/UI.h"

namespace game {

class AutoOffObject : public engine::Component {
public:
    float delayTime = 1;
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::Text> canvasText;
    engine::Ref<engine::GameObject> Target, Look;

    void OnEnable() override;
    void Update() override;

private:
    void FindTarget();
};

}  // namespace game
