#pragma once
// Where the small scene props go, with their numbers from data/props.json.
//
// Menu:
//   MenuEnvironment/SquadDisplay/<model>   Rotate: the squad on its turntable
//   MenuEnvironment/Searchlight            Rotator: a beam sweeping the backdrop
//   Canvas/MainMenuPanel/PromotionPanel    delayOn: its CloseBtn comes out a while after it opens
// Map scenes:
//   PlayerRig/…/<minigun>/Barrel           BarrelRotate: spins while Fire is held
//   PlayerRig/…/<sniper rifle>/Scope       Renderer; the rifle's MaterialSwaper lights the lens
//   Canvas/HUD/SniperZoom/ZoomHint         OffObject_Delay: goes when the player zooms
//   Canvas/HealParticles                   PEDestoryTimed: the heal effect plays out
//   Weather                                SetToAnyPosition: the weather moves with the player
//   Weather/<rain>/RainDrops/Drop<i>       rainDropsHandler; each drop an autoOffObjectSc
//   CutScene                               AimatorOffSc: the intro camera's animator, off once the
//                                          objective window is closed
//   LedgeTripwire, LedgeClimbZone          EdgeClimbTriggerActivate at the sniper post
//
// Nothing here draws from the game's random generator, blocks a ray or a
// step, or touches the mission's rules: a seed plays the same mission with
// them as without.
#include <string>
#include <vector>

#include "engine/AnimationCurve.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Render.h"
#include "engine/UI.h"
#include "packages/player/PlayerRig.h"

namespace scenes {

struct MenuPropData {
    float promotionCloseDelay = 0;
    engine::Vector3 searchlightPosition;
    float searchlightSpeed = 1;
    engine::AnimationCurve searchlightCurve;
};

struct MapPropData {
    float minigunBarrelSpeed = 0;
    std::vector<std::string> rainEffects;
    int rainDrops = 0;
    float dropGenerateTime = 0, dropSeconds = 0;
    int maxDropsOnScreen = 0;
    std::vector<engine::Material> scopeDark, scopeLit;
    engine::Vector3 tripwire, tripwireSize, climb, climbSize;
};

// Read and checked before the scene's first object; a refused file throws
// engine::DataError naming the file and the field.
MenuPropData LoadMenuProps();
MapPropData LoadMapProps();

// After the menu's canvas and environment are built.
void PlaceMenuProps(const MenuPropData& props, engine::GameObject* canvas);
// What the map scene's builder made that the props go on or follow.
struct MapPropAnchors {
    player::PlayerRig rig;
    engine::GameObject* weather = nullptr;     // its children: the weather effects
    engine::GameObject* cutScene = nullptr;    // with its child "IntroCamera"
    engine::GameObject* sniperPost = nullptr;
    engine::GameObject* sniperZoom = nullptr;  // the HUD shown at the sniper post
    engine::GameObject* healParticles = nullptr;
    engine::Button* closeObjective = nullptr;  // the objective window's OK
};

// After the map's canvas, weather, cut scene and player rig are built.
void PlaceMapProps(const MapPropData& props, const MapPropAnchors& at);

}  // namespace scenes
