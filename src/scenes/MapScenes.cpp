// The four map scenes, "MapOne" … "MapFour", built from data/maps/<scene>.json.
//
// Root objects in creation order, which is the order they wake in:
//   TDMPlayersHandler   only when no roster survived from the menu (kept across loads)
//   SquadDisplay        draws the faction before the controller wakes, so the
//                       squad shown in the intro is the squad fought
//   AdsManager, GPGSManager, SoundManager, LevelController
//   game_Static         the static boxes, shown by EnableGame
//   PlayerSpawnPoint, TDM_PlayerSpawnPoints, EnemySpawnPont, CompanionSpawnPoint,
//   sniperSpawn, sniperEnemiesPos, HeliSpawnPoints, BombArray1, BombArray2,
//   ExplosiveBarrels, CoinSpawns, TDM_Objectl, Weather, CutScene
//   PlayerRig           hidden until the mode's setup places the player
//   Canvas, DamageNumbers
//   LedgeClimbZone, LedgeTripwire   with the other props of scenes/ScenePropPlaces.h
//   EnableGame          last: everything the controller gathers is awake when
//                       EnableGame makes it
#include <optional>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/BoxCollider.h"
#include "engine/Log.h"
#include "engine/NavMeshSurface.h"
#include "engine/Render.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "game/controls/FireGrenadBtnSwitch.h"
#include "game/controls/GrenadPointingSc.h"
#include "game/frontend/EnableGame.h"
#include "game/frontend/MenuData.h"
#include "game/frontend/SquadSelection.h"
#include "game/mission/GameManager.h"
#include "game/mission/HeliPointHolder.h"
#include "game/mission/LevelController.h"
#include "game/mission/PlayerSpawnPoints.h"
#include "game/mission/BombDiffuse.h"
#include "game/mission/SoundManager.h"
#include "game/props/SpawnCoinsPickup.h"
#include "game/services/AdsManager.h"
#include "game/services/GPGSIds.h"
#include "game/services/GPGSManager.h"
#include "game/state/MapScenes.h"
#include "game/tdm/KillNotificationCallBack.h"
#include "game/tdm/SpawnManager.h"
#include "game/tdm/TDMPlayersHandlerScript.h"
#include "packages/ai/AISettings.h"
#include "packages/killfeed/KillFeedWidget.h"
#include "packages/killfeed/LocalKillRow.h"
#include "packages/player/TouchWeaponSwitch.h"
#include "packages/player/WeaponSlots.h"
#include "packages/ai/Combatant.h"
#include "packages/player/PlayerRig.h"
#include "packages/player/WeaponData.h"
#include "packages/player/WeaponSlots.h"
#include "packages/touch/TouchInput.h"
#include "packages/vehicle/WaypointPath.h"
#include "packages/player/WeaponInventory.h"
#include "scenes/AimControls.h"
#include "scenes/MapBoxVolume.h"
#include "scenes/MapData.h"
#include "scenes/Layout.h"
#include "scenes/MapTemplates.h"
#include "scenes/MissionPanels.h"
#include "scenes/TdmPanels.h"
#include "scenes/ScenePropPlaces.h"
#include "scenes/Scenes.h"
#include "scenes/SoundPlayer.h"
#include "scenes/Widgets.h"

namespace scenes {

namespace {

using engine::AudioClip;
using engine::GameObject;
using engine::Ref;

// ---------------------------------------------------------------- authored values

constexpr float kMusicVolume = 0.4f;

// The controller's own music: [0] team deathmatch, [1] missions.
const std::vector<AudioClip> kInGameMusic{{"deathmatch_drums", 64.0f}, {"mission_drums", 72.0f}};
// The kill streak's clips: at 3, at 4, at 5 and more kills in one life.
const std::vector<AudioClip> kStreakSounds{{"streak_triple", 1.5f}, {"streak_quad", 1.5f}, {"streak_rampage", 2.0f}};

// ---------------------------------------------------------------- the scene's parts

// What the mission controller's template is wired to: the scene's objects and
// the authored values of the controller.
struct ControllerWiring {
    // One settings object made in BuildMapScene and handed to every soldier, companion, sniper and
    // helicopter template builder, so all of them work from the same values.
    AIValues ai;  // the soldiers' behaviour values of data/ai.json
    float SquadDisplayTime = 0;
    // An empty optional here means GameDataTemplate leaves the controller's field alone, so the
    // default of GameManager stays in force. A present value replaces it, even when it is 0.
    std::optional<float> missionTimeSeconds, startTimerSeconds;
    std::optional<int> activeEnemies;
    std::vector<engine::Material> SkyboxMaterials;
    // Filled in the same file order as SkyboxMaterials, so one index picks both the sky and the
    // effect of an environment. Adding to one list without the other breaks that pairing.
    std::vector<Ref<GameObject>> RainSnowEffects;
    // The rig's body, the object that carries the fighter, roster and weapon switch components.
    // The camera field below takes the rig object instead, so the two are not interchangeable.
    Ref<GameObject> player;
    Ref<player::WeaponInventory> weapons;
    Ref<game::LevelController> level;

    // Canvas
    Ref<GameObject> Shootingcontrols, CrossHair, joystick, sniperZoom;
    // Widgets made by BuildCanvas. Everything in this block stays null until that call, so nothing
    // may read it from the wiring earlier.
    Ref<engine::Text> objcount, levelNumber, medkitCountText, grenadeTextCount;
    Ref<engine::Image> healthSlider;
    Ref<engine::Toggle> autoFireBtn, autoaimAssist;
    Ref<GameObject> tdmScore;
    Ref<engine::Text> playerPointsText, enemyPointsText;
    Ref<GameObject> bombDiffusePanel;
    Ref<engine::Text> bombDiffusedText;
    Ref<GameObject> MissionDialogue;
    Ref<engine::Text> MissionLevelText, missionText, missionTextTwo, missionTextThree;
    Ref<engine::Image> MissionImage;
    Ref<GameObject> medKitPickupPopUp, UIBlockerForAutoShoot, autoShootpointer;
    Ref<GameObject> DamageTextParent, playerCamera;
    Ref<engine::Button> closeObjective;

    // Objective, clocks and bombs
    Ref<GameObject> levelInfo, timerPanel, BombDiffusePopUp, bombFillbar;
    Ref<engine::Image> bombFiller;
    Ref<engine::Text> startTimeText, timeText;
    Ref<engine::Text> Time_Remaining_Pause, other_TimeRemainingPause, other_TimeRemainingWin, other_TimeRemainingLose;
    Ref<GameObject> sprintBtn, FireGrenadBtn, GrenadBtn, bullteBtn;
    Ref<GameObject> tutorialCanvas;
    // Medkits, the grenade pack and the pickup notices.
    Ref<GameObject> UiBlocker, healParticles, healtFullPopup, healthPickedPopUp, coinPickupPanel, medKitPanel,
        GrenadPackPanel, InsufficientPanel, GrenadePopUp;
    Ref<engine::Button> medKitButton, medKitVideo, medKitClose, grenadePackYes, grenadePackNo;
    std::vector<Ref<GameObject>> tutorialPanels, tutorialInstructions;

    // Kills: score animations, badges, streak clips' player, the kill feed
    Ref<engine::Animator> playerPointsAnim, enemyPointsAnim;
    Ref<GameObject> headShotImage, KillShotImage, damageHud, KillfeedPanel, LocalKillPanel;
    Ref<engine::AudioSource> streakSource;
    Ref<killfeed::LocalKillView> LocalKillIndividual;
    Ref<killfeed::KillFeedWidget> killFeed;

    // The end, pause and loading panels, each set in its own builder.
    MissionPanelsWiring missionPanels;
    // Returned by BuildTdmPanels while the canvas is built and handed to WireTdmPanels once the
    // controller exists, since the panels are made before there is a controller to connect them
    // to.
    TdmPanelsWiring tdmPanels;
    AimControlsWiring aim;  // the rig's camera, aim assist and crosshair
};

// An object standing at a point of the map data.
GameObject* MakePoint(const std::string& name, GameObject* parent, const PointData& point) {
    // A null parent makes the point a root object, as for the sniper's post. The parent is given
    // at creation and the pose is set afterwards.
    GameObject* obj = MakeObject(name, parent);
    obj->transform()->setPosition(point.position);
    obj->transform()->setRotation(engine::Quaternion::Euler(point.euler));
    return obj;
}

// Makes one hidden squad object per faction and two hidden companions below an active root, so the
// component can work at once while nothing of the squads is on view.
void BuildSquadDisplay() {
    GameObject* root = MakeObject("SquadDisplay", nullptr);
    auto* squads = root->AddComponent<game::SquadSelection>();
    // The push order makes Squads[f] the squad of faction f. GameDataTemplate counts factions the
    // same way (0 army, 1 terrorist, the rest cyber), so the squad shown and the soldiers fought
    // match only while both loops keep this numbering.
    for (int faction = 0; faction < kFactionCount; ++faction)
        squads->Squads.emplace_back(MakeObject(FactionName(faction) + "Squad", root, false));
    for (const char* name : {"CompanionLeft", "CompanionRight"})
        squads->Companions.emplace_back(MakeObject(name, root, false));
}

// Turns a list of points into a root holder with one child per point, named by prefix and index:
// three points with the prefix "Bomb" give Bomb0, Bomb1 and Bomb2. An empty list still gives a
// holder, without children, so callers never get null. With childrenActive false the holder itself
// stays active and the children are hidden one by one.
GameObject* BuildGroup(const std::string& name, const std::vector<PointData>& points, const std::string& childPrefix,
                       bool childrenActive = true) {
    GameObject* holder = MakeObject(name, nullptr);
    for (size_t i = 0; i < points.size(); ++i) {
        GameObject* child = MakePoint(childPrefix + std::to_string(i), holder, points[i]);
        // Hidden singly rather than through the holder, so that one child can be shown without its
        // neighbours.
        if (!childrenActive) child->SetActive(false);
    }
    return holder;
}

// Copies the children as they are now, in creation order, which is the file's order. A child added
// to the holder later does not appear in the returned list, so the group has to be complete before
// this is called.
std::vector<Ref<GameObject>> ChildrenOf(GameObject* holder) {
    return {holder->children().begin(), holder->children().end()};
}

GameObject* BuildStatic(const MapData& m) {
    // Created hidden, so the boxes, their colliders and the navigation surface added below all
    // become active together when the root is shown. Showing a box by itself would do nothing
    // while this root is off.
    GameObject* root = MakeObject("game_Static", nullptr, false);
    for (const StaticBox& box : m.staticBoxes) {
        GameObject* obj = MakeObject(box.name, root);
        // Position alone places the box: no rotation or scale is set, which keeps it axis-aligned
        // and lets the sizes below be used as plain world extents.
        obj->transform()->setPosition(box.center);
        obj->setTag(box.tag);
        obj->setLayer(box.layer);
        // The box is recorded here as well as in the transform and the collider. Code that moves
        // or resizes a box has to change all three, or physics and navigation would disagree about
        // where it is.
        auto* volume = obj->AddComponent<BoxVolume>();
        volume->center = box.center;
        volume->size = box.size;
        // What shots, sight and walkers meet; the map's boxes never move.
        auto* collider = obj->AddComponent<engine::BoxCollider>();
        // Full extents around the object's position, since no collider centre is set. A box with
        // centre (0, 1, 0) and size (10, 2, 10) therefore covers x and z from -5 to 5 and y from 0
        // to 2.
        collider->size = box.size;
        collider->isStatic = true;
    }
    // The walkable grid, built from these boxes once they are shown.
    root->AddComponent<engine::NavMeshSurface>();
    return root;
}

// Builds three levels for each helicopter start: HeliPoint i, its child Path, and the way points
// below that path in flying order. The way points are children, so their order in the file is the
// order of the route.
GameObject* BuildHeliPoints(const MapData& m) {
    GameObject* root = MakeObject("HeliSpawnPoints", nullptr);
    for (size_t i = 0; i < m.HeliSpawnPoints.size(); ++i) {
        const HeliPointData& heli = m.HeliSpawnPoints[i];
        GameObject* point = MakePoint("HeliPoint" + std::to_string(i), root, heli.point);
        GameObject* path = MakeObject("Path", point);
        // The path has no children at this moment; they are made in the loop below. The component
        // therefore cannot find its way points while it is being added and has to read them later.
        path->AddComponent<vehicle::WaypointPath>();
        for (size_t j = 0; j < heli.wayPoint.size(); ++j)
            MakePoint("WayPoint" + std::to_string(j), path, heli.wayPoint[j]);
        auto* holder = point->AddComponent<game::HeliPointHolder>();
        // The holder refers to the Path object, not to a list of points, so the route is reached
        // through that object's children.
        holder->wayPoint = path;
        holder->Loop = heli.Loop;
    }
    return root;
}

GameObject* BuildTdmObject(const MapData& m, const AIValues& aiValues) {
    // The deathmatch's own props, shown by its setup only; the bot spawner of
    // the two teams works from these points.
    GameObject* root = MakeObject("TDM_Objectl", nullptr, false);
    // The component sits on a hidden root and gets its templates and points in the lines below, so
    // they are all in place before the mode's setup shows it.
    auto* spawner = root->AddComponent<game::SpawnManager>();
    // Faction 0 is the army in GameDataTemplate's numbering. The friendly team has a template
    // builder of its own and takes no faction number.
    spawner->AIPrefabEnemy = SoldierTemplates(0, aiValues);
    spawner->AIPrefabFriend = FriendlyBotTemplates(aiValues);
    for (auto [name, points] : {std::pair{"SpawnPositionsEnemy", &m.spawnPositionsEnemy},
                                std::pair{"SpawnPositionsFriend", &m.spawnPositionsFriend}}) {
        GameObject* group = MakeObject(name, root);
        // Comparing the address with the map's enemy list tells which of the two passes this is,
        // so one loop body can fill both of the spawner's lists. The pointers refer to the
        // caller's map data and are used only within this function.
        auto& into = points == &m.spawnPositionsEnemy ? spawner->spawnPositionsEnemy : spawner->spawnPositionsFriend;
        for (size_t i = 0; i < points->size(); ++i)
            into.emplace_back(MakePoint("Point" + std::to_string(i), group, (*points)[i])->transform());
    }
    return root;
}

// A bomb's zone: standing in it defuses the bomb.
constexpr engine::Vector3 kBombZone{3, 3, 3};

// Gives every candidate bomb of a site its zone, including the hidden ones, so whichever bomb is
// later shown can be defused without further setup. It expects the site's children to exist
// already, so it runs after BuildGroup.
void MakeBombZones(GameObject* site) {
    for (GameObject* bomb : site->children()) {
        auto* zone = bomb->AddComponent<engine::BoxCollider>();
        // Full extents centred on the bomb: a side of 3 reaches 1.5 units from the bomb along each
        // axis, up and down included.
        zone->size = kBombZone;
        // A trigger reports who is inside without blocking the way. As a solid box it would keep
        // the player out of the very space where the bomb is defused.
        zone->isTrigger = true;
        bomb->AddComponent<game::BombDiffuse>();
    }
}

// The HUD, the objective window and the auto-fire hint.
void BuildCanvas(ControllerWiring& wire) {
    // Makes the widgets and stores references to them in the wiring; it connects almost nothing,
    // because the controller does not exist yet. Clicks and switches are connected later, inside
    // GameDataTemplate. What the controller shows on demand starts hidden here, so the first frame
    // is right even before the controller has run.
    GameObject* canvas = MakeObject("Canvas", nullptr);
    // What a front end, the autopilot or a test writes the stick, the look and the buttons into.
    MakeObject("TouchControls", canvas)->AddComponent<touch::TouchInput>();
    GameObject* hud = MakeObject("HUD", canvas);

    // The buttons below share this parent, so hiding it takes them all off the screen at once. The
    // grenade throw button is also hidden on its own and stays so when the parent is shown again.
    GameObject* shooting = MakeObject("ShootingControls", hud);
    wire.bullteBtn = MakeObject("FireButton", shooting);
    wire.GrenadBtn = MakeObject("GrenadeSelectButton", shooting);
    wire.FireGrenadBtn = MakeObject("FireGrenadeButton", shooting, false);
    wire.Shootingcontrols = shooting;
    wire.sprintBtn = MakeObject("SprintButton", hud, false);
    wire.CrossHair = MakeImage("CrossHair", hud, {"CrossHair"})->gameObject();
    wire.joystick = MakeObject("Joystick", hud);
    wire.sniperZoom = MakeObject("SniperZoom", hud, false);

    // The text is active but its CountPanel is hidden, and only the text is kept in the wiring.
    // Turning on the text's own object therefore shows nothing; its parent has to be shown. The
    // level number below is built the same way.
    wire.objcount = MakeText("ObjCount", MakeObject("CountPanel", hud, false));
    wire.levelNumber = MakeText("LevelNumber", MakeObject("LevelPanel", hud, false));
    wire.healthSlider = MakeImage("HealthBar", hud, {"HealthBar"});
    GameObject* medKitButton = MakeObject("MedKitButton", hud);
    wire.medKitButton = medKitButton->AddComponent<engine::Button>();
    wire.medkitCountText = MakeText("MedkitCount", medKitButton);
    // The count hangs on GrenadeButton, a different object from GrenadeSelectButton under the
    // shooting controls. Hiding those controls leaves the count on screen.
    wire.grenadeTextCount = MakeText("GrenadeCount", MakeObject("GrenadeButton", hud));
    wire.autoFireBtn = MakeToggle("AutoFire", hud, true);
    wire.autoaimAssist = MakeToggle("AimAssist", hud, false);

    GameObject* tdmScore = MakeObject("TDMScore", hud, false);
    wire.tdmScore = tdmScore;
    wire.playerPointsText = MakeText("PlayerPoints", tdmScore, "0");
    wire.enemyPointsText = MakeText("EnemyPoints", tdmScore, "0");
    // The animators sit on the objects of the score texts themselves, so each team's number can be
    // animated apart from the other.
    wire.playerPointsAnim = wire.playerPointsText->gameObject()->AddComponent<engine::Animator>();
    wire.enemyPointsAnim = wire.enemyPointsText->gameObject()->AddComponent<engine::Animator>();

    // Kills: the badges, the streak's voice, the damage indicators and the kill feed.
    wire.headShotImage = MakeImage("HeadShotImage", hud, {"HeadShotBadge"}, false)->gameObject();
    wire.KillShotImage = MakeImage("KillShotImage", hud, {"KillShotBadge"}, false)->gameObject();
    wire.damageHud = MakeObject("DamageHud", hud);
    wire.streakSource = MakeObject("StreakSource", hud)->AddComponent<engine::AudioSource>();
    // The feed's parent carries the widget and stays active. The two panels for rows and the
    // single local row are separate children, so each can be shown or cleared without touching the
    // others.
    GameObject* feed = MakeObject("KillFeed", hud);
    wire.killFeed = feed->AddComponent<killfeed::KillFeedWidget>();
    wire.KillfeedPanel = MakeObject("KillFeedPanel", feed);
    wire.LocalKillPanel = MakeObject("LocalKillPanel", feed);
    GameObject* single = MakeObject("LocalKillIndividual", feed, false);
    auto* view = single->AddComponent<killfeed::LocalKillView>();
    view->label = MakeText("Label", single);
    // Hidden separately inside a row that is itself hidden: showing the row reveals the label
    // only, and the mark has to be turned on as well for a headshot.
    view->headshotMark = MakeImage("Headshot", single, {"HeadshotMark"}, false)->gameObject();
    wire.LocalKillIndividual = view;

    GameObject* bombs = MakeObject("BombPanel", hud, false);
    wire.bombDiffusePanel = bombs;
    wire.bombDiffusedText = MakeText("BombText", bombs);
    wire.BombDiffusePopUp = MakeObject("BombDiffusedPopUp", hud, false);
    // The filler image is a child of this bar, so hiding the bar hides the progress too, while the
    // fill amount keeps its last value until something sets it again.
    GameObject* fillbar = MakeObject("BombFillBar", hud, false);
    wire.bombFillbar = fillbar;
    wire.bombFiller = MakeImage("BombFiller", fillbar, {"BombFiller"});
    // Starts empty, so no progress shows if the bar appears before defusing has advanced.
    wire.bombFiller->setFillAmount(0);

    // The clocks: the pre-match count-down and the mission timer, each text in
    // a panel of its own that the controller hides and shows.
    wire.levelInfo = MakeObject("LevelInfo", hud, false);
    // Unlike the mission timer, this panel is visible from the start. "3" is only the text shown
    // until something writes the real count; the length of the count-down comes from the
    // controller, or from startTimerSeconds if the map sets it.
    wire.startTimeText = MakeText("StartTimeText", MakeObject("StartTimePanel", hud), "3");
    GameObject* timer = MakeObject("TimerPanel", hud, false);
    wire.timerPanel = timer;
    // Two hidden levels lie above this text: TimerPanel and TimeTextPanel. Both must be shown for
    // the clock to appear, so showing timerPanel alone leaves the time out of sight.
    wire.timeText = MakeText("TimeText", MakeObject("TimeTextPanel", timer, false));

    // A child of the canvas rather than of the HUD, so the window can stay up while the HUD is
    // hidden.
    GameObject* dialogue = MakeObject("MissionDialogue", canvas, false);
    wire.MissionDialogue = dialogue;
    wire.MissionLevelText = MakeText("MissionLevelText", dialogue);
    wire.MissionImage = MakeImage("MissionImage", dialogue);
    wire.missionText = MakeText("MissionText", dialogue);
    wire.missionTextTwo = MakeText("MissionTextTwo", dialogue);
    wire.missionTextThree = MakeText("MissionTextThree", dialogue);
    wire.closeObjective = MakeButton("CloseButton", dialogue, "OK");

    // The first mission's tutorial: look, move, fire.
    GameObject* tutorial = MakeObject("Tutorial", canvas, false);
    wire.tutorialCanvas = tutorial;
    // Each step frames the control to use and says what to do; the objective
    // window stays up behind them until the mission starts.
    const struct {
        const char* step;
        const char* instruction;
    } steps[] = {
        {"Look", "Drag on the right of the screen to look around"},
        {"Move", "Push the stick to walk"},
        {"Fire", "Hold FIRE to shoot"},
    };
    // Panel and instruction are pushed in the same pass, so one index means the same step in both
    // lists: 0 is Look, 1 is Move, 2 is Fire. They are hidden both singly and by the Tutorial
    // parent, so a step shows only when the parent and its own two objects are on. A new step
    // belongs in the table above, which keeps the lists equal in length.
    for (const auto& [step, instruction] : steps) {
        engine::Image* panel = MakeImage(std::string(step) + "Panel", tutorial, {"TutorialFrame"}, false);
        panel->color = engine::Color{1.0f, 0.85f, 0.2f, 0.9f};
        wire.tutorialPanels.emplace_back(panel->gameObject());
        wire.tutorialInstructions.emplace_back(
            MakeText(std::string(step) + "Instruction", tutorial, instruction, false)->gameObject());
    }

    // The time shown on the pause and end panels.
    GameObject* times = MakeObject("EndTimes", canvas, false);
    // These four texts share the hidden EndTimes parent and are active themselves. The wiring
    // keeps the texts and not the parent, so writing a time into one of them does not put it on
    // screen.
    wire.Time_Remaining_Pause = MakeText("PauseTimeRemaining", times);
    wire.other_TimeRemainingPause = MakeText("PauseTimeRemainingOther", times);
    wire.other_TimeRemainingWin = MakeText("WinTimeElapsed", times);
    wire.other_TimeRemainingLose = MakeText("LoseTimeElapsed", times);

    wire.medKitPickupPopUp = MakeObject("MedKitPickupPopUp", canvas, false);
    wire.UIBlockerForAutoShoot = MakeObject("UIBlockerForAutoShoot", canvas, false);
    wire.autoShootpointer = MakeObject("AutoShootPointer", canvas, false);

    wire.UiBlocker = MakeObject("UiBlocker", canvas, false);
    wire.healParticles = MakeObject("HealParticles", canvas, false);
    wire.healtFullPopup = MakeObject("HealthFullPopUp", canvas, false);
    wire.healthPickedPopUp = MakeObject("HealthPickedPopUp", canvas, false);
    wire.coinPickupPanel = MakeObject("CoinPickupPanel", canvas, false);
    // This notice hangs on the HUD while the medkit and coin notices hang on the canvas, so hiding
    // the HUD hides this one and leaves those alone.
    wire.GrenadePopUp = MakeObject("GrenadePopUp", hud, false);
    GameObject* medKitPanel = MakeObject("MedKitPanel", canvas, false);
    wire.medKitPanel = medKitPanel;
    // Built without an action: what the buttons of this panel and of the grenade pack do is added
    // in GameDataTemplate, when there is a controller to call.
    wire.medKitVideo = MakeButton("WatchVideo", medKitPanel, "WATCH");
    wire.medKitClose = MakeButton("Close", medKitPanel, "X");
    GameObject* pack = MakeObject("GrenadPackPanel", canvas, false);
    wire.GrenadPackPanel = pack;
    wire.grenadePackYes = MakeButton("Yes", pack, "BUY");
    wire.grenadePackNo = MakeButton("No", pack, "NO");
    wire.InsufficientPanel = MakeObject("InsufficientPanel", canvas, false);

    // Both builders get the canvas and the HUD because they place parts under either. Their
    // results go into the wiring, which must hold them before the controller's template is made.
    wire.missionPanels = BuildMissionPanels(canvas, hud);
    wire.tdmPanels = BuildTdmPanels(canvas, hud);
}

std::vector<engine::Sprite> MapSprites() {
    // Indexed by map number, named after the scene a mission on that map loads.
    std::vector<engine::Sprite> out;
    // The push order makes entry n the picture of map n, and the name is the scene's name with
    // "Picture" added: a map whose scene is MapTwo gets "MapTwoPicture". The result is
    // dereferenced directly, so every number from 0 to kMapCount - 1 must have a scene.
    for (int map = 0; map < game::kMapCount; ++map) out.push_back({*game::MissionSceneForMap(map) + "Picture"});
    return out;
}

// The scene's data object: the mission controller with its music player,
// every authored value and reference set before it wakes.
engine::Prefab GameDataTemplate(const ControllerWiring& wire) {
    // The wiring is captured by value because the template is run after BuildMapScene has returned
    // and its local wiring is gone. The copy is taken when this function is called, so a field
    // filled in afterwards would not reach the controller.
    return engine::Prefab{"game_Data", [wire] {
        GameObject* obj = MakeObject("GameManager", nullptr);
        auto* gm = obj->AddComponent<game::GameManager>();

        // Sorts each faction's soldiers and grenade soldiers into the controller's own lists.
        // Every number other than 0 and 1 falls to the cyber lists, so a fourth faction would
        // overwrite the third one's templates unless it gets a branch of its own in both choices.
        for (int faction = 0; faction < kFactionCount; ++faction) {
            auto soldiers = SoldierTemplates(faction, wire.ai);
            auto grenadiers = GrenadeSoldierTemplates(faction, wire.ai);
            (faction == 0 ? gm->ArmyPrefabs : faction == 1 ? gm->TerroristPrefabs : gm->cyberPrefabs) = soldiers;
            (faction == 0   ? gm->Grenad_ArmyPrefabs
             : faction == 1 ? gm->Grenad_TerroristPrefabs
                            : gm->Grenad_cyberPrefabs) = grenadiers;
        }
        // The army until the squad display's draw picks the faction.
        gm->Enemies = gm->ArmyPrefabs;
        // A single template, not a list like Enemies. It has to be taken after the loop has filled
        // the lists, and the army must have at least one grenade soldier.
        gm->grenadeEnemy = gm->Grenad_ArmyPrefabs.at(0);

        gm->SquadDisplayTime = wire.SquadDisplayTime;
        // Copied only when the map gives a value. Assigning without the test would have to invent
        // a number for the maps that leave the controller's default in place.
        if (wire.missionTimeSeconds) gm->missionTimeSeconds = *wire.missionTimeSeconds;
        if (wire.activeEnemies) gm->activeEnemies = *wire.activeEnemies;
        if (wire.startTimerSeconds) gm->startTimerSeconds = *wire.startTimerSeconds;
        gm->SkyboxMaterials = wire.SkyboxMaterials;
        gm->RainSnowEffects = wire.RainSnowEffects;
        gm->JoyStickOff = {wire.joystick};
        gm->OnThings = {wire.sniperZoom};

        gm->inGameMusic = kInGameMusic;
        // The source gets its volume and looping here but no clip. The tracks go to the controller
        // separately, as inGameMusic, where entry 0 is deathmatch and entry 1 is missions.
        auto* music = obj->AddComponent<engine::AudioSource>();
        music->volume = kMusicVolume;
        music->loop = true;
        gm->gameMusic = music;

        gm->_activePlayer = wire.player;
        gm->playerWeapons = wire.weapons;
        gm->PlayerRagdollPrefab = PlayerRagdollTemplate();
        gm->level = wire.level;

        gm->Shootingcontrols = wire.Shootingcontrols;
        gm->CrossHair = wire.CrossHair;
        gm->MissionLevelText = wire.MissionLevelText;
        gm->MissionImage = wire.MissionImage;
        gm->MapSprites = MapSprites();
        gm->objcount = wire.objcount;
        gm->levelNumber = wire.levelNumber;
        gm->DamageText = DamageTextTemplate();
        gm->DamageTextParent = wire.DamageTextParent;
        gm->playerCamera = wire.playerCamera;
        gm->pickupsPrefabs = PickupTemplates();
        gm->companionPrefab = CompanionTemplate(wire.ai);
        gm->S_Enemies = SniperEnemyTemplates(wire.ai);
        gm->Heli = HelicopterTemplates(wire.ai);

        gm->MissionDialogue = wire.MissionDialogue;
        gm->missionText = wire.missionText;
        gm->missionTextTwo = wire.missionTextTwo;
        gm->missionTextThree = wire.missionTextThree;
        gm->bombDiffusePanel = wire.bombDiffusePanel;
        gm->bombDiffusedText = wire.bombDiffusedText;
        gm->levelInfo = wire.levelInfo;
        gm->BombDiffusePopUp = wire.BombDiffusePopUp;
        gm->bombFillbar = wire.bombFillbar;
        gm->bombFiller = wire.bombFiller;
        gm->startTimeText = wire.startTimeText;
        gm->timerPanel = wire.timerPanel;
        gm->timeText = wire.timeText;
        gm->Time_Remaining_Pause = wire.Time_Remaining_Pause;
        gm->other_TimeRemainingPause = wire.other_TimeRemainingPause;
        gm->other_TimeRemainingWin = wire.other_TimeRemainingWin;
        gm->other_TimeRemainingLose = wire.other_TimeRemainingLose;
        gm->sprintBtn = wire.sprintBtn;
        gm->FireGrenadBtn = wire.FireGrenadBtn;
        gm->GrenadBtn = wire.GrenadBtn;
        gm->bullteBtn = wire.bullteBtn;
        gm->tutorialCanvas = wire.tutorialCanvas;
        gm->tutorialPanels = wire.tutorialPanels;
        gm->tutorialInstructions = wire.tutorialInstructions;
        // The button belongs to the scene and exists before the controller, so the two can be
        // joined only here. Each run of the template adds its listeners to the same scene widgets;
        // two living controllers made from it would both answer one click.
        wire.closeObjective->onClick.AddListener({gm, "DisableObjectiveWindow"}, [gm] { gm->DisableObjectiveWindow(); });

        gm->autoFireBtn = wire.autoFireBtn;
        gm->autoaimAssist = wire.autoaimAssist;
        gm->UIBlockerForAutoShoot = wire.UIBlockerForAutoShoot;
        gm->autoShootpointer = wire.autoShootpointer;
        // The in-mission switches call the controller while it lives.
        wire.autoFireBtn->onValueChanged.AddListener({gm, "AutoShootSettings"},
                                                     [gm](bool on) { gm->AutoShootSettings(on); });
        wire.autoaimAssist->onValueChanged.AddListener({gm, "AutoAimSettings"},
                                                       [gm](bool on) { gm->AutoAimSettings(on); });

        gm->healthSlider = wire.healthSlider;
        gm->medkitCountText = wire.medkitCountText;
        gm->medKitPickupPopUp = wire.medKitPickupPopUp;
        gm->grenadeTextCount = wire.grenadeTextCount;
        gm->UiBlocker = wire.UiBlocker;
        gm->healParticles = wire.healParticles;
        gm->healtFullPopup = wire.healtFullPopup;
        gm->healthPickedPopUp = wire.healthPickedPopUp;
        gm->coinPickupPanel = wire.coinPickupPanel;
        gm->medKitPanel = wire.medKitPanel;
        gm->GrenadPackPanel = wire.GrenadPackPanel;
        gm->InsufficientPanel = wire.InsufficientPanel;
        gm->GrenadePopUp = wire.GrenadePopUp;
        // The medkit and grenade pack buttons follow the same pattern as the objective window's:
        // the pair names the receiver and its method, and the function makes the call. The name is
        // plain text, so renaming a method means changing it by hand too.
        wire.medKitButton->onClick.AddListener({gm, "useMedKit"}, [gm] { gm->useMedKit(); });
        wire.medKitVideo->onClick.AddListener({gm, "WatchRewardedVideoForMedKit"},
                                              [gm] { gm->WatchRewardedVideoForMedKit(); });
        wire.medKitClose->onClick.AddListener({gm, "CloseMedKitPopup"}, [gm] { gm->CloseMedKitPopup(); });
        wire.grenadePackYes->onClick.AddListener({gm, "GrenadPackYes"}, [gm] { gm->GrenadPackYes(); });
        wire.grenadePackNo->onClick.AddListener({gm, "GrenadPackNo"}, [gm] { gm->GrenadPackNo(); });
        gm->tdmScore = wire.tdmScore;
        gm->playerPointsText = wire.playerPointsText;
        gm->enemyPointsText = wire.enemyPointsText;
        gm->playerPointsAnim = wire.playerPointsAnim;
        gm->enemyPointsAnim = wire.enemyPointsAnim;
        gm->headShotImage = wire.headShotImage;
        gm->KillShotImage = wire.KillShotImage;
        gm->streakSource = wire.streakSource;
        gm->streakSounds = kStreakSounds;
        gm->KillfeedPrefab = KillFeedRowTemplate();
        gm->KillfeedPanel = wire.KillfeedPanel;
        gm->LocalKillPrefab = LocalKillRowTemplate();
        gm->LocalKillPanel = wire.LocalKillPanel;
        gm->LocalKillIndividual = wire.LocalKillIndividual;
        gm->killFeed = wire.killFeed;
        // One icon per weapon slot, pushed in slot order, so gunsIcon[id] belongs to slot id and
        // is named "GunIcon0", "GunIcon1" and so on. Skipping a slot would shift every later icon
        // by one.
        for (int id = 0; id < player::kWeaponSlotCount; ++id) gm->gunsIcon.push_back({"GunIcon" + std::to_string(id)});
        gm->damageHud = wire.damageHud;
        // The panels were built with the canvas and meet the controller here for the first time.
        // These calls take the controller itself, so they have to run inside the template, on the
        // object just made.
        WireMissionPanels(*gm, wire.missionPanels);
        WireTdmPanels(*gm, wire.tdmPanels);
        WireAimControls(*gm, wire.aim);
        return obj;
    }};
}

// Runs each time one of the map scenes is loaded. It goes through four stages: read the files,
// build the world's objects, build the player and the canvas, and last make EnableGame with
// references to all of them. Later stages use pointers from earlier ones, so the order of the
// calls is part of how it works.
void BuildMapScene(const std::string& scene) {
    // Every file is read and checked before the first object, so a refused
    // file leaves no half-built scene.
    const MapData m = LoadMapData(scene);
    const AIValues aiValues = std::make_shared<const ai::AISettings>(ai::LoadAISettings());
    const SoundPlayerData sounds = SoundPlayerData::Load();
    const std::vector<player::WeaponStats> weaponStats = player::LoadWeaponStats();
    const MapPropData props = LoadMapProps();
    // Read here with the other files but applied at the very end, since the layout is for objects
    // that do not exist yet.
    const SceneLayout screens = SceneLayout::Load(scene);
    game::GPGSIds::Load();  // the reports of this scene name them
    // Loaded straight (a test, a tool), the scene still needs the roster the
    // menu normally brings: every mode hands its entries to the enemies.
    std::optional<game::MenuData> rosterData;
    // The optional doubles as a flag: it is filled only when no roster object is found, and the
    // test further down uses that instead of searching again. The file is read now, not when the
    // roster is made, so that a failure still comes before the first object.
    if (!engine::FindObjectOfType<game::TDMPlayersHandlerScript>()) rosterData = game::MenuData::Load();

    ControllerWiring wire;
    wire.ai = aiValues;
    wire.SquadDisplayTime = m.SquadDisplayTime;
    wire.missionTimeSeconds = m.missionTimeSeconds;
    wire.activeEnemies = m.activeEnemies;
    wire.startTimerSeconds = m.startTimerSeconds;

    if (rosterData) {
        engine::Debug::LogWarning(scene + ": no deathmatch roster came from the menu; a fresh one was made");
        // Done before any other object of the scene is made, so the code that follows can count on
        // a roster whether it came from the menu or from here.
        game::TDMPlayersHandlerScript::EnsureRoster(*rosterData);
    }
    BuildSquadDisplay();
    MakeObject("AdsManager", nullptr)->AddComponent<game::AdsManager>();
    MakeObject("GPGSManager", nullptr)->AddComponent<game::GPGSManager>();
    BuildSoundManager(sounds);
    auto* level = MakeObject("LevelController", nullptr)->AddComponent<game::LevelController>();
    // Entry 0 is a filler, so the level number is the index with nothing subtracted: the enemies
    // of level 5 are at levelPoints[5].
    level->levelPoints = m.LevelEnemyCounts();
    wire.level = level;

    GameObject* statics = BuildStatic(m);
    GameObject* playerSpawns = BuildGroup("PlayerSpawnPoint", m.PlayerSpawnPoint, "SpawnPoint");
    GameObject* tdmSpawns = BuildGroup("TDM_PlayerSpawnPoints", m.TDM_PlayerSpawnPoints.spawnPoints, "SpawnPoint");
    auto* tdmSpawnHolder = tdmSpawns->AddComponent<game::PlayerSpawnPoints>();
    // The component lists the transforms of the group's own children, in the same order. Points
    // are thus shared, not copied: moving a child moves the spawn point seen through either way.
    for (GameObject* point : tdmSpawns->children()) tdmSpawnHolder->spawnPoints.emplace_back(point->transform());
    GameObject* enemySpawns = BuildGroup("EnemySpawnPont", m.EnemySpawnPont, "SpawnPoint");
    GameObject* companionSpawns = BuildGroup("CompanionSpawnPoint", m.CompanionSpawnPoint, "SpawnPoint");
    GameObject* sniperPost = MakePoint("sniperSpawn", nullptr, m.sniperSpawn);
    GameObject* sniperEnemies = BuildGroup("sniperEnemiesPos", m.sniperEnemiesPos, "Post");
    GameObject* helis = BuildHeliPoints(m);
    // Only the bomb the mission's data step picks is shown.
    GameObject* bombsOne = BuildGroup("BombArray1", m.BombArray1, "Bomb", false);
    GameObject* bombsTwo = BuildGroup("BombArray2", m.BombArray2, "Bomb", false);
    // Called on both sites after their bombs exist; a site left out would show bombs that have no
    // zone to stand in.
    MakeBombZones(bombsOne);
    MakeBombZones(bombsTwo);
    GameObject* barrels = BuildGroup("ExplosiveBarrels", m.ExplosiveBarrels, "Barrel");
    // Hidden as a whole, unlike the bombs: the barrels themselves stay active, so showing this one
    // holder brings all of them back. A map without barrels still has the empty holder to pass on.
    barrels->SetActive(false);
    GameObject* coins = BuildGroup("CoinSpawns", m.SpawnCoinsPickup, "Coin");
    // Every place gets a pickup component of its own with the coin template set on it. The group
    // is left active and is not handed to EnableGame, so coins do not depend on the mode's setup
    // to be shown. An empty list makes no pickups.
    for (GameObject* place : coins->children()) place->AddComponent<game::SpawnCoinsPickup>()->coinPrefab = CoinTemplate();
    GameObject* tdmObject = BuildTdmObject(m, aiValues);

    GameObject* weather = MakeObject("Weather", nullptr);
    // The effects are created hidden and pushed in file order, and the skies follow in the same
    // order: environment 2 uses RainSnowEffects[2] with SkyboxMaterials[2]. Sorting or filtering
    // one list alone would pair a sky with the wrong weather.
    for (const std::string& effect : m.RainSnowEffects) wire.RainSnowEffects.emplace_back(MakeObject(effect, weather, false));
    for (const std::string& sky : m.SkyboxMaterials) wire.SkyboxMaterials.push_back({sky});
    GameObject* cutScene = MakeObject("CutScene", nullptr);
    MakeObject("IntroCamera", cutScene);

    // Made without a parent and hidden. The components, layer and weapon values below are added
    // while it is hidden, so the player is complete by the time a mode shows it.
    player::PlayerRig rig = player::BuildPlayerRig(nullptr, false);
    // The player is a fighter of its side: soldiers see it and shoot at it.
    rig.body->AddComponent<ai::Combatant>()->team = kPlayerTeam;
    // Ties the player to its own entry of the deathmatch roster.
    rig.body->AddComponent<game::KillNotificationCallBack>();
    // The on-screen weapon switch reaches the player's weapons.
    rig.body->AddComponent<player::TouchWeaponSwitch>();
    // Grenade warning zones know the player by its layer.
    rig.body->setLayer(game::GrenadPointingSc::kPlayerLayer);
    // The values read at the start are put on the weapons of this rig's inventory before the
    // inventory is passed to the controller's wiring.
    player::ApplyWeaponStats(*rig.inventory, weaponStats);
    // Each weapon taken in hand puts its own fire button on screen.
    for (int slot = 0; slot < rig.inventory->slotCount(); ++slot)
        rig.inventory->weapon(slot)->gameObject()->AddComponent<game::FireGrenadBtnSwitch>()->_isGrenad =
            slot == player::kGrenadeSlot;
    wire.player = rig.body;
    wire.playerCamera = rig.rig;
    wire.weapons = rig.inventory;

    // Has to come before the aim controls and the props, which both take widgets out of the
    // wiring, and before the controller's template, which copies the wiring whole.
    BuildCanvas(wire);
    // Takes the crosshair and both fire buttons, the bullet one and the grenade one, from the
    // canvas just built. Its result goes back into the wiring for WireAimControls.
    wire.aim = BuildAimControls(rig, {wire.CrossHair.get(), {wire.bullteBtn.get(), wire.FireGrenadBtn.get()}});
    // A root object of its own and not part of the canvas, so hiding the canvas or the HUD does
    // not hide the damage numbers' parent.
    wire.DamageTextParent = MakeObject("DamageNumbers", nullptr);
    PlaceMapProps(props, {rig, weather, cutScene, sniperPost, wire.sniperZoom.get(), wire.healParticles.get(), wire.closeObjective.get()});

    GameObject* bootstrap = MakeObject("EnableGame", nullptr);
    auto* enable = bootstrap->AddComponent<game::EnableGame>();
    enable->game_Static = statics;
    // The wiring is copied at this point, so every field must be set by now. Only the template is
    // stored; the controller itself is made when EnableGame uses it.
    enable->game_Data = GameDataTemplate(wire);
    enable->cutScene = cutScene;
    enable->PlayerSpawnPoint = playerSpawns;
    enable->TDM_PlayerSpawnPoints = tdmSpawns;
    enable->EnemySpawnPont = enemySpawns;
    enable->CompanionSpawnPoint = companionSpawns;
    enable->sniperSpawn = sniperPost;
    enable->TDM_Objectl = tdmObject;
    // The bombs are passed as lists of the single objects, because each one is shown by itself.
    // The other groups go over as their holders, and their points are read as children.
    enable->BombArray1 = ChildrenOf(bombsOne);
    enable->BombArray2 = ChildrenOf(bombsTwo);
    enable->sniperEnemiesPos = sniperEnemies;
    enable->HeliSpawnPoints = helis;
    enable->ExplosiveBarrels = barrels;
    // Comes last so that the objects of the scene's screens already exist. The controller's object
    // is not among them, since its template has not been run yet.
    ApplyLayout(screens);
}

}  // namespace

// Ties each scene name to a builder and reads no map file yet; a bad file is noticed when its
// scene is loaded. The name is captured by value, so the stored function does not depend on the
// loop's reference. It has to be called before one of these scenes is loaded by name.
void RegisterMapScenes() {
    for (const std::string& scene : MapSceneNames())
        engine::SceneManager::Register(scene, [scene] { BuildMapScene(scene); });
}

}  // namespace scenes
