#pragma once
// The sounds the page plays since the last read, each told once, as a JSON array:
//   [{"clip":"death_1","volume":0.8,"loop":false,"stop":false,"source":12}]
//
// Every play of every audio source (its history), with the volume the player
// hears: the play's own volume (the source's, times a one-shot's scale), 0
// while the source is muted, and 0 for a sound effect while the game's sound
// setting is off (the music follows its own setting, which the game puts into
// the music source's volume itself). "source" is the instance id of the
// source's object: a play replaces what that source played before. A loop
// that stops or falls silent (muted) is told with "stop":true, and as a play
// again when it is heard again.
//
// The guns and the grenades' blasts play on no audio source, so their sounds
// are made here from the guns' shot counts and the grenades' ends, with the
// clips and volumes of view.json, the sound setting's gain and the place
// ("x","y","z") they come from; "source" is the gun's or the grenade's object.
//
// Sources, guns and grenades are found when they first appear (an object with
// an id above every id seen), so a play on a source switched off right after
// is still heard.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "web/core/SceneParts.h"
#include "web/core/ViewSettings.h"

namespace engine {
class World;
class AudioSource;
class Component;
}  // namespace engine

namespace web {

class SoundFeed {
public:
    explicit SoundFeed(ViewSettings settings = {}) : settings_(std::move(settings)) {}

    // The plays and stops since the last call; valid until the next one.
    const std::string& Drain(engine::World& w);

private:
    struct Source {
        engine::Ref<engine::AudioSource> source;
        uint32_t objectId = 0;
        std::size_t reported = 0;  // plays of its history already told
        bool loopOn = false;       // a loop is playing, as far as the page knows
        bool loopHeard = false;    // … and was last told audible
        std::string loopClip;
    };
    // A gun (the player's or a soldier's) or a grenade in flight.
    struct Maker {
        engine::Ref<engine::Component> maker;
        enum class Type { PlayerGun, EnemyGun, Grenade } type = Type::PlayerGun;
        uint32_t objectId = 0;
        int shots = 0;  // a gun's shots already told
        engine::Vector3 at;  // a grenade's last place
    };
    void Discover(engine::World& w);

    ViewSettings settings_;
    const engine::World* world_ = nullptr;
    uint64_t serial_ = 0;
    long lastFrame_ = 0;
    uint32_t seenId_ = 0;
    SceneParts parts_;
    std::vector<Source> sources_;
    std::vector<Maker> makers_;
    std::string out_;
};

}  // namespace web
