#pragma once
// A coin lying on the map: the player walking into it earns 100 coins.
#include "engine/Component.h"

namespace game {

class CoinPickup : public engine::Component {
public:
    static constexpr int kCoins = 100;

    void OnTriggerEnter(engine::Collider* other) override;

private:
    bool picked_ = false;
};

}  // namespace game
