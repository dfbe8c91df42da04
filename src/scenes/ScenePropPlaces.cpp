/*
 * Reads the numbers of the small scene props and hangs the props on objects that other builders
 * made. The two loaders take the "menu" and "maps" parts of one data file and stop at the first
 * bad field, so a refused file leaves no half-built scene. The two placing functions take the
 * loaded structs, look up or receive their anchor objects, add components and copy the numbers
 * into them. They don't check the numbers again, and the canvas, environment, weather and rig must
 * stand before they run.
 */
#include "scenes/ScenePropPlaces.h"

#include <algorithm>

#include "engine/Animator.h"
#include "engine/BoxCollider.h"
#include "engine/DataFile.h"
#include "game/state/DataMemo.h"
#include "engine/Renderer.h"
#include "engine/Transform.h"
#include "engine/UI.h"
#include "game/props/AimatorOffSc.h"
#include "game/props/BarrelRotate.h"
#include "game/props/EdgeClimbTriggerActivate.h"
#include "game/props/MaterialSwaper.h"
#include "game/props/OffObject_Delay.h"
#include "game/props/PEDestoryTimed.h"
#include "game/props/Rotate.h"
#include "game/props/Rotator.h"
#include "game/props/SetToAnyPosition.h"
#include "game/props/autoOffObjectSc.h"
#include "game/props/delayOn.h"
#include "game/props/rainDropsHandler.h"
#include "packages/player/WeaponInventory.h"
#include "packages/player/WeaponSlots.h"
#include "packages/player/WeaponUnit.h"
#include "scenes/Widgets.h"

namespace scenes {

namespace {

using engine::DataNode;
using engine::GameObject;
using engine::Vector3;

constexpr const char* kPropsFile = "props.json";

Vector3 PropPoint(const DataNode& n) { return {n["x"].Float(), n["y"].Float(), n["z"].Float()}; }

// Reads the point first, then refuses it unless all three sides are above 0: (2, 0, 1) fails on y.
// Because the test is negated, a NaN fails it as well.
Vector3 PropSize(const DataNode& n) {
    Vector3 v = PropPoint(n);
    if (!(v.x > 0 && v.y > 0 && v.z > 0)) n.Fail("expected a size above 0 in x, y and z");
    return v;
}

// The caller decides whether 0 counts: the promotion's close delay may be 0, while the rain's two
// times must be above 0. Negative values fail either way.
float PropSeconds(const DataNode& n, bool zeroAllowed) {
    float v = n.Float();
    if (!(v > 0 || (zeroAllowed && v == 0))) n.Fail(zeroAllowed ? "expected seconds, 0 or more" : "expected seconds above 0");
    return v;
}

// An empty name fails at its own entry and an empty list at the list itself, so the error points
// at the exact field. The order of the file is kept.
std::vector<engine::Material> PropMaterials(const DataNode& list) {
    std::vector<engine::Material> out;
    for (size_t i = 0; i < list.Size(); ++i) {
        std::string name = list[i].String();
        if (name.empty()) list[i].Fail("expected a material name, not an empty text");
        out.push_back({name});
    }
    if (out.empty()) list.Fail("the list is empty");
    return out;
}

// Each key must be strictly later than the one before it: times 0, 0.5, 0.5 fail at the third key.
// A single key is accepted, an empty list is not.
engine::AnimationCurve PropCurve(const DataNode& list) {
    std::vector<engine::Keyframe> keys;
    for (size_t i = 0; i < list.Size(); ++i) {
        const DataNode k = list[i];
        // Time and value are required; the tangents fall back to 0 when left out.
        keys.push_back({k["time"].Float(), k["value"].Float(), k.Float("inTangent", 0), k.Float("outTangent", 0)});
        if (i > 0 && !(keys[i].time > keys[i - 1].time)) k["time"].Fail("expected the keys in order of time, each later");
    }
    if (keys.empty()) list.Fail("the curve has no keys");
    return engine::AnimationCurve(std::move(keys));
}

// What the scene builders made, found by path: a missing one is a builder's
// fault, told as plainly as a data fault.
GameObject* PropFind(const std::string& path) {
    GameObject* g = GameObject::Find(path);
    if (!g) throw engine::DataError(std::string("scene props: nothing at ") + path + " to put a prop on");
    return g;
}

}  // namespace

MenuPropData LoadMenuProps() {
    const auto json = game::LoadDataMemo(kPropsFile);
    const DataNode menu = DataNode(*json, kPropsFile)["menu"];
    MenuPropData p;
    p.promotionCloseDelay = PropSeconds(menu["promotionCloseDelay"], true);
    const DataNode light = menu["searchlight"];
    p.searchlightPosition = PropPoint(light["position"]);
    p.searchlightSpeed = light["speed"].Float();
    p.searchlightCurve = PropCurve(light["curve"]);
    return p;
}

// Everything the map props need is read here in one go. The barrel speed and the two ledge offsets
// are taken as they come, since a negative number is a valid direction there; sizes, times and
// counts are checked.
MapPropData LoadMapProps() {
    const auto json = game::LoadDataMemo(kPropsFile);
    const DataNode maps = DataNode(*json, kPropsFile)["maps"];
    MapPropData p;
    p.minigunBarrelSpeed = maps["minigunBarrelSpeed"].Float();
    const DataNode rain = maps["rain"];
    const DataNode effects = rain["effects"];
    for (size_t i = 0; i < effects.Size(); ++i) p.rainEffects.push_back(effects[i].String());
    p.rainDrops = rain["drops"].Int();
    // The count is per rain effect, so the upper bound limits the objects made: three effects at
    // 64 drops already mean 192 of them.
    if (p.rainDrops < 1 || p.rainDrops > 64) rain["drops"].Fail("expected from 1 to 64 drops");
    p.dropGenerateTime = PropSeconds(rain["dropGenerateTime"], false);
    p.dropSeconds = PropSeconds(rain["dropSeconds"], false);
    p.maxDropsOnScreen = rain["maxDropsOnScreen"].Int();
    // Unlike the number of drops made, the number shown at once may be 0.
    if (p.maxDropsOnScreen < 0) rain["maxDropsOnScreen"].Fail("expected 0 or more");
    const DataNode scope = maps["scope"];
    p.scopeDark = PropMaterials(scope["dark"]);
    p.scopeLit = PropMaterials(scope["lit"]);
    const DataNode ledge = maps["ledge"];
    p.tripwire = PropPoint(ledge["tripwire"]);
    p.tripwireSize = PropSize(ledge["tripwireSize"]);
    p.climb = PropPoint(ledge["climb"]);
    p.climbSize = PropSize(ledge["climbSize"]);
    return p;
}

// Adds the turntable, the searchlight and the delayed close button to a finished menu. A missing
// environment object throws through PropFind; the promotion panel is looked up straight from the
// canvas and must be there.
void PlaceMenuProps(const MenuPropData& props, GameObject* canvas) {
    for (GameObject* model : PropFind("MenuEnvironment/SquadDisplay")->children()) model->AddComponent<game::Rotate>();

    GameObject* light = MakeObject("Searchlight", PropFind("/MenuEnvironment"), true, props.searchlightPosition);
    auto* sweep = light->AddComponent<game::Rotator>();
    sweep->curve = props.searchlightCurve;
    sweep->speed = props.searchlightSpeed;

    // The offer can be closed only once it has been seen a moment.
    GameObject* promo = canvas->transform()->Find("MainMenuPanel/PromotionPanel")->gameObject();
    // Made hidden: the delayOn added to the panel below gets this button as the object to bring
    // out.
    engine::Button* close = MakeButton("CloseBtn", promo, "X", false);
    engine::Ref<GameObject> promoRef = promo;
    close->onClick.AddListener({promo, "ClosePromotion"}, [promoRef] { promoRef->SetActive(false); });
    auto* later = promo->AddComponent<game::delayOn>();
    later->delay = props.promotionCloseDelay;
    later->PickUps = close->gameObject();
}

// Goes through the anchors one by one: weapons, HUD hint, heal effect, weather, cut scene, ledge.
// All the anchors are used without a null check, so the caller must fill every field of the
// struct.
void PlaceMapProps(const MapPropData& props, const MapPropAnchors& at) {
    GameObject* minigun = at.rig.inventory->weapon(player::kMinigunSlot)->gameObject();
    MakeObject("Barrel", minigun)->AddComponent<game::BarrelRotate>()->speed = props.minigunBarrelSpeed;

    GameObject* rifle = at.rig.inventory->weapon(player::kSniperSlot)->gameObject();
    auto* lens = MakeObject("Scope", rifle)->AddComponent<engine::Renderer>();
    // The lens starts with the dark set, and the lit set is handed to the swapper. The swapper
    // sits on the rifle and reaches the lens through scopeMesh, so both have to be set.
    lens->materials = props.scopeDark;
    auto* swap = rifle->AddComponent<game::MaterialSwaper>();
    swap->scopeMesh = lens;
    swap->scopeMaterials = props.scopeLit;

    auto* hint = MakeText("ZoomHint", at.sniperZoom, "ZOOM IN TO AIM")->gameObject()->AddComponent<game::OffObject_Delay>();
    hint->OtherWorking = true;

    at.healParticles->AddComponent<game::PEDestoryTimed>();

    at.weather->AddComponent<game::SetToAnyPosition>()->SetPositionToObject = at.rig.body->transform();
    // An effect gets drops only if its name is in rainEffects, matched exactly; the others are
    // skipped, and a listed name that no child bears has no effect. The overlay goes under the
    // effect, not under the weather, so the list being walked stays as it is.
    for (GameObject* effect : at.weather->children()) {
        const auto& rainy = props.rainEffects;
        if (std::find(rainy.begin(), rainy.end(), effect->name()) == rainy.end()) continue;
        GameObject* overlay = MakeObject("RainDrops", effect);
        auto* rain = overlay->AddComponent<game::rainDropsHandler>();
        rain->dropGenerateTime = props.dropGenerateTime;
        rain->max_DropsOnScreen = props.maxDropsOnScreen;
        for (int i = 0; i < props.rainDrops; ++i) {
            // Every drop starts hidden and carries its own switch-off delay. With rainDrops at 3
            // the overlay holds Drop0, Drop1 and Drop2, and the handler's list has them in that
            // order.
            GameObject* drop = MakeImage("Drop" + std::to_string(i), overlay, {"RainDrop"}, false)->gameObject();
            drop->AddComponent<game::autoOffObjectSc>()->Delay = props.dropSeconds;
            rain->rainDrops.push_back(drop);
        }
    }

    // The intro camera's move plays while the cut scene is up and stops with
    // the objective window's OK.
    auto* intro = at.cutScene->transform()->Find("IntroCamera")->gameObject()->AddComponent<engine::Animator>();
    intro->setEnabled(false);
    auto* anims = at.cutScene->AddComponent<game::AimatorOffSc>();
    // Both fields name the same animator: the one that plays the move is the one the OK button's
    // OffAnimator call has to stop.
    anims->OnAnim = intro;
    anims->OffAnim = intro;
    at.closeObjective->onClick.AddListener({anims, "OffAnimator"}, [anims] { anims->OffAnimator(); });

    // A ledge by the sniper post: whoever steps onto it opens its climb zone.
    const Vector3 post = at.sniperPost->transform()->position();
    // Without a parent, the post's position plus the offset is the place in the world: a post at
    // (10, 2, 5) with climb (0, 1, 3) puts the zone at (10, 3, 8). The post is read once, so the
    // ledge wouldn't follow if it were moved later.
    GameObject* climbZone = MakeObject("LedgeClimbZone", nullptr, true, post + props.climb);
    auto* climb = climbZone->AddComponent<engine::BoxCollider>();
    climb->isTrigger = true;
    climb->size = props.climbSize;
    // Stays off until the tripwire opens it; left on, the climb zone would react without anyone
    // having stepped onto the ledge.
    climb->setEnabled(false);
    GameObject* wire = MakeObject("LedgeTripwire", nullptr, true, post + props.tripwire);
    auto* zone = wire->AddComponent<engine::BoxCollider>();
    zone->isTrigger = true;
    zone->size = props.tripwireSize;
    // The tripwire holds the climb zone's collider, which is why the zone is built first.
    wire->AddComponent<game::EdgeClimbTriggerActivate>()->triggerToActivate = climb;
}

}  // namespace scenes
