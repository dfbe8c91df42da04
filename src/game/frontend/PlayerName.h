#pragma once
// A drawn character name, shown where the scene gives it a text.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/UI.h"

namespace game {

class PlayerName : public engine::Component {
public:
    std::vector<std::string> names{"Ben", "John", "Deadshot", "Silvester", "DarkLord!", "Blaze"};
    std::string characterName;
    engine::Ref<engine::Text> textName;  // optional

    void Start() override;
};

}  // namespace game
