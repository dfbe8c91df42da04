#pragma once
// Drops parachute decorations over the menu: the first 2 s after the scene
// starts, then at a steady interval of 5 to 9 whole seconds drawn once per
// scene; each drop lives 5 s.
#include "engine/Component.h"
#include "engine/Scene.h"

namespace game {

class MainMenuSpawner : public engine::Component {
public:
    static constexpr double kFirstDrop = 2;
    static constexpr double kLifetime = 5;

    engine::Prefab parachute;

    void Start() override;

    // The drawn interval, for a front end's timeline; 0 before the scene starts.
    int interval() const { return interval_; }

private:
    void SpawnParachute();
    int interval_ = 0;
};

}  // namespace game
