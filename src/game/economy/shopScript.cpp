/*
 * Switches the shop between tabs by turning every highlight and page off, then turning on the pair
 * at the chosen index. Enabling the component takes the same path with tab 0.
 */
#include "game/economy/shopScript.h"

#include <string>

#include "engine/Log.h"
#include "engine/Transform.h"

namespace game {

namespace {

engine::GameObject* ShopScriptHighlight(const engine::Ref<engine::GameObject>& button) {
    if (!button || button->transform()->childCount() == 0) return nullptr;
    return button->transform()->GetChild(0)->gameObject();
}

}  // namespace

void shopScript::OnEnable() { selectBtn(0); }

void shopScript::selectBtn(int val) {
    // The index must fit both lists: with 4 buttons and 3 pages, tab 3 is refused before anything
    // is hidden.
    if (val < 0 || size_t(val) >= ShopBtns.size() || size_t(val) >= ShopPannels.size()) {
        engine::Debug::LogWarning("shopScript: there is no tab " + std::to_string(val));
        return;
    }
    for (const auto& button : ShopBtns)
        if (engine::GameObject* highlight = ShopScriptHighlight(button)) highlight->SetActive(false);
    for (const auto& page : ShopPannels)
        if (page) page->SetActive(false);
    if (engine::GameObject* highlight = ShopScriptHighlight(ShopBtns[size_t(val)])) highlight->SetActive(true);
    if (const auto& page = ShopPannels[size_t(val)]) page->SetActive(true);
}

}  // namespace game
