// The menu scene "MainMenu": every object of the menu and the references
// between them, with the numbers from data/. All data is read and checked
// before the first object is made, so a refused file leaves no half-built menu.
//
// Objects, by path (a front end, `fps menu --tap` and the tests find them so):
//   EventSystem
//   SoundManager/{ShoutSource, battleField, BtnClickSource, DeathSource, GameMusic, TDMStatusSource, HealSourc}
//   AdsManager
//   GPGSManager
//   MainMenuManager (with LevelSelection)
//   Canvas/MainMenuPanel/{CoinsText, MedKitsText, TopBarAvatar, CharacterName, FreeCoinsBtn, ProfileBtn,
//                         SettingsBtn, LeaderboardBtn, AchievementsBtn, RateUsBtn, PrivacyBtn, MoreGamesBtn,
//                         MoreGames/{Game0, Game1, Game2, Slot0…Slot3, Finish} (the moving ad-icon strip),
//                         PromotionPanel/{Item<i>, Slot<i>, Star<j>, StarSlot<j>}}
//   Canvas/NavBar/{HomeBtn, GunsBtn, MapBtn, LevelsBtn}
//   Canvas/GunPanel/{Stand/<gun model>…, GunName, GripBar, DamageBar, AccuracyBar, CoinsText, GunPrice,
//                    BuyBtn, SelectBtn/Text, NextBtn, PrevBtn, Guns/<i>, NotEnoughCoins}
//   Canvas/MapPanel/{Modes/{TDM, Campaign, BombDefusal, Companion, TimeTrial, GrenadeKnife}/{Selector, Lock, Text},
//                    Maps/<map>/{Selector, Lock, Text}, PopUPMode/{Description, OkBtn},
//                    PopUPMap/{Description, YesBtn, NoBtn}, InsufficientPanel/{Text, OkBtn}}
//   Canvas/LevelPanel/{LevelScrollView/{Scrollbar, Levels/<level>/{Lock, Label, Highlight}},
//                      ScrollPrev, ScrollNext, PlayBtn/Text}
//   Canvas/SettingsPanel/{SensitivitySlider, Music, Sound, ExitBtn}
//   Canvas/RankPanel
//   Canvas/ProfileViewPanel/{PlayerNameInput/Placeholder, PlayerNameText, PlayerNameSide, PlayerAvatar,
//                            HeadshotText, EnemiesKilledText, TDMGameWins, TDMGameLoose, WinLooseRatio,
//                            MaxKillStreak, PlayerDeaths, CoinsText, PlayerRank, HighScore, ProfileCountry,
//                            SaveBtn, PlayBtn, AvatarBtn, CountryBtn,
//                            AvatarPanel/<i>/Highlight, CountryPanel/<i>,
//                            CardPos, CardBackPos, Card/{Dn, DoneBtn}}
//   Canvas/RewardedComplete, Canvas/RewardedUnavailable
//   Canvas/DailyRewardPanel/{MessageText, ClaimBtn}
//   Canvas/TDMLobby/{TeamA/<row>/{Avatar, Name, Flag}, TeamB/<row>/…, CountDownText,
//                    LoadingDialogueTDM/{LoadingBar, LoadingText}}
//   Canvas/BtnStart (the start control: walks the tabs and starts the match)
//   Canvas/LoadingDialog/{LoadingBar, LoadingText}
//   Canvas/UIBlocker (tag "UIBlocker": while it is up no control can be pressed)
//   Canvas/PopUps/Dialog/{Heading, Description, YesBtn, NoBtn} (scenes/MenuPopUps.h)
//   TDMPlayersHandler (the roster, kept across scene loads)
//   MenuEnvironment/{SquadDisplay/{<faction>…, <companion>…}, MainMenuSpawner}
//   EnableMainMenu (switches MenuEnvironment on)
//   SessionLenthCalculator (the play-time counter, made by the first menu and kept across scene loads)
//   Store (the store, made by the first menu and kept across scene loads; StorePanels.h), Canvas/MainMenuPanel/StoreBtn
// Panels named in menu/scene.json's "adTriggers" carry an AdTriggerSc.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/BoxCollider.h"
#include "engine/DataFile.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/UI.h"
#include "game/frontend/EnableMainMenu.h"
#include "game/frontend/GunSelection.h"
#include "game/frontend/LevelSelection.h"
#include "game/frontend/MainMenuManager.h"
#include "game/frontend/MainMenuSpawner.h"
#include "game/frontend/MenuData.h"
#include "game/frontend/PlayerName.h"
#include "game/frontend/ProfileArmoryHandler.h"
#include "game/frontend/ScrollbarLevel.h"
#include "game/frontend/ShowHighScore.h"
#include "game/frontend/SquadSelection.h"
#include "game/frontend/profileController.h"
#include "game/frontend/promotionPanel.h"
#include "game/services/AdIconsMoverSc.h"
#include "game/services/AdTriggerSc.h"
#include "game/services/AdsManager.h"
#include "game/services/GPGSManager.h"
#include "game/services/IconTriggerCollider.h"
#include "game/services/SessionLenthCalculator.h"
#include "game/state/MapScenes.h"
#include "game/services/ServiceSettings.h"
#include "game/tdm/TDMPlayersHandlerScript.h"
#include "packages/dailyreward/DailyRewards.h"
#include "packages/tween/InAnimation.h"
#include "scenes/Layout.h"
#include "scenes/MenuOutfits.h"
#include "scenes/MenuPopUps.h"
#include "scenes/ScenePropPlaces.h"
#include "scenes/Scenes.h"
#include "scenes/SoundPlayer.h"
#include "scenes/StorePanels.h"
#include "scenes/Widgets.h"

namespace scenes {

namespace {

using engine::DataNode;
using engine::GameObject;
using engine::Vector3;
using game::MainMenuManager;

constexpr const char* kSceneFile = "menu/scene.json";

// ---------------------------------------------------------------- the scene's own numbers

struct Flight {
    std::string name;
    Vector3 from, to;
};

// A panel that shows an ad each time it opens.
struct AdTriggerPlace {
    std::string panel;
    bool showBanner = true;
    int adSequence = 0;
};

// The moving strip of the maker's game icons (MoreGames/Game<i>).
struct IconStrip {
    std::vector<Vector3> slots;
    float iconSize = 1, finishWidth = 1;
};

struct MenuLayout {
    float sensitivityMin = 0, sensitivityMax = 1;
    std::vector<std::string> factions, companions;
    Vector3 parachuteDrop;
    bool playStars = false;
    float startScale = 1;
    std::vector<Flight> items, stars;
    std::vector<AdTriggerPlace> adTriggers;
    IconStrip iconStrip;
};

// The panels of the canvas an AdTriggerSc may sit on.
constexpr const char* kAdPanels[] = {"MainMenuPanel", "GunPanel",  "MapPanel",        "LevelPanel",
                                     "SettingsPanel", "RankPanel", "ProfileViewPanel"};
// The strip's icons are the maker's three cross-promoted games; one slot more
// than icons, so one is always free to move into.
constexpr size_t kStripIcons = 3;
constexpr size_t kStripSlots = 4;

std::string Name(const DataNode& n) {
    std::string s = n.String();
    if (s.empty()) n.Fail("expected a name, not an empty text");
    return s;
}

std::vector<std::string> Names(const DataNode& list) {
    std::vector<std::string> out;
    for (size_t i = 0; i < list.Size(); ++i) out.push_back(Name(list[i]));
    return out;
}

Vector3 Point(const DataNode& n) { return {n["x"].Float(), n["y"].Float(), n.Float("z", 0)}; }

std::vector<Flight> Flights(const DataNode& list) {
    std::vector<Flight> out;
    for (size_t i = 0; i < list.Size(); ++i) {
        const DataNode f = list[i];
        out.push_back({Name(f["name"]), Point(f["from"]), Point(f["to"])});
    }
    return out;
}

MenuLayout LoadLayout() {
    const auto json = DataNode::Load(kSceneFile);
    const DataNode root(json, kSceneFile);
    MenuLayout l;

    const DataNode slider = root["sensitivitySlider"];
    l.sensitivityMin = slider["min"].Float();
    l.sensitivityMax = slider["max"].Float();
    if (l.sensitivityMin >= l.sensitivityMax) slider["max"].Fail("expected a maximum above the minimum");
    // The first start puts the slider at 2; a range without it would quietly move that.
    if (MainMenuManager::kFirstRunSensitivity < l.sensitivityMin ||
        MainMenuManager::kFirstRunSensitivity > l.sensitivityMax)
        slider.Fail("the range must hold the first-run sensitivity 2");

    const DataNode squads = root["squads"];
    l.factions = Names(squads["factions"]);
    // The squad draw picks one of exactly three factions (army, terrorists, cyber soldiers).
    if (l.factions.size() != 3) squads["factions"].Fail("expected exactly 3 factions");
    l.companions = Names(squads["companions"]);

    l.parachuteDrop = {root["parachute"]["x"].Float(), root["parachute"]["y"].Float(),
                       root["parachute"]["z"].Float()};

    const DataNode promo = root["promotion"];
    l.playStars = promo["playStars"].Bool();
    l.startScale = promo["startScale"].Float();
    if (l.startScale < 0) promo["startScale"].Fail("expected a scale of 0 or more");
    l.items = Flights(promo["items"]);
    if (l.items.empty()) promo["items"].Fail("the list is empty");
    l.stars = Flights(promo["stars"]);

    const DataNode triggers = root["adTriggers"];
    const std::vector<int>& interstitials = game::ServiceSettings::Get().ads.interstitialPlacements;
    for (size_t i = 0; i < triggers.Size(); ++i) {
        const DataNode t = triggers[i];
        AdTriggerPlace place{Name(t["panel"]), t["showBanner"].Bool(), 0};
        if (std::find_if(std::begin(kAdPanels), std::end(kAdPanels), [&](const char* p) { return place.panel == p; }) ==
            std::end(kAdPanels))
            t["panel"].Fail("expected one of the menu's panels (GunPanel, SettingsPanel, ...)");
        for (const AdTriggerPlace& other : l.adTriggers)
            if (other.panel == place.panel) t["panel"].Fail("the panel already has an ad trigger");
        if (!place.showBanner) {
            place.adSequence = t["adSequence"].Int();
            if (std::find(interstitials.begin(), interstitials.end(), place.adSequence) == interstitials.end())
                t["adSequence"].Fail("expected an interstitial placement of services.json");
        }
        l.adTriggers.push_back(place);
    }

    const DataNode strip = root["adIconStrip"];
    const DataNode slots = strip["slots"];
    if (slots.Size() != kStripSlots) slots.Fail("expected exactly 4 slots");
    for (size_t i = 0; i < slots.Size(); ++i) l.iconStrip.slots.push_back(Point(slots[i]));
    l.iconStrip.iconSize = strip["iconSize"].Float();
    l.iconStrip.finishWidth = strip["finishWidth"].Float();
    if (!(l.iconStrip.iconSize > 0)) strip["iconSize"].Fail("expected a size above 0");
    if (!(l.iconStrip.finishWidth > 0)) strip["finishWidth"].Fail("expected a width above 0");
    // The end of the strip sits at the last slot: an icon must touch it only in
    // the second half of its move there, and never from the slot before.
    const float lastStep = std::abs(l.iconStrip.slots[3].x - l.iconStrip.slots[2].x);
    if (!(lastStep >= l.iconStrip.iconSize + l.iconStrip.finishWidth))
        slots.Fail("the last two slots must be at least iconSize + finishWidth apart");
    return l;
}

// Everything the scene reads, read in one go before anything is built.
struct MenuSceneData {
    game::MenuData menu;
    SoundPlayerData sounds;
    MenuLayout layout;
};

MenuSceneData LoadAll() {
    game::ServiceSettings::Get();  // read and checked now; handed to the services once all is read
    return {game::MenuData::Load(), SoundPlayerData::Load(), LoadLayout()};
}

// ---------------------------------------------------------------- widgets

using game::LevelSelection;

template <typename Handler>
void OnClick(engine::Button* button, engine::Object* owner, const char* name, Handler fn) {
    button->onClick.AddListener({owner, name}, std::move(fn));
}

// A button whose children come in an authored order (highlights, locks) before
// its caption.
engine::Button* MakeBareButton(const std::string& name, GameObject* parent, bool active = true) {
    return MakeObject(name, parent, active)->AddComponent<engine::Button>();
}

// The maker's game icons glide along four slots; the one reaching the last
// slot touches the strip's end ("Finish") and jumps back to the first.
void BuildIconStrip(GameObject* home, MainMenuManager* menu, const IconStrip& strip) {
    GameObject* more = MakeObject("MoreGames", home);
    auto* mover = more->AddComponent<game::AdIconsMoverSc>();
    for (size_t i = 0; i < strip.slots.size(); ++i)
        mover->IconPosition.push_back(MakeObject("Slot" + std::to_string(i), more, true, strip.slots[i])->transform());
    GameObject* finish = MakeObject("Finish", more, true, strip.slots.back());
    finish->setTag(game::IconTriggerCollider::kFinishTag);
    auto* end = finish->AddComponent<engine::BoxCollider>();
    end->isTrigger = true;
    end->size = {strip.finishWidth, strip.iconSize, 1};
    for (int i = 0; i < int(kStripIcons); ++i) {
        engine::Button* button = MakeButton("Game" + std::to_string(i), more);
        OnClick(button, menu, "AdsLinks", [menu, i] { menu->AdsLinks(i); });
        GameObject* icon = button->gameObject();
        icon->transform()->localPosition = strip.slots[size_t(i)];
        icon->AddComponent<engine::BoxCollider>()->size = {strip.iconSize, strip.iconSize, 1};
        auto* slot = icon->AddComponent<game::IconTriggerCollider>();
        slot->FixNumber = slot->PositionNumber = i;
        slot->InitialPositionp = mover->IconPosition.front();
        mover->Icons.push_back(icon);
    }
}

void BuildHome(GameObject* canvas, MainMenuManager* menu, const MenuLayout& layout) {
    GameObject* home = MakePanel("MainMenuPanel", canvas);
    menu->mainMenuPanel = home;
    menu->playerCoins = MakeText("CoinsText", home, "0");
    menu->medKits = MakeText("MedKitsText", home, "0");
    MakeImage("TopBarAvatar", home);
    OnClick(MakeButton("FreeCoinsBtn", home, "Free Coins"), menu, "ShowRewardedVideo",
            [menu] { menu->ShowRewardedVideo(); });
    OnClick(MakeButton("ProfileBtn", home, "Profile"), menu, "viewProfile", [menu] { menu->viewProfile(); });
    OnClick(MakeButton("SettingsBtn", home, "Settings"), menu, "SettingsPanel", [menu] { menu->SettingsPanel(); });
    OnClick(MakeButton("LeaderboardBtn", home, "Leaderboard"), menu, "showLeaderBoard",
            [menu] { menu->showLeaderBoard(); });
    OnClick(MakeButton("AchievementsBtn", home, "Achievements"), menu, "showAchievements",
            [menu] { menu->showAchievements(); });
    OnClick(MakeButton("RateUsBtn", home, "Rate Us"), menu, "rateUs", [menu] { menu->rateUs(); });
    OnClick(MakeButton("PrivacyBtn", home, "Privacy Policy"), menu, "privacyLink", [menu] { menu->privacyLink(); });
    OnClick(MakeButton("MoreGamesBtn", home, "More Games"), menu, "moreGamesLink", [menu] { menu->moreGamesLink(); });
    BuildIconStrip(home, menu, layout.iconStrip);
    engine::Text* character = MakeText("CharacterName", home);
    character->gameObject()->AddComponent<game::PlayerName>()->textName = character;

    // Items and stars fly in from their start to their slot, growing from startScale.
    GameObject* promo = MakePanel("PromotionPanel", home);
    auto* panel = promo->AddComponent<game::promotionPanel>();
    panel->_boo = layout.playStars;
    auto fly = [&](const Flight& f, const std::string& slotName, bool first, auto& objects, auto& slots) {
        GameObject* obj = MakeObject(f.name, promo, first, f.from);
        obj->transform()->localScale = Vector3::one() * layout.startScale;
        MakeImage("Image", obj, {f.name});
        objects.push_back(obj);
        slots.push_back(MakeObject(slotName, promo, true, f.to)->transform());
    };
    for (size_t i = 0; i < layout.items.size(); ++i)
        fly(layout.items[i], "Slot" + std::to_string(i), i == 0, panel->objects, panel->_pos);
    for (size_t j = 0; j < layout.stars.size(); ++j)
        fly(layout.stars[j], "StarSlot" + std::to_string(j), false, panel->_stars, panel->_posStars);
}

void BuildSettings(GameObject* canvas, MainMenuManager* menu, const MenuLayout& layout) {
    GameObject* settings = MakePanel("SettingsPanel", canvas, false);
    menu->settingsPanel = settings;
    menu->SensitivitySlider = MakeSlider("SensitivitySlider", settings, layout.sensitivityMin, layout.sensitivityMax);
    menu->Music = MakeToggle("Music", settings);
    menu->Sound = MakeToggle("Sound", settings);
    // Wired before the menu's start sets them: the start's sensitivity reaches
    // the record, while the toggles are set silently.
    menu->SensitivitySlider->onValueChanged.AddListener({menu, "CameraSenstivity"},
                                                        [menu](float) { menu->CameraSenstivity(); });
    menu->Music->onValueChanged.AddListener({menu, "MusicFun"}, [menu](bool on) { menu->MusicFun(on); });
    menu->Sound->onValueChanged.AddListener({menu, "SuondsFun"}, [menu](bool on) { menu->SuondsFun(on); });
    OnClick(MakeButton("ExitBtn", settings, "Close"), menu, "SettingExit", [menu] { menu->SettingExit(); });
}

void BuildNavBar(GameObject* canvas, MainMenuManager* menu) {
    GameObject* bar = MakeObject("NavBar", canvas);
    OnClick(MakeButton("HomeBtn", bar, "Home"), menu, "Home", [menu] { menu->Home(); });
    OnClick(MakeButton("GunsBtn", bar, "Guns"), menu, "GunSelection", [menu] { menu->GunSelection(); });
    OnClick(MakeButton("MapBtn", bar, "Maps"), menu, "Map", [menu] { menu->Map(); });
    OnClick(MakeButton("LevelsBtn", bar, "Levels"), menu, "Levels", [menu] { menu->Levels(); });
}

// ---------------------------------------------------------------- gun screen

void BuildGuns(GameObject* canvas, MainMenuManager* menu, const game::ShopData& shop) {
    GameObject* panel = MakePanel("GunPanel", canvas, false);
    menu->gunPanel = panel;
    // The screen's component sits on the display stand, below the panel, so it
    // opens and closes with the panel.
    GameObject* stand = MakeObject("Stand", panel, true, shop.gunStand);
    auto* guns = stand->AddComponent<game::GunSelection>();
    for (const game::GunRow& g : shop.guns) {
        guns->gunsModels.push_back(MakeObject(g.name, stand, false));
        guns->gunsPrices.push_back(g.price);
        guns->gunDamage.push_back(g.damage);
        guns->gunFireRate.push_back(g.fireRate);
        guns->gunAccuracy.push_back(g.accuracy);
        guns->gunThread.push_back(g.thread);
        guns->gunTitles.push_back(g.title);
    }
    guns->AnimationStartPoints = shop.gunFlyFrom;
    guns->AnimationEndPoint = stand;
    guns->gunName = MakeText("GunName", panel);
    auto bar = [&](const char* name) {
        engine::Image* image = MakeImage(name, panel);
        image->setFillAmount(0);
        return image;
    };
    guns->gripImage = bar("GripBar");
    guns->damageImage = bar("DamageBar");
    guns->accuracyImage = bar("AccuracyBar");
    guns->coinsText = MakeText("CoinsText", panel, "0");
    guns->gunPrice = MakeText("GunPrice", panel);
    engine::Button* buy = MakeButton("BuyBtn", panel, "Buy");
    OnClick(buy, guns, "BuyGun", [guns] { guns->BuyGun(); });
    guns->buyBtn = buy->gameObject();
    engine::Button* select = MakeButton("SelectBtn", panel, "Equip");
    OnClick(select, guns, "SelectGun", [guns] { guns->SelectGun(); });
    guns->selectBtn = select->gameObject();
    OnClick(MakeButton("NextBtn", panel, ">"), guns, "NextWeapon", [guns] { guns->NextWeapon(); });
    OnClick(MakeButton("PrevBtn", panel, "<"), guns, "PreviousWeapon", [guns] { guns->PreviousWeapon(); });
    GameObject* picks = MakeObject("Guns", panel);
    for (size_t i = 0; i < shop.guns.size(); ++i) {
        const int gun = int(i);
        OnClick(MakeButton(std::to_string(i), picks, shop.guns[i].title), guns, "PreviewGun",
                [guns, gun] { guns->PreviewGun(gun); });
    }
    guns->notEnoughCoins = MakeText("NotEnoughCoins", panel, "Not Enough Coins", false)->gameObject();
}

// ---------------------------------------------------------------- mode, map and level panels

struct ModeButton {
    const char* name;
    const char* caption;
    void (LevelSelection::*play)();
};

constexpr ModeButton kModeButtons[] = {
    {"TDM", "Team Deathmatch", &LevelSelection::PlayTDM},
    {"Campaign", "Campaign", &LevelSelection::PlayLevelBased},
    {"BombDefusal", "Bomb Defusal", &LevelSelection::PlayBombDiffuse},
    {"Companion", "Companion", &LevelSelection::PlayCompanionMode},
    {"TimeTrial", "Time Trial", &LevelSelection::PlayTimeTrial},
    {"GrenadeKnife", "Knife and Grenade", &LevelSelection::PlayGrenadeKnife},
};

// A pop-up: a panel with its message text and buttons, switched off.
GameObject* MakePopUp(const char* name, GameObject* parent, engine::Ref<engine::Text>* message) {
    GameObject* popup = MakePanel(name, parent, false);
    engine::Text* text = MakeText("Description", popup);
    if (message) *message = text;
    return popup;
}

void BuildMapPanel(GameObject* canvas, MainMenuManager* menu, LevelSelection* sel, const game::ShopData& shop) {
    GameObject* panel = MakePanel("MapPanel", canvas, false);
    menu->mapPanel = panel;

    GameObject* modes = MakeObject("Modes", panel);
    for (const ModeButton& m : kModeButtons) {
        engine::Button* button = MakeBareButton(m.name, modes);
        GameObject* selector = MakeImage("Selector", button->gameObject(), {}, false)->gameObject();
        MakeImage("Lock", button->gameObject(), {"lock"}, false);
        MakeText("Text", button->gameObject(), m.caption);
        sel->modeSBtns.push_back(button->gameObject());
        const auto play = m.play;
        engine::Ref<GameObject> highlight = selector;
        OnClick(button, sel, "ModeSelectionClicked", [sel, highlight] { sel->ModeSelectionClicked(highlight); });
        OnClick(button, sel, m.name, [sel, play] { (sel->*play)(); });
    }

    GameObject* maps = MakeObject("Maps", panel);
    for (int i = 0; i < game::kMapCount; ++i) {
        engine::Button* button = MakeBareButton(std::to_string(i), maps);
        sel->selectorMap.push_back(MakeImage("Selector", button->gameObject(), {}, false)->gameObject());
        MakeImage("Lock", button->gameObject(), {"lock"}, false);
        MakeText("Text", button->gameObject(), shop.mapTitles[size_t(i)]);
        sel->Maps.push_back(button->gameObject());
        OnClick(button, sel, "SelectMap", [sel, i] { sel->SelectMap(i); });
    }
    sel->mapTwoPrice = shop.mapPrices[0];
    sel->mapThreePrice = shop.mapPrices[1];
    sel->mapFourPrice = shop.mapPrices[2];

    sel->PopUPMode = MakePopUp("PopUPMode", panel, &sel->Description_Show);
    engine::Ref<GameObject> modePopUp = sel->PopUPMode;
    OnClick(MakeButton("OkBtn", sel->PopUPMode.get(), "OK"), sel, "ClosePopUPMode",
            [modePopUp] { modePopUp->SetActive(false); });
    sel->PopUPMap = MakePopUp("PopUPMap", panel, &sel->Description_Show_Map);
    OnClick(MakeButton("YesBtn", sel->PopUPMap.get(), "Yes"), sel, "MapPurchsed_Yes", [sel] { sel->MapPurchsed_Yes(); });
    OnClick(MakeButton("NoBtn", sel->PopUPMap.get(), "No"), sel, "MapPurchased_No", [sel] { sel->MapPurchased_No(); });
    GameObject* insufficient = MakePanel("InsufficientPanel", panel, false);
    MakeText("Text", insufficient, "Not Enough Coins");
    engine::Ref<GameObject> insufficientRef = insufficient;
    OnClick(MakeButton("OkBtn", insufficient, "OK"), sel, "CloseInsufficient",
            [insufficientRef] { insufficientRef->SetActive(false); });
    sel->InsufficientPanel = insufficient;
}

void BuildLevelPanel(GameObject* canvas, MainMenuManager* menu, LevelSelection* sel, const game::ShopData& shop) {
    GameObject* panel = MakePanel("LevelPanel", canvas, false);
    menu->LevelSelectoinPanel = panel;
    GameObject* view = MakeObject("LevelScrollView", panel);
    sel->levelScrollView = view;
    engine::Scrollbar* scrollbar = MakeObject("Scrollbar", view)->AddComponent<engine::Scrollbar>();
    GameObject* levels = MakeObject("Levels", view);
    for (int i = 0; i < shop.levelButtons; ++i) {
        // Named by LevelNumberAssigning when the scene starts.
        engine::Button* button = MakeBareButton("Level", levels);
        MakeImage("Lock", button->gameObject(), {"lock"});
        MakeText("Label", button->gameObject());
        MakeImage("Highlight", button->gameObject(), {}, false);
        OnClick(button, sel, "SelectLevel", [sel] { sel->SelectLevel(0); });
        sel->levelButtons.push_back(button);
    }
    engine::Button* prev = MakeButton("ScrollPrev", panel, "^");
    engine::Button* next = MakeButton("ScrollNext", panel, "v");
    auto* up = prev->gameObject()->AddComponent<game::ScrollbarLevel>();
    auto* down = next->gameObject()->AddComponent<game::ScrollbarLevel>();
    up->Target = down->Target = scrollbar;
    up->TheOtherButton = next;
    down->TheOtherButton = prev;
    prev->interactable = false;  // the list starts at its top
    OnClick(prev, up, "Decrement", [up] { up->Decrement(); });
    OnClick(next, down, "Increment", [down] { down->Increment(); });

    engine::Button* play = MakeButton("PlayBtn", panel, "START");
    OnClick(play, menu, "Play", [menu] { menu->Play(); });
    sel->playBtn = play->gameObject();
}


void BuildProfile(GameObject* canvas, MainMenuManager* menu, const game::MenuData& data) {
    GameObject* profile = MakePanel("ProfileViewPanel", canvas, false);
    menu->profileViewPanel = profile;
    engine::InputField* input = MakeInputField("PlayerNameInput", profile, "Enter your name");
    // A name shows in the lobby, the kill feed and every frame's UI: a pasted
    // book would hold them all up. Room for any real name, cut past that.
    input->characterLimit = kPlayerNameLimit;
    menu->playerName = input;
    input->onValueChanged.AddListener({menu, "OnValueChangeName"}, [menu](const std::string&) {
        menu->OnValueChangeName();
    });
    engine::Transform* placeholder = input->gameObject()->transform()->Find("Placeholder");
    menu->namePlaceHolder = placeholder->gameObject()->GetComponent<engine::Text>();
    menu->playerNameText = MakeText("PlayerNameText", profile);
    auto* attention = MakeObject("PlayerNameSide", profile)->AddComponent<engine::Animator>();
    attention->setEnabled(false);  // draws the eye to the name on the first start only
    menu->palyerNameSide = attention;
    menu->playerAvatar = MakeImage("PlayerAvatar", profile, data.avatars.front());
    menu->avatars = data.avatars;
    menu->headshotText = MakeStatText("HeadshotText", profile, "Head shots");
    menu->enemiesKilledText = MakeStatText("EnemiesKilledText", profile, "Enemies killed");
    menu->TDMGameWins = MakeStatText("TDMGameWins", profile, "Matches won");
    menu->TDMGameLoose = MakeStatText("TDMGameLoose", profile, "Matches lost");
    menu->WinLooseRatio = MakeStatText("WinLooseRatio", profile, "Win ratio", "0%");
    menu->MaxKillStreak = MakeStatText("MaxKillStreak", profile, "Best streak");
    menu->playerDeaths = MakeStatText("PlayerDeaths", profile, "Deaths");
    menu->playerCoinsProfile = MakeStatText("CoinsText", profile, "Coins");
    menu->PlayerRank = MakeText("PlayerRank", profile);
    // A returning player's profile continues with Play; the first start saves instead.
    engine::Button* save = MakeButton("SaveBtn", profile, "Save", false);
    OnClick(save, menu, "SaveFun", [menu] { menu->SaveFun(); });
    menu->SaveBtn = save->gameObject();
    engine::Button* play = MakeButton("PlayBtn", profile, "Play");
    OnClick(play, menu, "Play", [menu] { menu->Play(); });
    menu->PlayBtn = play->gameObject();
    MakeStatText("HighScore", profile, "High score")->gameObject()->AddComponent<game::ShowHighScore>();

    // Avatar and flag choice, saved as they are chosen.
    auto* armory = profile->AddComponent<game::ProfileArmoryHandler>();
    armory->AllAvatars = data.avatars;
    armory->ProfileAvatar = menu->playerAvatar;
    armory->TopBarAvatar = menu->mainMenuPanel->transform()->Find("TopBarAvatar")->gameObject()->GetComponent<engine::Image>();
    armory->FlagSprites = data.flags;
    armory->ProfileCountry = MakeImage("ProfileCountry", profile, data.flags.front());
    OnClick(MakeButton("AvatarBtn", profile, "Avatar"), armory, "AvatarSelection", [armory] { armory->AvatarSelection(); });
    OnClick(MakeButton("CountryBtn", profile, "Country"), armory, "CountrySelection",
            [armory] { armory->CountrySelection(); });
    GameObject* avatars = MakePanel("AvatarPanel", profile);
    for (size_t i = 0; i < data.avatars.size(); ++i) {
        const int index = int(i);
        engine::Button* b = MakeBareButton(std::to_string(i), avatars);
        MakeImage("Image", b->gameObject(), data.avatars[i]);
        armory->AvatarHighlighter.push_back(MakeImage("Highlight", b->gameObject(), {}, false)->gameObject());
        OnClick(b, armory, "AvatarSelect", [armory, index] { armory->AvatarSelect(index); });
        OnClick(b, menu, "SelectAvatar", [menu, index] { menu->SelectAvatar(index); });
    }
    GameObject* countries = MakePanel("CountryPanel", profile, false);
    for (size_t i = 0; i < data.flags.size(); ++i) {
        engine::Image* flag = MakeImage("Flag", countries);  // named by its number when the profile opens
        engine::Button* b = flag->gameObject()->AddComponent<engine::Button>();
        OnClick(b, armory, "Select_Country", [armory] { armory->Select_Country(); });
        armory->CountryFlags.push_back(flag);
    }
    menu->AvatarPanel = avatars;
    menu->CountryPanel = countries;
    armory->AvatarSelectoinPanel = avatars;
    armory->CountrySelectionPanel = countries;

    // The first start's card; later starts hide its done button and leave it be.
    GameObject* pos = MakeObject("CardPos", profile);
    GameObject* back = MakeObject("CardBackPos", profile, true, {0, -600, 0});
    back->transform()->localScale = Vector3::one() * 0.2f;
    GameObject* card = MakeObject("Card", profile);
    card->transform()->localScale = Vector3::one() * 0.2f;
    auto* cardControl = card->AddComponent<game::profileController>();
    cardControl->_pos = pos;
    cardControl->_backPos = back;
    cardControl->_Dn = MakeObject("Dn", card);
    engine::Button* done = MakeButton("DoneBtn", card, "Done");
    OnClick(done, cardControl, "_Done", [cardControl] { cardControl->_Done(); });
    cardControl->_done = done->gameObject();
}

void BuildNotices(GameObject* canvas, MainMenuManager* menu) {
    menu->rewardedComplete = MakeText("RewardedComplete", canvas, "Reward Granted", false)->gameObject();
    menu->rewardedUnavailable = MakeText("RewardedUnavailable", canvas, "No Video Available", false)->gameObject();
}

void BuildDailyReward(GameObject* canvas, MainMenuManager* menu) {
    GameObject* panel = MakePanel("DailyRewardPanel", canvas);
    auto* rewards = panel->AddComponent<dailyreward::DailyRewards>();
    rewards->messageText = MakeText("MessageText", panel);
    menu->dailyRewards = rewards;  // the menu listens for the coins it grants
    MakeButton("ClaimBtn", panel, "Claim")->onClick.AddListener({rewards, "Claim"}, [rewards] { rewards->Claim(); });
}

// A lobby row: child 0 the avatar, 1 the name, 2 the flag; revealed with its entrance animation.
void BuildTeam(GameObject* lobby, const char* team, const std::vector<game::LobbyRow>& rows, float entrance,
               std::vector<engine::Ref<GameObject>>& holders, std::vector<engine::Ref<engine::Text>>& names) {
    GameObject* column = MakeObject(team, lobby);
    for (const game::LobbyRow& r : rows) {
        GameObject* row = MakeObject(r.name, column, false, r.position);
        MakeImage("Avatar", row);
        names.push_back(MakeText("Name", row));
        MakeImage("Flag", row);
        auto* in = row->AddComponent<tween::InAnimation>();
        in->duration = entrance;
        in->playOnEnable = false;  // the roster plays it as it reveals the row
        holders.push_back(row);
    }
}

// A loading dialog, switched off: its fill bar "LoadingBar" and its percentage "LoadingText".
void MakeLoadingDialog(const char* name, GameObject* parent, engine::Ref<GameObject>& dialog,
                       engine::Ref<engine::Image>& bar, engine::Ref<engine::Text>& text) {
    dialog = MakePanel(name, parent, false);
    engine::Image* fill = MakeImage("LoadingBar", dialog.get());
    fill->setFillAmount(0);
    bar = fill;
    text = MakeText("LoadingText", dialog.get(), "0%");
}

void BuildLobby(GameObject* canvas, MainMenuManager* menu, LevelSelection* sel, const game::MenuData& data) {
    GameObject* lobby = MakePanel("TDMLobby", canvas, false);
    sel->tdmPlayerScreen = lobby;
    BuildTeam(lobby, "TeamA", data.teamARows, data.rowEntranceSeconds, menu->TeamA, menu->Team_A_PlayerNames);
    BuildTeam(lobby, "TeamB", data.teamBRows, data.rowEntranceSeconds, menu->TeamB, menu->Team_B_PlayerNames);
    menu->CountDownText = MakeText("CountDownText", lobby);
    MakeLoadingDialog("LoadingDialogueTDM", lobby, menu->LoadingDialogueTDM, menu->loadingBarTDM, menu->loadingTextTDM);
}

// The start control, the mission's loading display and the input blocker, over everything else.
void BuildStartAndLoading(GameObject* canvas, MainMenuManager* menu, LevelSelection* sel) {
    engine::Button* start = MakeButton("BtnStart", canvas, "Play");
    OnClick(start, menu, "Play", [menu] { menu->Play(); });
    menu->BtnStart = start->gameObject();
    MakeLoadingDialog("LoadingDialog", canvas, sel->LoadingDailog, sel->loadingBar, sel->loadingText);
    GameObject* blocker = MakePanel("UIBlocker", canvas, false);
    blocker->setTag(kInputBlockerTag);
    sel->uiBlocker = blocker;
}

// ---------------------------------------------------------------- the 3D backdrop

engine::Prefab ParachutePrefab() {
    return {"Parachute", [] {
                GameObject* drop = GameObject::Create("Parachute");
                GameObject::Create("Soldier", drop);
                return drop;
            }};
}

// Built switched off; EnableMainMenu brings it up once the scene wakes.
void BuildEnvironment(const MenuLayout& layout) {
    GameObject* env = MakeObject("MenuEnvironment", nullptr, false);
    GameObject* display = MakeObject("SquadDisplay", env);
    auto* squads = display->AddComponent<game::SquadSelection>();
    for (const std::string& f : layout.factions) squads->Squads.push_back(MakeObject(f, display, false));
    for (const std::string& c : layout.companions) squads->Companions.push_back(MakeObject(c, display, false));
    GameObject* drops = MakeObject("MainMenuSpawner", env, true, layout.parachuteDrop);
    auto* spawner = drops->AddComponent<game::MainMenuSpawner>();
    spawner->parachute = ParachutePrefab();

    MakeObject("EnableMainMenu", nullptr)->AddComponent<game::EnableMainMenu>()->Object = env;
}

// ---------------------------------------------------------------- ads on panels

void PlaceAdTriggers(GameObject* canvas, const std::vector<AdTriggerPlace>& places) {
    for (const AdTriggerPlace& place : places) {
        auto* trigger = canvas->transform()->Find(place.panel)->gameObject()->AddComponent<game::AdTriggerSc>();
        trigger->ShowBanner = place.showBanner;
        trigger->AdSequence = place.adSequence;
    }
}

// ---------------------------------------------------------------- the scene

void BuildMainMenu() {
    const MenuSceneData d = LoadAll();
    const OutfitData outfits = OutfitData::Load();
    const StorePanelsData store = StorePanelsData::Load();
    const MenuPropData props = LoadMenuProps();
    const SceneLayout screens = SceneLayout::Load("MainMenu");
    game::ConfigureServices();

    MakeObject("EventSystem", nullptr)->AddComponent<engine::EventSystem>();
    // Before the menu controller: its first start writes the first-run sound
    // settings, which the menu's music then plays by.
    BuildSoundManager(d.sounds);
    MakeObject("AdsManager", nullptr)->AddComponent<game::AdsManager>();
    MakeObject("GPGSManager", nullptr)->AddComponent<game::GPGSManager>();
    // Before the canvas: leaving the scene, the controller refreshes its summary
    // while the widgets are still there.
    GameObject* controller = MakeObject("MainMenuManager", nullptr);
    auto* menu = controller->AddComponent<MainMenuManager>();
    // After the controller: its start sets the mode and map the selection then shows.
    auto* selection = controller->AddComponent<LevelSelection>();

    GameObject* canvas = MakeObject("Canvas", nullptr);
    BuildHome(canvas, menu, d.layout);
    BuildStorePanels(canvas->transform()->Find("MainMenuPanel")->gameObject(), store);
    BuildNavBar(canvas, menu);
    BuildGuns(canvas, menu, d.menu.shop);
    BuildMapPanel(canvas, menu, selection, d.menu.shop);
    BuildLevelPanel(canvas, menu, selection, d.menu.shop);
    BuildSettings(canvas, menu, d.layout);
    menu->rankPanel = MakePanel("RankPanel", canvas, false);
    BuildProfile(canvas, menu, d.menu);
    BuildOutfits(canvas, menu, outfits);
    BuildNotices(canvas, menu);
    BuildDailyReward(canvas, menu);
    BuildLobby(canvas, menu, selection, d.menu);
    BuildStartAndLoading(canvas, menu, selection);
    BuildMenuPopUps(canvas);

    // After the controller, so the roster's first draw sees the avatar the
    // controller's start put up; the controller finds it when it is enabled.
    game::TDMPlayersHandlerScript::EnsureRoster(d.menu);
    BuildEnvironment(d.layout);
    PlaceAdTriggers(canvas, d.layout.adTriggers);
    PlaceMenuProps(props, canvas);
    // The program's first scene starts the one play-time counter of the run;
    // later visits find it still counting.
    game::SessionLenthCalculator::Ensure();
    ApplyLayout(screens);
}

}  // namespace

void RegisterMainMenuScene() { engine::SceneManager::Register("MainMenu", BuildMainMenu); }

}  // namespace scenes
