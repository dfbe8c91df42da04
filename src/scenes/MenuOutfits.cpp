/*
 * Reads the outfit data into checked structures and builds the outfit screen from them. Load comes
 * first: its checks guarantee that each chosen category has an item, each item a colour and each
 * colour a material, and the building half takes first elements without testing again.
 * BuildOutfits fills two parallel structures, the renderers on the body and the tables of
 * materials, prices and texts, and matches them by index, so both must list items in the same
 * order. The finished tables and buttons go to one CharacterCustomization, which handles the
 * clicks, except that leaving and opening the screen go to the menu.
 */
#include "scenes/MenuOutfits.h"

#include <string>
#include <vector>

#include "engine/DataFile.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/UI.h"
#include "game/frontend/CharacterCustomization.h"
#include "scenes/Widgets.h"

namespace scenes {

namespace {

using engine::DataNode;
using engine::GameObject;
using game::CategoryMaterials;
using game::CharacterCustomization;

// An object name: a path lookup must find it, so no empty name and no slash.
std::string OutfitName(const DataNode& n) {
    std::string s = n.String();
    if (s.empty()) n.Fail("expected a name, not an empty text");
    if (s.find('/') != std::string::npos) n.Fail("a name cannot hold \"/\"");
    return s;
}

// Zero is allowed and makes a free colour; only a negative price is refused.
int OutfitPrice(const DataNode& n) {
    const int p = n.Int();
    if (p < 0) n.Fail("expected a price of 0 or more");
    return p;
}

// One colour: its material, or with `pieces` its set of materials, and its four texts.
OutfitColour OutfitColourAt(const DataNode& c, bool priced, bool set) {
    OutfitColour out;
    if (set) {
        // Both forms end up in the same vector: a set gives one entry per piece, a plain colour a
        // vector of one. An empty set is refused because later code takes the front material
        // without a test.
        const DataNode m = c["materials"];
        if (m.Size() == 0) m.Fail("the list is empty");
        for (size_t i = 0; i < m.Size(); ++i) out.materials.push_back(OutfitName(m[i]));
    } else {
        out.materials.push_back(OutfitName(c["material"]));
    }
    if (priced) out.price = OutfitPrice(c["price"]);
    const DataNode texts = c["texts"];
    // The count must match exactly, because the loop below reads one entry of the list for each
    // slot of the fixed array.
    if (texts.Size() != out.texts.size()) texts.Fail("expected 4 texts: name, level, details and info");
    for (size_t i = 0; i < out.texts.size(); ++i) out.texts[i] = texts[i].String();
    return out;
}

// Reads one item with its colours. The flags are handed on to each colour: `priced` makes the
// colour carry its own price, `set` makes it a list of materials. At least one colour is required
// since OutfitPieces dresses the item in its first one.
OutfitItem OutfitItemAt(const DataNode& it, bool priced, bool set) {
    OutfitItem out{OutfitName(it["name"]), {}};
    const DataNode colours = it["colours"];
    if (colours.Size() == 0) colours.Fail("an item needs at least one colour");
    for (size_t i = 0; i < colours.Size(); ++i) out.colours.push_back(OutfitColourAt(colours[i], priced, set));
    return out;
}

// Reads a category whose colours each have a price and a single material. Each new item is
// compared with all those before it, so the third is checked against the first and second, and the
// error points at the later of two equal names. Equal names would make two siblings with the same
// path.
std::vector<OutfitItem> OutfitItems(const DataNode& list) {
    std::vector<OutfitItem> out;
    if (list.Size() == 0) list.Fail("a category needs at least one item");
    for (size_t i = 0; i < list.Size(); ++i) {
        out.push_back(OutfitItemAt(list[i], true, false));
        for (size_t j = 0; j < i; ++j)
            if (out[j].name == out[i].name) list[i]["name"].Fail("two items of the category have this name");
    }
    return out;
}

// Unlike OutfitItems, this accepts an empty list, which simply puts nothing on the body, and does
// not compare the names with each other.
std::vector<std::string> OutfitNames(const DataNode& list) {
    std::vector<std::string> out;
    for (size_t i = 0; i < list.Size(); ++i) out.push_back(OutfitName(list[i]));
    return out;
}

// ---------------------------------------------------------------- building

// The screen's tables for one item: its colours' materials, prices and texts.
CategoryMaterials OutfitMaterials(const OutfitItem& item, int sharedPrice, bool priced) {
    // The three lists grow together, so index i is the same colour in each of them. Only the front
    // material is taken, so this suits items with one material per colour; jacket sets are put
    // together in BuildOutfits instead.
    CategoryMaterials m;
    for (const OutfitColour& c : item.colours) {
        m.materialTypes.push_back({c.materials.front()});
        // With a shared price of 500 and three colours, an unpriced item gets 500, 500, 500; a
        // priced item ignores the shared price and uses each colour's own.
        m.pricePerObject.push_back(priced ? c.price : sharedPrice);
        m.gadgetInfos.push_back({c.texts[0], c.texts[1], c.texts[2], c.texts[3]});
    }
    return m;
}

// Makes one object of the model under its category folder. The number of names in `materials` sets
// the number of material slots, so a jacket set of three pieces gives its renderer three.
engine::Ref<engine::Renderer> OutfitPiece(GameObject* folder, const std::string& name,
                                          const std::vector<std::string>& materials, bool shown) {
    auto* r = MakeObject(name, folder, shown)->AddComponent<engine::Renderer>();
    for (const std::string& m : materials) r->materials.push_back({m});
    return r;
}

// A category's items on the body, hidden, each in its first colour.
std::vector<engine::Ref<engine::Renderer>> OutfitPieces(GameObject* body, const char* folder,
                                                        const std::vector<OutfitItem>& items) {
    GameObject* f = MakeObject(folder, body);
    std::vector<engine::Ref<engine::Renderer>> out;
    for (const OutfitItem& it : items) out.push_back(OutfitPiece(f, it.name, it.colours.front().materials, false));
    return out;
}

// The pieces that are not up for choice: shown from the start, with no materials set here because
// the data gives only their names.
std::vector<engine::Ref<engine::Renderer>> OutfitWorn(GameObject* body, const char* folder,
                                                      const std::vector<std::string>& names) {
    GameObject* f = MakeObject(folder, body);
    std::vector<engine::Ref<engine::Renderer>> out;
    for (const std::string& n : names) out.push_back(OutfitPiece(f, n, {}, true));
    return out;
}

engine::Prefab OutfitButtonTemplate(const char* name) {
    // The lambda keeps the pointer, not a copy of the text, so `name` must outlive the prefab. The
    // callers pass string literals, which do.
    return engine::Prefab{name, [name] { return MakeButton(name, nullptr, name)->gameObject(); }};
}

struct OutfitCategoryButton {
    const char* name;
    const char* category;  // what SelectCategory takes
};

// The order here is the order of the buttons under Categories and in categoryButtons. Shirt and
// jacket have separate buttons although both are items of the one shirts list on the body.
constexpr OutfitCategoryButton kOutfitCategories[] = {
    {"Hat", "hat"}, {"Shirt", "shirt"}, {"Jacket", "jacket"}, {"Trouser", "trouser"},
    {"Mask", "mask"}, {"Eye", "eye"}, {"Bag", "bag"}, {"Armor", "armor"},
};

template <typename Handler>
void OutfitOnClick(engine::Button* button, engine::Object* owner, const char* name, Handler fn) {
    button->onClick.AddListener({owner, name}, std::move(fn));
}

}  // namespace

// Reads the categories one after another, then makes the checks that span several fields. The
// first refused field ends the load, so a caller gets either complete data or none.
OutfitData OutfitData::Load() {
    const auto json = DataNode::Load(kFile);
    const DataNode root(json, kFile);
    OutfitData d;
    const DataNode at = root["soldier"];
    d.soldier = {at["x"].Float(), at["y"].Float(), at["z"].Float()};
    d.hat = OutfitItems(root["hat"]);
    d.trouser = OutfitItems(root["trouser"]);
    d.mask = OutfitItems(root["mask"]);
    d.eye = OutfitItems(root["eye"]);
    d.bag = OutfitItems(root["bag"]);
    d.armor = OutfitItems(root["armor"]);
    // The shirt's colours are read without prices and keep 0; its single price stands beside the
    // item and is read on the next line.
    d.shirt = OutfitItemAt(root["shirt"], false, false);
    d.shirtPrice = OutfitPrice(root["shirt"]["price"]);
    d.jacket = OutfitItemAt(root["jacket"], false, true);
    // Shirt and jacket become siblings in the Shirts folder, so equal names would leave a path
    // lookup unable to tell them apart. OutfitItems cannot catch this, as the two are read
    // separately.
    if (d.jacket.name == d.shirt.name) root["jacket"]["name"].Fail("the shirt has this name");
    // Every set dresses the same mesh, so every set has its number of pieces.
    for (size_t i = 1; i < d.jacket.colours.size(); ++i)
        if (d.jacket.colours[i].materials.size() != d.jacket.colours[0].materials.size())
            root["jacket"]["colours"][i]["materials"].Fail(
                "expected " + std::to_string(d.jacket.colours[0].materials.size()) + " materials, as the first set has");
    d.shoe = OutfitNames(root["shoe"]);
    d.pocket = OutfitNames(root["pocket"]);
    return d;
}

// Builds model, tables, buttons and texts in that order. The menu's mainMenuPanel must already be
// set, because the button that opens this screen is made under it at the end.
void BuildOutfits(GameObject* canvas, game::MainMenuManager* menu, const OutfitData& d) {
    GameObject* panel = MakePanel("OutfitPanel", canvas, false);
    menu->outfitPanel = panel;
    auto* cc = panel->AddComponent<CharacterCustomization>();

    // The model: body 0 with one object per item.
    GameObject* body = MakeObject("Body0", MakeObject("Soldier", panel, true, d.soldier));
    game::CharacterBody b;
    game::CharacterMaterials m;
    b.hatsRenderer = OutfitPieces(body, "Hats", d.hat);
    // The shirt takes index 0 and the jacket index 1. The shirtsRenderer tables below must keep
    // the same two places.
    b.shirtsRenderer = OutfitPieces(body, "Shirts", {d.shirt, d.jacket});
    b.shirtsRenderer.front()->gameObject()->SetActive(true);  // the soldier is never bare-chested
    b.trousersRender = OutfitPieces(body, "Trousers", d.trouser);
    b.trousersRender.front()->gameObject()->SetActive(true);
    b.masksRenderer = OutfitPieces(body, "Masks", d.mask);
    b.shoesRenderer = OutfitWorn(body, "Shoes", d.shoe);
    b.eyesRenderer = OutfitPieces(body, "Eyes", d.eye);
    b.bagsRenderer = OutfitPieces(body, "Bags", d.bag);
    b.pocketsRenderer = OutfitWorn(body, "Pockets", d.pocket);
    b.armorRenderer = OutfitPieces(body, "Armors", d.armor);
    // The body is copied into the array, so every renderer list has to be filled before this line;
    // a later change to `b` would not reach the screen.
    cc->bodyArray.push_back(b);

    for (const OutfitItem& it : d.hat) m.hatsRenderer.push_back(OutfitMaterials(it, 0, true));
    for (const OutfitItem& it : d.trouser) m.trousersRender.push_back(OutfitMaterials(it, 0, true));
    for (const OutfitItem& it : d.mask) m.masksRenderer.push_back(OutfitMaterials(it, 0, true));
    for (const OutfitItem& it : d.eye) m.eyesRenderer.push_back(OutfitMaterials(it, 0, true));
    for (const OutfitItem& it : d.bag) m.bagsRenderer.push_back(OutfitMaterials(it, 0, true));
    for (const OutfitItem& it : d.armor) m.armorRenderer.push_back(OutfitMaterials(it, 0, true));
    // The shirt's one price is kept with the first jacket set, where the screen
    // reads it; the jacket's own sets are free.
    m.shirtsRenderer.push_back(OutfitMaterials(d.shirt, d.shirtPrice, false));
    // The empty entry holds index 1, so that the tables stay as long as the body's list of shirt
    // and jacket.
    m.shirtsRenderer.push_back({});  // the jacket's colours are the sets below
    for (const OutfitColour& c : d.jacket.colours) {
        // In a jacket set the material entries count pieces, not colours as in OutfitMaterials.
        // Two sets of three pieces give two entries in jacketRenderer, each with three materials
        // but one price and one group of texts.
        CategoryMaterials set;
        for (const std::string& piece : c.materials) set.materialTypes.push_back({piece});
        // Each set carries the shirt's price, not only the first; the jacket colours' own price
        // field was never read and is not used here.
        set.pricePerObject.push_back(d.shirtPrice);
        set.gadgetInfos.push_back({c.texts[0], c.texts[1], c.texts[2], c.texts[3]});
        m.jacketRenderer.push_back(set);
    }
    cc->materialsArray.push_back(m);

    GameObject* categories = MakeObject("Categories", panel);
    for (const OutfitCategoryButton& c : kOutfitCategories) {
        engine::Button* button = MakeButton(c.name, categories, c.name);
        // The listener captures this string by value, so it still has its category after the loop
        // has moved on.
        const std::string category = c.category;
        OutfitOnClick(button, cc, "SelectCategory", [cc, category] { cc->SelectCategory(category); });
        cc->categoryButtons.push_back(button->gameObject());
    }
    cc->subCategoryButton = OutfitButtonTemplate("SubCategoryButton");
    cc->colourButton = OutfitButtonTemplate("ColourButton");
    cc->subCategoryLayout = MakeObject("SubCategoryLayout", panel);
    cc->colourLayout = MakeObject("ColourLayout", panel);

    cc->gadgetPrice = MakeText("GadgetPrice", MakeObject("PriceTag", panel));
    cc->gadgetName = MakeText("GadgetName", panel);
    cc->gadgetLevel = MakeText("GadgetLevel", panel);
    cc->gadgetDetails = MakeText("GadgetDetails", panel);
    cc->gadgetInfo = MakeText("GadgetInfo", panel);
    engine::Button* buy = MakeButton("BuyBtn", panel, "Buy");
    OutfitOnClick(buy, cc, "BuyGadget", [cc] { cc->BuyGadget(); });
    cc->buyBtn = buy->gameObject();
    engine::Button* equip = MakeButton("EquipBtn", panel, "Equip", false);
    OutfitOnClick(equip, cc, "Equip", [cc] { cc->Equip(); });
    cc->equipBtn = equip->gameObject();
    OutfitOnClick(MakeButton("NextBtn", panel, ">"), cc, "NextCategory", [cc] { cc->NextCategory(); });
    OutfitOnClick(MakeButton("PrevBtn", panel, "<"), cc, "PrevCategory", [cc] { cc->PrevCategory(); });
    // Back takes the previews of the open category off and leaves for home.
    engine::Button* back = MakeButton("BackBtn", panel, "Back");
    // Back has two listeners with different owners: the screen's own clean-up is added first, the
    // menu's way home second.
    OutfitOnClick(back, cc, "BackToCategories", [cc] { cc->BackToCategories(); });
    OutfitOnClick(back, menu, "Home", [menu] { menu->Home(); });

    OutfitOnClick(MakeButton("OutfitsBtn", menu->mainMenuPanel.get(), "Outfits"), menu, "Outfits",
                  [menu] { menu->Outfits(); });
}

}  // namespace scenes
