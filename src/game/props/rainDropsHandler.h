#pragma once
// Drops running down the screen while it rains. Shown, the overlay waits
// `kFirstDropSeconds`, then every `dropGenerateTime` game seconds shows one of
// `rainDrops` picked at random, unless the drops on screen (the shared
// `raindropcount`, counted over every overlay) already reach
// `max_DropsOnScreen`. A drop hides itself after a while (its own
// autoOffObjectSc); the overlay gives its place back on its next round.
// Hidden, the overlay takes its drops down and gives back their places.
//
// The pick comes from the world's effects stream: rain on the lens never
// changes what the mission's own draws come out as.
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace game {

class rainDropsHandler : public engine::Component {
public:
    static constexpr double kFirstDropSeconds = 3;

    std::vector<engine::Ref<engine::GameObject>> rainDrops;
    float dropGenerateTime = 0.5f;
    int max_DropsOnScreen = 4;

    void OnEnable() override;
    void OnDisable() override;
    // One round: count back the drops that have hidden, then show one more if there is room.
    void ShowRainDrops();

    // The drops this overlay has on screen.
    int shownDrops() const { return int(shown_.size()); }

private:
    engine::Routine Cycle();
    void GiveBackHidden();
    std::vector<engine::Ref<engine::GameObject>> shown_;
};

}  // namespace game
