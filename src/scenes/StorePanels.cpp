/*
 * Builds the store's panels in code and wires their buttons to one StorePanelManager. Load checks
 * the texts, the pop-up's animation numbers and the tab names; BuildStorePanels then builds the
 * store, or takes the one already standing, and gives the home panel a button that opens it.
 * Panels and pop-ups are made hidden, and the manager receives pointers to them so that it can
 * show them. The win panel's reward button is separate and needs no store.
 */
#include "scenes/StorePanels.h"

#include <string>

#include "engine/DataFile.h"
#include "engine/UI.h"
#include "game/economy/Rewarded_Coins.h"
#include "game/economy/StorePanelManager.h"
#include "game/economy/shopScript.h"
#include "packages/tween/InAnimation.h"
#include "scenes/Widgets.h"

namespace scenes {

namespace {

using engine::GameObject;
using game::StorePanelManager;

constexpr const char* kStoreFile = "menu/store.json";

std::string StorePanelsText(const engine::DataNode& n) {
    std::string s = n.String();
    if (s.empty()) n.Fail("expected a text, not an empty one");
    return s;
}

// Each listener is added under its owner and a method name, next to the function that does the
// work. The name is only a label here: the call itself is in fn, so the two have to be kept in
// step by hand.
template <typename Handler>
void StorePanelsOnClick(engine::Button* button, engine::Object* owner, const char* name, Handler fn) {
    button->onClick.AddListener({owner, name}, std::move(fn));
}

engine::GameObject* StorePanelsPopUp(const char* name, GameObject* store, const std::string& text) {
    return MakeText(name, store, text, false)->gameObject();
}

// A video page: watch the video, or leave the store for later.
GameObject* StorePanelsVideoPage(const char* name, GameObject* root, StorePanelManager* store, const char* caption,
                                 void (StorePanelManager::*watch)(), const char* watchName) {
    // The coins and diamonds pages differ only in caption and watch method. The method comes in as
    // a member pointer, which the handler copies, so it stays valid after this function returns.
    GameObject* page = MakePanel(name, root, false);
    StorePanelsOnClick(MakeButton("WatchVideoBtn", page, caption), store, watchName, [store, watch] { (store->*watch)(); });
    StorePanelsOnClick(MakeButton("LaterBtn", page, "Later"), store, "Later", [store] { store->Later(); });
    return page;
}

// Builds one button and one page per tab name, both under the same index. With the tabs "A" and
// "B", a click on Tabs/B calls selectBtn(1), and entry 1 of both lists belongs to B.
void StorePanelsShop(GameObject* root, StorePanelManager* store, const StorePanelsData& data) {
    GameObject* shop = MakePanel("ShopPanel", root, false);
    store->shopPanel = shop;
    // Wired before it first opens: opening selects the first tab.
    auto* tabs = shop->AddComponent<game::shopScript>();
    GameObject* buttons = MakeObject("Tabs", shop);
    GameObject* pages = MakeObject("Pages", shop);
    for (size_t i = 0; i < data.shopTabs.size(); ++i) {
        const std::string& tab = data.shopTabs[i];
        engine::Button* button = MakeObject(tab, buttons)->AddComponent<engine::Button>();
        MakeObject("Highlight", button->gameObject(), false);  // first child: the selection mark
        MakeText("Text", button->gameObject(), tab);
        // A copy for each pass, so that every handler keeps its own number and not the loop's
        // changing one.
        const int index = int(i);
        StorePanelsOnClick(button, tabs, "selectBtn", [tabs, index] { tabs->selectBtn(index); });
        // The two lists must grow together: an entry added to only one would shift every later tab
        // against its page.
        tabs->ShopBtns.push_back(button->gameObject());
        tabs->ShopPannels.push_back(MakeObject(tab, pages, false));
    }
    StorePanelsOnClick(MakeButton("BackBtn", shop, "Back"), store, "Back", [store] { store->Back(); });
}

// Makes the store at the root of the scene, not under a canvas passed in. The main panel is made
// first because the video pages and the shop hang under it.
StorePanelManager* StorePanelsBuild(const StorePanelsData& data) {
    GameObject* root = MakeObject("Store", nullptr);
    auto* store = root->AddComponent<StorePanelManager>();

    GameObject* main = MakePanel("StorePanel", root, false);
    store->mainPanel = main;
    // The argument picks the currency: 0 from the coins button, 1 from the diamonds button below.
    StorePanelsOnClick(MakeButton("CoinsBtn", main, "Coins"), store, "insufficientCoins",
                       [store] { store->insufficientCoins(0); });
    StorePanelsOnClick(MakeButton("DiamondsBtn", main, "Diamonds"), store, "insufficientCoins",
                       [store] { store->insufficientCoins(1); });
    StorePanelsOnClick(MakeButton("ShopBtn", main, "Shop"), store, "ShopButtonMainMenu",
                       [store] { store->ShopButtonMainMenu(); });
    StorePanelsOnClick(MakeButton("BackBtn", main, "Back"), store, "Back", [store] { store->Back(); });
    store->coinsBuyPanel = StorePanelsVideoPage("CoinsBuyPanel", main, store, "Watch Video +500",
                                                &StorePanelManager::ShowRewardedVideoCoins, "ShowRewardedVideoCoins");
    store->diamondsBuyPanel = StorePanelsVideoPage("DiamondsBuyPanel", main, store, "Watch Video +50",
                                                   &StorePanelManager::ShowRewardedVideoDiamonds,
                                                   "ShowRewardedVideoDiamonds");
    StorePanelsShop(main, store, data);

    // The pop-ups hang on the root and not on the main panel, so they can show while the store
    // itself is closed.
    store->successCoins = StorePanelsPopUp("SuccessCoins", root, data.successCoins);
    store->successDiamonds = StorePanelsPopUp("SuccessDiamonds", root, data.successDiamonds);
    store->successDoubleReward = StorePanelsPopUp("SuccessDoubleReward", root, data.successDoubleReward);
    store->successHealthReward = StorePanelsPopUp("SuccessHealthReward", root, data.successHealthReward);
    GameObject* unavailable = StorePanelsPopUp("VideoUnavailable", root, data.videoUnavailable);
    auto* in = unavailable->AddComponent<tween::InAnimation>();
    in->duration = data.inSeconds;
    // One factor for all three axes: 0.5 in the data starts the pop-up at (0.5, 0.5, 0.5).
    in->fromScale = engine::Vector3::one() * data.inFromScale;
    in->ignoreTimeScale = true;  // it also comes up over a paused game
    in->playOnEnable = false;    // the controller plays it as it shows the pop-up
    store->videoUnavailable = unavailable;
    return store;
}

}  // namespace

// Reads the whole file before anything is built, and stops at the first field that doesn't fit.
// The texts come first, then the animation, then the tabs.
StorePanelsData StorePanelsData::Load() {
    const auto json = engine::DataNode::Load(kStoreFile);
    const engine::DataNode root(json, kStoreFile);
    StorePanelsData d;
    const engine::DataNode popUps = root["popUps"];
    d.successCoins = StorePanelsText(popUps["successCoins"]);
    d.successDiamonds = StorePanelsText(popUps["successDiamonds"]);
    d.successDoubleReward = StorePanelsText(popUps["successDoubleReward"]);
    d.successHealthReward = StorePanelsText(popUps["successHealthReward"]);
    d.videoUnavailable = StorePanelsText(popUps["videoUnavailable"]);
    const engine::DataNode in = root["videoUnavailableIn"];
    d.inSeconds = in["seconds"].Float();
    // The animation may not outlast the pop-up it belongs to, so the limit is the manager's own
    // kPopUpSeconds. 0 is allowed; the negated test also turns away a NaN.
    if (!(d.inSeconds >= 0 && d.inSeconds <= float(StorePanelManager::kPopUpSeconds)))
        in["seconds"].Fail("expected 0 to 2 seconds: the pop-up is up for 2");
    d.inFromScale = in["fromScale"].Float();
    if (!(d.inFromScale >= 0 && d.inFromScale <= 1)) in["fromScale"].Fail("expected a scale from 0 to 1");
    const engine::DataNode tabs = root["shopTabs"];
    if (tabs.Size() == 0) tabs.Fail("the shop needs at least one tab");
    for (size_t i = 0; i < tabs.Size(); ++i) {
        std::string tab = StorePanelsText(tabs[i]);
        if (tab.find('/') != std::string::npos) tabs[i].Fail("a tab name cannot hold '/': it is part of a path");
        // Tab names become object names under Tabs and Pages, so two alike would share one path.
        // Each name is compared with those already taken: "A", "B", "A" fails at the third. The
        // comparison is exact, so "a" and "A" may stand side by side.
        for (const std::string& other : d.shopTabs)
            if (other == tab) tabs[i].Fail("the shop already has a tab \"" + tab + "\"");
        d.shopTabs.push_back(std::move(tab));
    }
    return d;
}

// The data matters only when no store stands yet; otherwise it is ignored and the old texts and
// tabs stay. The opening button is made on every call, since it belongs to the home panel passed
// in, and its handler calls whichever store was found or built.
void BuildStorePanels(GameObject* home, const StorePanelsData& data) {
    // The store of the first visit is still up, with what it shows.
    StorePanelManager* store = StorePanelManager::instance.get();
    if (!store) store = StorePanelsBuild(data);
    engine::Button* open = MakeButton("StoreBtn", home, "Store");
    StorePanelsOnClick(open, store, "ShowMainPanel", [store] { store->ShowMainPanel(); });
}

// The component that plays the video sits on the button's own object and is also the listener's
// owner, so the button carries all it needs.
void BuildRewardedCoinsButton(GameObject* winPanel) {
    engine::Button* button = MakeButton("RewardedCoins", winPanel, "2X VIDEO");
    auto* video = button->gameObject()->AddComponent<game::Rewarded_Coins>();
    StorePanelsOnClick(button, video, "showVideo", [video] { video->showVideo(); });
}

}  // namespace scenes
