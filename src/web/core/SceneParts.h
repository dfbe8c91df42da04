#pragma once
// The parts of the running scene every reader of the page starts from: the
// mission controller, the map's start-up object and the player. Found through
// their `instance` fields when those point into the world being read, else by
// a search of that world (the page's world is read again after a headless
// mission in a world of its own has replaced those fields); a search that
// finds nothing is tried again only now and then, so the menu costs nothing.
#include <cstdint>

#include "engine/Object.h"

namespace engine {
class World;
class Transform;
}  // namespace engine
namespace game {
class GameManager;
class EnableGame;
class SoundManager;
}  // namespace game
namespace player {
class PlayerController;
}

namespace web {

class SceneParts {
public:
    void Refresh(engine::World& w);

    game::GameManager* mission() const { return mission_.get(); }
    game::EnableGame* startup() const { return startup_.get(); }
    player::PlayerController* player() const { return player_.get(); }
    game::SoundManager* sounds() const { return sounds_.get(); }

private:
    const engine::World* world_ = nullptr;
    uint64_t serial_ = ~uint64_t(0);
    long nextSearch_ = 0;
    long lastFrame_ = 0;
    engine::Ref<game::GameManager> mission_;
    engine::Ref<game::EnableGame> startup_;
    engine::Ref<player::PlayerController> player_;
    engine::Ref<game::SoundManager> sounds_;
};

// The camera the player sees through: the death view while it is shown, the
// intro's camera while the cut scene runs, else the player's own view.
enum class CameraMode { None = 0, Player = 1, Intro = 2, Death = 3 };

struct ActiveCamera {
    const engine::Transform* transform = nullptr;
    CameraMode mode = CameraMode::None;
    float zoom = 0;  // 0 to 1: the sniper rifle's scope, in hand and zoomed
};

ActiveCamera FindActiveCamera(const SceneParts& parts);

}  // namespace web
