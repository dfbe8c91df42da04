#pragma once
// One row of a deathmatch results panel, and the best-player box: a
// participant's flag, name, kills and deaths as they stood when the match ended.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/UI.h"

namespace game {

struct PlayerInfo;

class PlayerUI_Info : public engine::Component {
public:
    engine::Ref<engine::Image> flag;
    engine::Ref<engine::Text> name, kills, deaths;

    // Shows the participant's record; counts in plain decimal.
    void Show(const PlayerInfo& member);
};

}  // namespace game
