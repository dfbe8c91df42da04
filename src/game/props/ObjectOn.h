#pragma once
// Keeps `BackBtn` shown exactly while its own object is (a panel's back button
// that lives outside the panel).
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace game {

class ObjectOn : public engine::Component {
public:
    engine::Ref<engine::GameObject> BackBtn;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
