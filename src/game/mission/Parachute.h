#pragma once
// A soldier dropping in under a canopy: it lands on the ground or after 2.5 s,
// whichever comes first, and walks off as a soldier; the canopy goes at 3 s.
// Veterans of the deathmatch meet harder paratroopers.
#include <vector>

#include "engine/Collider.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/NavMeshAgent.h"
#include "engine/Object.h"

namespace game {

class Parachute : public engine::Component {
public:
    std::vector<engine::Ref<engine::Component>> scripts;  // switched on at landing
    engine::Ref<engine::Collider> collider;
    engine::Ref<engine::NavMeshAgent> navMeshAgent;
    engine::Ref<engine::GameObject> pelvis, parachute;
    bool isDisabled = false;

    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void DisableParachute();
    void DestroyParent();
};

}  // namespace game
