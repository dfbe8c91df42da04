/*
 * Runs the outfit screen as a chain in which each choice resets the ones after it: a category
 * builds its item buttons, an item builds its colour buttons, and a colour is put on the model and
 * refreshes the price and the buy or equip button. The chain shares three values: currentItem
 * (category), tempCount (item) and tempSelected (colour). Price and ownership are looked up from
 * them, so they must be settled before CheckGadgetStatus runs. Buying writes to PlayerPrefs, while
 * equipping only sets members of this component.
 */
#include "game/frontend/CharacterCustomization.h"

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/World.h"
#include "game/frontend/MainMenuManager.h"
#include "game/state/SavedData.h"

namespace game {

namespace {

using engine::Debug;
using engine::GameObject;

// An index past a list of `count` means its first entry.
int OutfitWrapped(int index, size_t count) { return index >= 0 && size_t(index) < count ? index : 0; }

// A list button: named by its index, as list buttons are, with `caption`.
GameObject* OutfitListButton(const engine::Prefab& prefab, GameObject* layout, int index, const std::string& caption) {
    GameObject* b = engine::Instantiate(prefab, layout);
    b->setName(std::to_string(index));
    // The caption is optional: a prefab without a "Text" child, or without a text component on it,
    // still gives a working button.
    if (engine::Transform* t = b->transform()->Find("Text"))
        if (auto* text = t->gameObject()->GetComponent<engine::Text>()) text->text = caption;
    return b;
}

void OutfitDestroyAll(std::vector<engine::Ref<GameObject>>& list) {
    for (auto& b : list)
        if (b) {
            // Off at once, so a lookup by path in this same frame finds the new button, not the dying one.
            b->SetActive(false);
            engine::Destroy(b.get());
        }
    list.clear();
}

}  // namespace

// Opening the screen starts at the hats, so a category is chosen and its buttons are built before
// the player taps anything.
void CharacterCustomization::OnEnable() { SelectCategory("hat"); }

// ---------------------------------------------------------------- tables

std::vector<engine::Ref<engine::Renderer>>* CharacterCustomization::Renderers(CurrentCategory c) {
    // The pointer returned aims into the body's own lists, so callers act on the model itself.
    // They must test for null, which a category without a list gives.
    CharacterBody& b = Body();
    switch (c) {
        case CurrentCategory::shirt: return &b.shirtsRenderer;
        case CurrentCategory::hat: return &b.hatsRenderer;
        case CurrentCategory::trouser: return &b.trousersRender;
        case CurrentCategory::mask: return &b.masksRenderer;
        case CurrentCategory::eye: return &b.eyesRenderer;
        case CurrentCategory::bag: return &b.bagsRenderer;
        case CurrentCategory::armor: return &b.armorRenderer;
        default: return nullptr;
    }
}

// One entry per item, looked up with the same index as the list from Renderers. The jacket, shirt
// item 1, is the exception: ApplyColour takes its materials from jacketRenderer instead.
const std::vector<CategoryMaterials>* CharacterCustomization::Colours(CurrentCategory c) const {
    const CharacterMaterials& m = Materials();
    switch (c) {
        case CurrentCategory::shirt: return &m.shirtsRenderer;
        case CurrentCategory::hat: return &m.hatsRenderer;
        case CurrentCategory::trouser: return &m.trousersRender;
        case CurrentCategory::mask: return &m.masksRenderer;
        case CurrentCategory::eye: return &m.eyesRenderer;
        case CurrentCategory::bag: return &m.bagsRenderer;
        case CurrentCategory::armor: return &m.armorRenderer;
        default: return nullptr;
    }
}

// Gives 0 for a category without a list, which StepItem tests before it divides by the count.
int CharacterCustomization::ItemCount() {
    auto* list = Renderers(currentItem);
    return list ? int(list->size()) : 0;
}

// ---------------------------------------------------------------- the model

void CharacterCustomization::ShowItem(CurrentCategory c, int id) {
    auto* list = Renderers(c);
    if (!list || list->empty()) return;
    // All items go off before one goes on, so a category shows one item at a time. An id outside
    // the list shows the first: with 5 hats, both 5 and -1 give hat 0.
    for (auto& r : *list) r->gameObject()->SetActive(false);
    (*list)[size_t(OutfitWrapped(id, list->size()))]->gameObject()->SetActive(true);
}

void CharacterCustomization::ApplyColour(CurrentCategory c, int item, int colour) {
    auto* list = Renderers(c);
    const auto* colours = Colours(c);
    if (!list || list->empty() || !colours) return;
    // Wrapped before the jacket test and the table lookup, so both judge the item whose renderer
    // is changed.
    item = OutfitWrapped(item, list->size());
    engine::Renderer& r = *(*list)[size_t(item)];
    // For the jacket, `colour` picks a whole set that replaces the renderer's material list; other
    // items have a single material swapped.
    if (c == CurrentCategory::shirt && item == 1) {
        const auto& sets = Materials().jacketRenderer;
        if (!sets.empty()) r.materials = sets[size_t(OutfitWrapped(colour, sets.size()))].materialTypes;
        return;
    }
    // The colour table may be shorter than the item list; an item without an entry keeps the
    // material it has.
    if (size_t(item) >= colours->size()) return;
    const auto& types = (*colours)[size_t(item)].materialTypes;
    if (!types.empty()) r.setMaterial(types[size_t(OutfitWrapped(colour, types.size()))]);
}

void CharacterCustomization::SelectHatCategory(int id) {
    Debug::Log("Hat Catgeory : " + std::to_string(id));
    ShowItem(CurrentCategory::hat, id);
}
void CharacterCustomization::SelectShirtCategory(int id) { ShowItem(CurrentCategory::shirt, id); }
void CharacterCustomization::SelectTrouserCategory(int id) { ShowItem(CurrentCategory::trouser, id); }
void CharacterCustomization::SelectMaskCategory(int id) { ShowItem(CurrentCategory::mask, id); }
void CharacterCustomization::SelectEyeCategory(int id) { ShowItem(CurrentCategory::eye, id); }
void CharacterCustomization::SelectBagCategory(int id) { ShowItem(CurrentCategory::bag, id); }
// A jacket shows nothing here, because it belongs to the shirt list and is put on through
// SelectShirtCategory.
void CharacterCustomization::SelectArmorCategory(bool jacket, int armorID) {
    if (!jacket) ShowItem(CurrentCategory::armor, armorID);
}
void CharacterCustomization::SelectGlassesCategory(int eyeID) { SelectEyeCategory(eyeID); }
void CharacterCustomization::EquipGadget() {}

// ---------------------------------------------------------------- categories and items

void CharacterCustomization::SelectCategory(const std::string& category) {
    if (category == "shirt" || category == "jacket") {
        isJacket = category == "jacket";
        // The jacket is no category of its own but item 1 of the shirt list, so both names open
        // the shirt category and differ in the item they start on.
        tempCount = isJacket ? 1 : 0;
        currentItem = CurrentCategory::shirt;
        SelectShirtCategory(tempCount);
    } else if (category == "hat") {
        currentItem = CurrentCategory::hat;
        SelectHatCategory(0);
    } else if (category == "trouser") {
        currentItem = CurrentCategory::trouser;
        SelectTrouserCategory(0);
    } else if (category == "mask") {
        currentItem = CurrentCategory::mask;
        SelectMaskCategory(0);
    } else if (category == "eye") {
        currentItem = CurrentCategory::eye;
        SelectEyeCategory(0);
    } else if (category == "bag") {
        currentItem = CurrentCategory::bag;
        SelectBagCategory(0);
    } else if (category == "armor") {
        currentItem = CurrentCategory::armor;
        SelectArmorCategory(false, 0);
    }
    // An unknown name gets here too, with currentItem unchanged, and so rebuilds the buttons of
    // the category already open.
    ShowSubCategoriesButtons();
}

void CharacterCustomization::ShowSubCategoriesButtons() {
    // Must run before the SelectSubCategory call below: it hides previews in categories with
    // nothing equipped, and run afterwards it could hide the item just shown.
    ResetCharacter();
    EmptyButtonsList();
    // Armour has no item buttons: its items are paged with next and previous.
    if (currentItem != CurrentCategory::armor)
        if (auto* list = Renderers(currentItem))
            for (size_t i = 0; i < list->size(); ++i) {
                // A copy made in each pass and captured by value, so every button keeps its own
                // index after the loop moves on.
                const int index = int(i);
                GameObject* b =
                    OutfitListButton(subCategoryButton, subCategoryLayout.get(), index, (*list)[i]->gameObject()->name());
                b->GetComponent<engine::Button>()->onClick.AddListener({this, "SelectSubCategory"},
                                                                       [this, index] { SelectSubCategory(index); });
                subCategoryList.push_back(b);
            }
    // Runs for armour as well, so paging starts from a shown item with its colours and price in
    // place.
    SelectSubCategory(tempCount);
}

// The common path for item buttons, a newly opened category and paging. It brings tempCount into
// range first, because the colour list, the price and the ownership key are all looked up by it.
// With 4 items, index 6 becomes 0.
void CharacterCustomization::SelectSubCategory(int index) {
    if (!Renderers(currentItem)) return;
    tempCount = OutfitWrapped(index, size_t(ItemCount()));
    // Whichever way the jacket came up, going back puts the plain shirt on again.
    if (currentItem == CurrentCategory::shirt) isJacket = tempCount == 1;
    ShowItem(currentItem, tempCount);
    ShowColourVariation();
}

void CharacterCustomization::ShowColourVariation() {
    EmptyColourVariationList();
    // Collected first, so that jacket sets and ordinary colours can share the button loop below.
    std::vector<std::string> captions;
    if (OnJacket()) {
        // A set is named by its first piece.
        for (const CategoryMaterials& set : Materials().jacketRenderer)
            captions.push_back(set.materialTypes.empty() ? std::string() : set.materialTypes.front().name);
    } else if (const auto* colours = Colours(currentItem); colours && size_t(tempCount) < colours->size()) {
        for (const engine::Material& m : (*colours)[size_t(tempCount)].materialTypes) captions.push_back(m.name);
        Debug::Log("Colours Available : " + std::to_string(captions.size()));
    }
    for (size_t i = 0; i < captions.size(); ++i) {
        const int index = int(i);
        GameObject* b = OutfitListButton(colourButton, colourLayout.get(), index, captions[i]);
        b->GetComponent<engine::Button>()->onClick.AddListener({this, "AssignMaterialToCategory"},
                                                               [this, index] { AssignMaterialToCategory(index); });
        coloursList.push_back(b);
    }
    // Needed even when no button was made: this call resets the colour to the first and refreshes
    // the price and the buy or equip button for the new item.
    AssignMaterialToCategory(0);
}

// Must count the same entries ShowColourVariation makes buttons for, since
// AssignMaterialToCategory wraps a button's index by this number. If it gave less, the last
// buttons would select colour 0.
int CharacterCustomization::ColourCount() const {
    if (OnJacket()) return int(Materials().jacketRenderer.size());
    const auto* colours = Colours(currentItem);
    if (!colours || tempCount < 0 || size_t(tempCount) >= colours->size()) return 0;
    return int((*colours)[size_t(tempCount)].materialTypes.size());
}

void CharacterCustomization::AssignMaterialToCategory(int index) {
    // Like an item index, a colour past the item's list is its first colour: a
    // key and a price are never taken from a colour the item does not have.
    tempSelected = OutfitWrapped(index, size_t(ColourCount()));
    Debug::Log("Material Number : " + std::to_string(index));
    ApplyColour(currentItem, tempCount, tempSelected);
    // Comes last because the price and the ownership key are read through tempSelected, set above.
    CheckGadgetStatus();
}

void CharacterCustomization::EmptyButtonsList() {
    OutfitDestroyAll(subCategoryList);
    // Colours belong to an item, so they cannot outlive the item buttons.
    OutfitDestroyAll(coloursList);
}

void CharacterCustomization::EmptyColourVariationList() { OutfitDestroyAll(coloursList); }

// A selection of -1 marks a category with nothing equipped. For hats, masks and bags, Equip
// replaces it with a colour index, and from then on this method leaves that category alone.
void CharacterCustomization::ResetCharacter() {
    // Previews that were not equipped come off; the shirt and the trousers go
    // back to their first colour.
    if (hatSelected == -1) ShowNone(CurrentCategory::hat);
    if (armorSelected == -1) ShowNone(CurrentCategory::armor);
    if (maskSelected == -1) ShowNone(CurrentCategory::mask);
    if (bagSelected == -1) ShowNone(CurrentCategory::bag);
    ApplyColour(CurrentCategory::shirt, tempCount, 0);
    ApplyColour(CurrentCategory::trouser, tempCount, 0);
}

void CharacterCustomization::ShowNone(CurrentCategory c) {
    auto* list = Renderers(c);
    if (!list || list->empty()) return;
    (*list)[size_t(OutfitWrapped(tempCount, list->size()))]->gameObject()->SetActive(false);
}

void CharacterCustomization::NextCategory() { StepItem(1); }
void CharacterCustomization::PrevCategory() { StepItem(-1); }

void CharacterCustomization::StepItem(int step) {
    const int count = ItemCount();
    // An empty list would make the modulo below divide by zero.
    if (count == 0) return;
    categoryMaxCount = count;
    const int from = OutfitWrapped(tempCount, size_t(count));
    // Adding count keeps the sum from going negative, so paging wraps both ways. With 5 items,
    // back from 0 is (0 - 1 + 5) % 5 = 4, and forward from 4 is (4 + 1 + 5) % 5 = 0.
    tempCount = (from + step + count) % count;
    if (step > 0) {
        Debug::Log("Max Count : " + std::to_string(categoryMaxCount));
        Debug::Log("Temp Count : " + std::to_string(tempCount));
    }
    // The colours and the price follow the new item: left as they were, they
    // would offer the old item's colours and charge the new item's price.
    SelectSubCategory(tempCount);
}

// ---------------------------------------------------------------- price, buying and equipping

std::optional<int> CharacterCustomization::Price() const {
    // Shirts do not use the per-colour prices below: item 1, the jacket, has no price, and any
    // other shirt item costs the first entry of the first jacket set, whatever its colour.
    if (currentItem == CurrentCategory::shirt) {
        if (tempCount == 1) return std::nullopt;
        const auto& sets = Materials().jacketRenderer;
        if (sets.empty() || sets[0].pricePerObject.empty()) return std::nullopt;
        return sets[0].pricePerObject[0];
    }
    const auto* colours = Colours(currentItem);
    if (!colours || size_t(tempCount) >= colours->size()) return std::nullopt;
    const auto& prices = (*colours)[size_t(tempCount)].pricePerObject;
    // The price list may be shorter than the colour list. A colour past its end has no price,
    // which leaves the tag empty and counts as 0 in BuyGadget.
    if (tempSelected < 0 || size_t(tempSelected) >= prices.size()) return std::nullopt;
    return prices[size_t(tempSelected)];
}

// Category, item and colour all go into the key, so each colour is owned separately. The category
// goes in as its enum number: reordering CurrentCategory would look saved purchases up under
// different numbers.
std::string CharacterCustomization::OwnershipKey() const {
    return SavedData::OutfitKey(int(currentItem), tempCount, tempSelected);
}

void CharacterCustomization::UpdateGadgetInfo() {
    // Only hats and shirt item 0 fill the four texts; for anything else they stay untouched.
    if (currentItem != CurrentCategory::hat && !(currentItem == CurrentCategory::shirt && tempCount == 0)) return;
    const auto* colours = Colours(currentItem);
    if (!colours || size_t(tempCount) >= colours->size()) return;
    const auto& infos = (*colours)[size_t(tempCount)].gadgetInfos;
    if (tempSelected < 0 || size_t(tempSelected) >= infos.size()) return;
    const GadgetInfo& g = infos[size_t(tempSelected)];
    gadgetName->text = g.gadgetName;
    gadgetLevel->text = g.gadgetLevel;
    gadgetDetails->text = g.gadgetDetails;
    gadgetInfo->text = g.gadgetInfo;
}

void CharacterCustomization::CheckGadgetStatus() {
    UpdateGadgetInfo();
    GameObject* tag = gadgetPrice->gameObject()->parent();
    // A key never written reads as 0, so the item counts as not owned until BuyGadget stores 1.
    const bool owned = engine::PlayerPrefs::GetInt(OwnershipKey(), 0) == 1;
    equipBtn->SetActive(owned);
    buyBtn->SetActive(!owned);
    if (tag) tag->SetActive(!owned);
    // The jacket is free: its tag shows no price rather than the last item's.
    if (!owned) gadgetPrice->text = Price() ? std::to_string(*Price()) : "";
}

void CharacterCustomization::BuyGadget() {
    const int price = Price().value_or(0);
    const int coins = engine::PlayerPrefs::GetInt(SavedData::kCoins);
    // Having exactly the price is enough: 300 coins buy an item at 300 and leave 0, while 299
    // change nothing.
    if (coins >= price) {
        engine::PlayerPrefs::SetInt(OwnershipKey(), 1);
        engine::PlayerPrefs::SetInt(SavedData::kCoins, coins - price);
        // Reads the key just written, which swaps the buy button for the equip button. That swap
        // matters, as this method does not itself test whether the item is already owned.
        CheckGadgetStatus();
    }
    if (auto* menu = engine::FindObjectOfType<MainMenuManager>()) menu->SetCoinsText();
}

// What is stored is the colour index, not the item index. Nothing is saved to PlayerPrefs here.
void CharacterCustomization::Equip() {
    switch (currentItem) {
        case CurrentCategory::shirt: shirtSelected = tempSelected; return;
        case CurrentCategory::hat: hatSelected = tempSelected; return;
        case CurrentCategory::trouser: trouserSelected = tempSelected; return;
        case CurrentCategory::mask: maskSelected = tempSelected; return;
        case CurrentCategory::eye: eyeSelected = tempSelected; return;
        case CurrentCategory::bag: bagSelected = tempSelected; return;
        default: return;  // armour cannot be worn from here
    }
}

void CharacterCustomization::BackToCategories() { DisableCategoriesOnBack(); }

// Tidies the model when a category is left. A jacket gives way to shirt item 0, so the body keeps
// a shirt; hats, masks, eye items and bags are all switched off; trousers and armour stay as they
// are.
void CharacterCustomization::DisableCategoriesOnBack() {
    switch (currentItem) {
        case CurrentCategory::shirt:
            if (isJacket) SelectShirtCategory(0);
            return;
        case CurrentCategory::hat:
        case CurrentCategory::mask:
        case CurrentCategory::eye:
        case CurrentCategory::bag:
            if (auto* list = Renderers(currentItem))
                for (auto& r : *list) r->gameObject()->SetActive(false);
            return;
        default: return;
    }
}

}  // namespace game
