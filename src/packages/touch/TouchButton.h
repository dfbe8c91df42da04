#pragma once
// An on-screen button of the touch controls, on its own object: it names the
// control of TouchInput it presses, so the game can switch that button's touch
// sharing through the object that shows it.
#include <string>

#include "engine/Component.h"

namespace touch {

class TouchButton : public engine::Component {
public:
    std::string buttonName = "Fire";

    // Touch sharing of this button on the scene's controls; nothing without controls.
    void SetTouchSharing(bool shared);
    bool touchSharing() const;
    // Held now.
    bool held() const;
};

}  // namespace touch
