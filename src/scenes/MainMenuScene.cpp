// The menu scene "MainMenu": every object of the menu and the references
// between them, with the numbers from data/. All data is read and checked
// before the first object is made, so a refused file leaves no half-built menu.
//
// Objects, by path (a front end and the tests find them so):
//   EventSystem
//   SoundManager/{ShoutSource, battleField, BtnClickSource, DeathSource, GameMusic, TDMStatusSource, HealSourc}
//   AdsManager
//   MainMenuManager
//   Canvas/MainMenuPanel/{CoinsText, MedKitsText, FreeCoinsBtn, ProfileBtn,
//                         PromotionPanel/{Item<i>, Slot<i>, Star<j>, StarSlot<j>}}
//   Canvas/GunPanel, Canvas/MapPanel
//   Canvas/SettingsPanel/{SensitivitySlider, Music, Sound}
//   Canvas/ProfileViewPanel/{PlayerNameInput/Placeholder, PlayerNameText, PlayerNameSide, PlayerAvatar,
//                            HeadshotText, EnemiesKilledText, TDMGameWins, TDMGameLoose, WinLooseRatio,
//                            MaxKillStreak, PlayerDeaths, CoinsText, PlayerRank, SaveBtn, PlayBtn}
//   Canvas/RewardedComplete, Canvas/RewardedUnavailable
//   Canvas/DailyRewardPanel/{MessageText, ClaimBtn}
//   Canvas/TDMLobby/{TeamA/<row>/{Avatar, Name, Flag}, TeamB/<row>/…, CountDownText, BtnStart,
//                    LoadingDialogueTDM/{LoadingBar, LoadingText}}
//   TDMPlayersHandler (the roster, kept across scene loads)
//   MenuEnvironment/{SquadDisplay/{<faction>…, <companion>…}, MainMenuSpawner}
//   EnableMainMenu (switches MenuEnvironment on)
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/DataFile.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/UI.h"
#include "game/frontend/EnableMainMenu.h"
#include "game/frontend/MainMenuManager.h"
#include "game/frontend/MainMenuSpawner.h"
#include "game/frontend/MenuData.h"
#include "game/frontend/SquadSelection.h"
#include "game/frontend/promotionPanel.h"
#include "game/services/AdsManager.h"
#include "game/services/ServiceSettings.h"
#include "game/tdm/TDMPlayersHandlerScript.h"
#include "packages/dailyreward/DailyRewards.h"
#include "packages/tween/InAnimation.h"
#include "scenes/Scenes.h"
#include "scenes/SoundPlayer.h"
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

struct MenuLayout {
    float sensitivityMin = 0, sensitivityMax = 1;
    std::vector<std::string> factions, companions;
    Vector3 parachuteDrop;
    bool playStars = false;
    float startScale = 1;
    std::vector<Flight> items, stars;
};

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

template <typename Handler>
void OnClick(engine::Button* button, MainMenuManager* owner, const char* name, Handler fn) {
    button->onClick.AddListener({owner, name}, std::move(fn));
}

void BuildHome(GameObject* canvas, MainMenuManager* menu, const MenuLayout& layout) {
    GameObject* home = MakePanel("MainMenuPanel", canvas);
    menu->mainMenuPanel = home;
    menu->playerCoins = MakeText("CoinsText", home, "0");
    menu->medKits = MakeText("MedKitsText", home, "0");
    OnClick(MakeButton("FreeCoinsBtn", home, "Free Coins"), menu, "ShowRewardedVideo",
            [menu] { menu->ShowRewardedVideo(); });
    OnClick(MakeButton("ProfileBtn", home, "Profile"), menu, "viewProfile", [menu] { menu->viewProfile(); });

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
}

void BuildProfile(GameObject* canvas, MainMenuManager* menu, const game::MenuData& data) {
    GameObject* profile = MakePanel("ProfileViewPanel", canvas, false);
    menu->profileViewPanel = profile;
    engine::InputField* input = MakeInputField("PlayerNameInput", profile, "Enter your name");
    engine::Transform* placeholder = input->gameObject()->transform()->Find("Placeholder");
    menu->namePlaceHolder = placeholder->gameObject()->GetComponent<engine::Text>();
    menu->playerNameText = MakeText("PlayerNameText", profile);
    auto* attention = MakeObject("PlayerNameSide", profile)->AddComponent<engine::Animator>();
    attention->setEnabled(false);  // draws the eye to the name on the first start only
    menu->palyerNameSide = attention;
    menu->playerAvatar = MakeImage("PlayerAvatar", profile, data.avatars.front());
    menu->avatars = data.avatars;
    menu->headshotText = MakeText("HeadshotText", profile, "0");
    menu->enemiesKilledText = MakeText("EnemiesKilledText", profile, "0");
    menu->TDMGameWins = MakeText("TDMGameWins", profile, "0");
    menu->TDMGameLoose = MakeText("TDMGameLoose", profile, "0");
    menu->WinLooseRatio = MakeText("WinLooseRatio", profile, "0%");
    menu->MaxKillStreak = MakeText("MaxKillStreak", profile, "0");
    menu->playerDeaths = MakeText("PlayerDeaths", profile, "0");
    menu->playerCoinsProfile = MakeText("CoinsText", profile, "0");
    menu->PlayerRank = MakeText("PlayerRank", profile);
    // A returning player's profile continues with Play; the first start saves instead.
    menu->SaveBtn = MakeButton("SaveBtn", profile, "Save", false)->gameObject();
    menu->PlayBtn = MakeButton("PlayBtn", profile, "Play")->gameObject();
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

void BuildLobby(GameObject* canvas, MainMenuManager* menu, const game::MenuData& data) {
    GameObject* lobby = MakePanel("TDMLobby", canvas, false);
    BuildTeam(lobby, "TeamA", data.teamARows, data.rowEntranceSeconds, menu->TeamA, menu->Team_A_PlayerNames);
    BuildTeam(lobby, "TeamB", data.teamBRows, data.rowEntranceSeconds, menu->TeamB, menu->Team_B_PlayerNames);
    menu->CountDownText = MakeText("CountDownText", lobby);
    menu->BtnStart = MakeButton("BtnStart", lobby, "Start")->gameObject();
    GameObject* loading = MakePanel("LoadingDialogueTDM", lobby, false);
    menu->LoadingDialogueTDM = loading;
    engine::Image* bar = MakeImage("LoadingBar", loading);
    bar->setFillAmount(0);
    menu->loadingBarTDM = bar;
    menu->loadingTextTDM = MakeText("LoadingText", loading, "0%");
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

// ---------------------------------------------------------------- the scene

void BuildMainMenu() {
    const MenuSceneData d = LoadAll();
    game::ConfigureServices();

    MakeObject("EventSystem", nullptr)->AddComponent<engine::EventSystem>();
    // Before the menu controller: its first start writes the first-run sound
    // settings, which the menu's music then plays by.
    BuildSoundManager(d.sounds);
    MakeObject("AdsManager", nullptr)->AddComponent<game::AdsManager>();
    // Before the canvas: leaving the scene, the controller refreshes its summary
    // while the widgets are still there.
    auto* menu = MakeObject("MainMenuManager", nullptr)->AddComponent<MainMenuManager>();

    GameObject* canvas = MakeObject("Canvas", nullptr);
    BuildHome(canvas, menu, d.layout);
    menu->gunPanel = MakePanel("GunPanel", canvas, false);
    menu->mapPanel = MakePanel("MapPanel", canvas, false);
    BuildSettings(canvas, menu, d.layout);
    BuildProfile(canvas, menu, d.menu);
    BuildNotices(canvas, menu);
    BuildDailyReward(canvas, menu);
    BuildLobby(canvas, menu, d.menu);

    // After the controller, so the roster's first draw sees the avatar the
    // controller's start put up; the controller finds it when it is enabled.
    game::TDMPlayersHandlerScript::EnsureRoster(d.menu);
    BuildEnvironment(d.layout);
}

}  // namespace

void RegisterMainMenuScene() { engine::SceneManager::Register("MainMenu", BuildMainMenu); }

}  // namespace scenes
