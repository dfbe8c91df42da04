#pragma once
// The shop's tabs: one tab button and one page per entry, index for index.
// Opening the shop selects the first tab.
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace game {

class shopScript : public engine::Component {
public:
    // Set by the scene. The first child of each button is its selection highlight.
    std::vector<engine::Ref<engine::GameObject>> ShopBtns;
    std::vector<engine::Ref<engine::GameObject>> ShopPannels;

    void OnEnable() override;

    // Wired to each tab button with its index; an index past the tabs changes nothing.
    void selectBtn(int val);
};

}  // namespace game
