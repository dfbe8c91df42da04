#pragma once
// The menu's outfit screen, from data/menu/outfits.json: the soldier model with
// one object per item of each category, the category, item and colour buttons,
// the price tag, the buy and equip buttons and the four detail texts.
//
// Objects, by path:
//   Canvas/MainMenuPanel/OutfitsBtn (opens the screen)
//   Canvas/OutfitPanel (CharacterCustomization)/
//     {Soldier/Body0/{Hats, Shirts, Trousers, Masks, Shoes, Eyes, Bags, Pockets, Armors}/<item>,
//      Categories/{Hat, Shirt, Jacket, Trouser, Mask, Eye, Bag, Armor},
//      SubCategoryLayout/<i>, ColourLayout/<i>, PriceTag/GadgetPrice,
//      GadgetName, GadgetLevel, GadgetDetails, GadgetInfo, BuyBtn, EquipBtn, NextBtn, PrevBtn, BackBtn}
#include <array>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "game/frontend/MainMenuManager.h"

namespace scenes {

struct OutfitColour {
    std::vector<std::string> materials;  // one; a jacket set has one per piece
    int price = 0;
    std::array<std::string, 4> texts;  // name, level, details, info
};

struct OutfitItem {
    std::string name;
    std::vector<OutfitColour> colours;
};

struct OutfitData {
    static constexpr const char* kFile = "menu/outfits.json";

    engine::Vector3 soldier;
    std::vector<OutfitItem> hat, trouser, mask, eye, bag, armor;
    OutfitItem shirt;  // every colour costs shirtPrice
    int shirtPrice = 0;
    OutfitItem jacket;  // free; each colour a set of the same number of pieces
    std::vector<std::string> shoe, pocket;  // worn always, never chosen

    // Reads and checks the file; a refused field stops with an engine::DataError.
    static OutfitData Load();
};

// Builds the screen under the canvas and its button on the home panel.
void BuildOutfits(engine::GameObject* canvas, game::MainMenuManager* menu, const OutfitData& data);

}  // namespace scenes
