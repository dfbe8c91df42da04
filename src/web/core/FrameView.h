#pragma once
// What the page draws each frame: 16 floats per object (ViewRecord.h) in one
// buffer the page reads straight out of the module's memory.
//
// Objects are sorted into kinds by their components, through a table of
// component types made once; an object is looked at when it first appears
// (its id is above every id seen) and is kept in a list of drawn objects from
// then on, so a frame walks only what it draws, never the whole scene. Only
// objects active in the hierarchy are written. The buffer and the list are
// kept between frames: once grown, a steady fight fills without allocating.
//
// Shots and hits are read from the guns' and bodies' marks of their last one:
// a flash and a hit mark for every gun that fired in a tick since the last
// fill (a fill with no tick since draws the same again).
#include <cstdint>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Object.h"
#include "web/core/SceneParts.h"
#include "web/core/ViewRecord.h"
#include "web/core/ViewSettings.h"

namespace engine {
class World;
class Component;
class GameObject;
}  // namespace engine

namespace web {

class FrameView {
public:
    explicit FrameView(ViewSettings settings = {});

    // Writes this frame's records; returns how many.
    int Fill(engine::World& w);

    const float* data() const { return buffer_.data(); }
    int count() const { return count_; }
    // Floats the buffer holds room for: it grows only when a frame needs more.
    std::size_t capacity() const { return buffer_.capacity(); }
    // Objects kept in the list of drawn ones (the active and the inactive).
    std::size_t tracked() const { return tracked_.size(); }

    // What a component makes of its object, in order of precedence: an object
    // takes the first role any of its components has.
    enum class Role : uint8_t {
        None,
        MapBox,
        Player,
        Helicopter,
        Soldier,      // a soldier's glue: a bot, a companion, an enemy
        SoldierBody,  // an AI body with no glue (a helicopter's gunner)
        Parachute,
        Pickup,
        Coin,
        Grenade,
        DamageNumber,
        PlayerGun,
        EnemyGun,  // not drawn itself: its shots are
        Prop,
        Bomb,
        Trigger,
        Barrel,   // from the scene, not from a component: a member of the barrels group
        Ragdoll,  // the player's death ragdoll
    };

private:
    struct Tracked {
        engine::Ref<engine::GameObject> obj;
        Role role = Role::None;
        engine::Ref<engine::Component> main;  // the component the record is read from
        engine::Ref<engine::Component> aux;   // a soldier's gun, a helicopter's crash sequence
        int variant = 0;                      // a soldier's side
    };

    void Reset(engine::World& w);
    void Discover(engine::World& w);
    void Classify(engine::GameObject* obj);
    void Write(const Tracked& t);
    void WriteShots(const Tracked& t);
    float* Next();
    bool InWindow(long frame) const { return frame >= windowStart_ && frame <= windowEnd_; }

    ViewSettings settings_;
    std::unordered_map<std::type_index, Role> roles_;
    SceneParts parts_;
    ActiveCamera camera_;
    const engine::World* world_ = nullptr;
    uint32_t seenId_ = 0;
    bool filled_ = false;
    long lastFillFrame_ = 0;
    long windowStart_ = 0, windowEnd_ = 0;
    std::vector<Tracked> tracked_;
    std::vector<engine::GameObject*> fresh_;
    std::vector<float> buffer_;
    int count_ = 0;
};

}  // namespace web
