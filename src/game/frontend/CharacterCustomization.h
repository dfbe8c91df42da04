#pragma once
// The outfit screen of the menu: a soldier model stands beside the screen, the
// player opens a category, picks one of its items and one of the item's
// colours, and sees the choice on the model at once. A colour not yet owned
// shows its coin price and a buy button, an owned one an equip button.
// Purchases are saved under the shared ownership keys (SavedData::OutfitKey);
// what is equipped lives in the play selection for the rest of the program run.
//
// The shirt category has two items: item 0 the shirt and item 1 the jacket. The
// jacket's colours are whole material sets (one material per slot of its mesh),
// the jacket costs nothing and shows no price, and every colour of the shirt
// costs the one price stored with the first jacket set. Saved records and the
// authored tables rely on both, so they stay.
//
// An item index past the open category's list (the index a previous category
// left behind, or one ResetCharacter applies to a shorter list) means item 0.
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Render.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/UI.h"
#include "game/state/CurrentCategory.h"
#include "game/state/PlaySelection.h"

namespace game {

// The four texts the screen shows for one colour.
struct GadgetInfo {
    std::string gadgetName, gadgetLevel, gadgetDetails, gadgetInfo;
};

// The colours of one item, all lists of one length: a material, a price and the
// texts per colour. A jacket entry is one colour, its materialTypes one per slot.
struct CategoryMaterials {
    std::vector<engine::Material> materialTypes;
    std::vector<int> pricePerObject;
    std::vector<GadgetInfo> gadgetInfos;
};

// The item renderers on one soldier model, per category; an item is shown by
// switching its renderer's object on. shirtsRenderer: 0 the shirt, 1 the jacket.
struct CharacterBody {
    std::vector<engine::Ref<engine::Renderer>> hatsRenderer, shirtsRenderer, trousersRender, masksRenderer,
        shoesRenderer, eyesRenderer, bagsRenderer, pocketsRenderer, armorRenderer;
};

// One CategoryMaterials per item of each category, in the body's item order;
// the jacket's colours are the entries of jacketRenderer.
struct CharacterMaterials {
    std::vector<CategoryMaterials> hatsRenderer, jacketRenderer, shirtsRenderer, trousersRender, masksRenderer,
        shoesRenderer, eyesRenderer, bagsRenderer, pocketsRenderer, armorRenderer;
};

class CharacterCustomization : public engine::Component {
public:
    // ---- the outfit worn for the rest of the run (−1: nothing equipped) and
    // the item types nothing changes or reads
    static inline int& bagSelected = PlaySelection::Get().bagSelected;
    static inline int& hatSelected = PlaySelection::Get().hatSelected;
    static inline int& shirtSelected = PlaySelection::Get().shirtSelected;
    static inline int& maskSelected = PlaySelection::Get().maskSelected;
    static inline int& armorSelected = PlaySelection::Get().armorSelected;
    static inline int& eyeSelected = PlaySelection::Get().eyeSelected;
    static inline int& trouserSelected = PlaySelection::Get().trouserSelected;
    static inline int& bagType = PlaySelection::Get().bagType;
    static inline int& hatType = PlaySelection::Get().hatType;
    static inline int& shirtType = PlaySelection::Get().shirtType;
    static inline int& maskType = PlaySelection::Get().maskType;
    static inline int& armorType = PlaySelection::Get().armorType;
    static inline int& eyeType = PlaySelection::Get().eyeType;
    static inline int& trouserType = PlaySelection::Get().trouserType;

    // ---- authored tables: only entry 0 of each is used
    std::vector<CharacterBody> bodyArray;
    std::vector<CharacterMaterials> materialsArray;

    // ---- authored widgets
    std::vector<engine::Ref<engine::GameObject>> categoryButtons;
    engine::Prefab subCategoryButton;  // an item button; its child "Text" takes the item's name
    engine::Prefab colourButton;       // a colour button; its child "Text" takes the material's name
    engine::Ref<engine::GameObject> subCategoryLayout, colourLayout;
    engine::Ref<engine::GameObject> buyBtn, equipBtn;
    engine::Ref<engine::Text> gadgetPrice;  // its parent is the price tag
    engine::Ref<engine::Text> gadgetName, gadgetLevel, gadgetDetails, gadgetInfo;

    // ---- screen state
    CurrentCategory currentItem = CurrentCategory::hat;
    int tempCount = 0;     // the item within the category
    int tempSelected = 0;  // the colour within the item
    int categoryMaxCount = 0;
    bool isJacket = false;  // the shirt category shows its jacket
    std::vector<engine::Ref<engine::GameObject>> subCategoryList, coloursList;

    // Every opening of the screen starts on the hat category.
    void OnEnable() override;

    // ---- handlers
    // "hat", "shirt", "jacket", "trouser", "mask", "eye", "bag" or "armor";
    // another text opens nothing new and only rebuilds the open category's items.
    void SelectCategory(const std::string& category);
    void SelectSubCategory(int index);
    void AssignMaterialToCategory(int index);
    void BuyGadget();
    void Equip();
    void BackToCategories();
    void NextCategory();
    void PrevCategory();
    void SelectGlassesCategory(int eyeID);
    void EquipGadget();

    // ---- the model: each shows item `id` of its category alone
    void SelectHatCategory(int id);
    void SelectShirtCategory(int id);
    void SelectTrouserCategory(int id);
    void SelectMaskCategory(int id);
    void SelectEyeCategory(int id);
    void SelectBagCategory(int id);
    void SelectArmorCategory(bool isJacket, int armorID);

    void ShowSubCategoriesButtons();
    void ShowColourVariation();
    void EmptyButtonsList();
    void EmptyColourVariationList();
    void ResetCharacter();
    void UpdateGadgetInfo();
    void CheckGadgetStatus();
    void DisableCategoriesOnBack();

    // The open item is the shirt category's jacket.
    bool OnJacket() const { return currentItem == CurrentCategory::shirt && tempCount == 1; }
    // What the open colour costs: nothing for the jacket, which shows no price.
    std::optional<int> Price() const;
    std::string OwnershipKey() const;

private:
    CharacterBody& Body() { return bodyArray.at(0); }
    const CharacterMaterials& Materials() const { return materialsArray.at(0); }
    // The open category's item renderers and item colours (null for a category
    // that has none on the model).
    std::vector<engine::Ref<engine::Renderer>>* Renderers(CurrentCategory c);
    const std::vector<CategoryMaterials>* Colours(CurrentCategory c) const;
    int ItemCount();
    int ColourCount() const;  // of the open item
    // Shows item `id` of the category alone; an index past the list shows item 0.
    void ShowItem(CurrentCategory c, int id);
    // Hides item tempCount of the category (item 0 where the list is shorter).
    void ShowNone(CurrentCategory c);
    // Gives item `item` of the category colour `colour` on the model.
    void ApplyColour(CurrentCategory c, int item, int colour);
    // Steps to the item `step` away, round the list, and shows it with its colours.
    void StepItem(int step);
};

}  // namespace game
