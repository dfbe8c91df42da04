/*
 * Turns what a world has played since the last read into a JSON list of plays and stops. Drain
 * lets Discover add new audio sources, guns and grenades, then compares each one's history, shot
 * count or state with what was already told, and drops those that are gone. Every read uses up
 * what it tells, so two readers sharing one feed would each miss sounds.
 */
#include "web/core/SoundFeed.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/PrefsStore.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "game/mission/GameManager.h"
#include "game/mission/SoundManager.h"
#include "game/state/SavedData.h"
#include "packages/ai/AIGun.h"
#include "packages/player/Grenade.h"
#include "packages/player/WeaponUnit.h"

namespace web {

namespace {

// A gun fires at most a few times between two reads; more of one gun's shots
// in one read than this are told as this many.
constexpr int kSoundFeedShotsPerRead = 4;

// A stop is written as volume 0 with both loop and stop true, naming the clip that ends.
nlohmann::ordered_json SoundFeedEntry(const std::string& clip, float volume, bool loop, bool stop, uint32_t source) {
    return {{"clip", clip}, {"volume", volume}, {"loop", loop}, {"stop", stop}, {"source", source}};
}

nlohmann::ordered_json SoundFeedAt(const ViewSound& sound, float gain, uint32_t source, engine::Vector3 at) {
    nlohmann::ordered_json e = SoundFeedEntry(sound.clip, sound.volume * gain, false, false, source);
    e["x"] = at.x;
    e["y"] = at.y;
    e["z"] = at.z;
    return e;
}

}  // namespace

// Walks from the newest object back to the first id already seen, which relies on the list being
// in ascending id order. With 40 seen and ids 38, 41, 42 in the list, it visits 42 and 41 and ends
// at 38. A component added later to an object already seen is not picked up.
void SoundFeed::Discover(engine::World& w) {
    const auto& objects = w.objects();
    const std::size_t sourcesBefore = sources_.size(), makersBefore = makers_.size();
    for (auto it = objects.rbegin(); it != objects.rend() && (*it)->instanceId() > seenId_; ++it) {
        engine::GameObject* obj = it->get();
        if (obj->destroyed()) continue;
        for (const auto& c : obj->components()) {
            if (c->destroyed()) continue;
            if (auto* src = dynamic_cast<engine::AudioSource*>(c.get())) {
                Source& s = sources_.emplace_back();
                s.source = src;
                s.objectId = obj->instanceId();
            } else if (auto* gun = dynamic_cast<player::WeaponUnit*>(c.get())) {
                // A gun starts from its present count, so shots fired before it was found are not
                // told. An audio source starts with nothing reported, so plays already in its
                // history are.
                makers_.push_back({gun, Maker::Type::PlayerGun, obj->instanceId(), gun->shotsFired, {}});
            } else if (auto* enemyGun = dynamic_cast<ai::AIGun*>(c.get())) {
                makers_.push_back({enemyGun, Maker::Type::EnemyGun, obj->instanceId(), enemyGun->shotsFired, {}});
            } else if (auto* grenade = dynamic_cast<player::Grenade*>(c.get())) {
                // The starting place is stored at once, in case the grenade is gone by the time
                // this read reaches it.
                makers_.push_back({grenade, Maker::Type::Grenade, obj->instanceId(), 0, obj->transform()->position()});
            }
        }
    }
    // Found newest first; told oldest first.
    std::reverse(sources_.begin() + std::ptrdiff_t(sourcesBefore), sources_.end());
    std::reverse(makers_.begin() + std::ptrdiff_t(makersBefore), makers_.end());
    if (!objects.empty()) seenId_ = std::max(seenId_, objects.back()->instanceId());
}

const std::string& SoundFeed::Drain(engine::World& w) {
    // Another world, or a new one where a dead one stood (its clock starts again).
    if (world_ != &w || w.frameCount() < lastFrame_) {
        world_ = &w;
        // With no id seen, Discover goes through all objects of the new world.
        seenId_ = 0;
        sources_.clear();
        makers_.clear();
    }
    // A scene change takes every grenade with it: none of them burst.
    lastFrame_ = w.frameCount();
    // Compared before the serial is overwritten on the next line.
    const bool sceneKept = serial_ == w.sceneSerial();
    serial_ = w.sceneSerial();
    parts_.Refresh(w);
    Discover(w);
    const engine::AudioSource* musicA = nullptr;
    const engine::AudioSource* musicB = nullptr;
    if (const game::GameManager* gm = parts_.mission()) musicA = gm->gameMusic.get();
    if (const game::SoundManager* sm = parts_.sounds()) musicB = sm->GameMusic.get();
    // Only a stored value of 1 turns effects on. The gain scales the volume and drops no entry, so
    // silent plays are still listed, at volume 0.
    const float effects = w.prefs().GetInt(game::SavedData::kSound) == 1 ? 1.0f : 0.0f;

    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < sources_.size(); ++i) {
        Source& s = sources_[i];
        const engine::AudioSource* src = s.source.get();
        // A loop last told as audible needs a stop here, as a source that is gone gives no later
        // chance to send one. Skipping the end of the loop body drops the source from the list.
        if (!src || src->destroyed()) {
            if (s.loopOn && s.loopHeard) out.push_back(SoundFeedEntry(s.loopClip, 0, true, true, s.objectId));
            continue;
        }
        const bool music = src == musicA || src == musicB;
        // Mute wins over everything; the two music sources pass by the effects setting.
        const float gain = src->mute ? 0.0f : music ? 1.0f : effects;
        const auto& history = src->history();
        // Plays the history has dropped before they were read are gone for good.
        const std::size_t fresh = std::min(history.total() - s.reported, history.size());
        for (std::size_t k = history.size() - fresh; k < history.size(); ++k) {
            const engine::AudioSource::Played& p = history[k];
            const bool loop = !p.oneShot && src->loop;
            const float volume = p.volume * gain;
            // A play replaces the source's sound, a loop with it.
            if (!p.oneShot && s.loopOn && s.loopHeard)
                out.push_back(SoundFeedEntry(s.loopClip, 0, true, true, s.objectId));
            out.push_back(SoundFeedEntry(p.clip, volume, loop, false, s.objectId));
            // A one-shot sounds over the source's current clip, so it leaves the loop state alone.
            if (!p.oneShot) {
                s.loopOn = loop;
                // A loop that starts silent is remembered as on but unheard, so the check below
                // can announce it once it becomes audible.
                s.loopHeard = loop && volume > 0;
                s.loopClip = loop ? p.clip : std::string();
            }
        }
        s.reported = history.total();
        if (s.loopOn) {
            // The source's volume now, not the one at the time of the play. Only a crossing
            // between silent and audible is told: going from 0.8 to 0.5 adds no entry.
            const float now = src->volume * gain;
            if (!src->isPlaying()) {
                if (s.loopHeard) out.push_back(SoundFeedEntry(s.loopClip, 0, true, true, s.objectId));
                s.loopOn = s.loopHeard = false;
            } else if (s.loopHeard && !(now > 0)) {
                out.push_back(SoundFeedEntry(s.loopClip, 0, true, true, s.objectId));
                s.loopHeard = false;
            } else if (!s.loopHeard && now > 0) {
                out.push_back(SoundFeedEntry(s.loopClip, now, true, false, s.objectId));
                s.loopHeard = true;
            }
        }
        // Survivors move down over dropped entries, keeping their order; the test avoids moving an
        // element onto itself.
        if (kept != i) sources_[kept] = std::move(s);
        ++kept;
    }
    sources_.resize(kept);

    kept = 0;
    for (std::size_t i = 0; i < makers_.size(); ++i) {
        Maker& m = makers_[i];
        engine::Component* c = m.maker.get();
        if (m.type == Maker::Type::Grenade) {
            const auto* grenade = static_cast<const player::Grenade*>(c);
            if (!c || c->destroyed() || grenade->exploded) {
                // The blast is placed at the last position stored, since the object may no longer
                // exist. A grenade that vanishes within the same scene counts as burst, even if
                // its exploded flag was never seen.
                if (sceneKept) out.push_back(SoundFeedAt(settings_.explosion, effects, m.objectId, m.at));
                continue;
            }
            // Renewed on every read while the grenade lives, so the blast is at most one read out
            // of place.
            m.at = c->transform()->position();
        } else if (!c || c->destroyed()) {
            continue;
        } else {
            int shots = 0;
            const ViewSound* sound = &settings_.enemyShot;
            if (m.type == Maker::Type::EnemyGun) {
                shots = static_cast<const ai::AIGun*>(c)->shotsFired;
            } else {
                const auto* gun = static_cast<const player::WeaponUnit*>(c);
                shots = gun->shotsFired;
                sound = gun->kind == player::WeaponKind::Melee    ? &settings_.knifeSwing
                        : gun->kind == player::WeaponKind::Thrown ? &settings_.grenadeThrow
                                                                  : &settings_.playerShot;
            }
            // From 10 told to 17 fired gives min(7, 4) = 4 entries, and the other 3 are never told
            // because the count moves on to 17. If a count falls, the result is negative, the loop
            // does not run and counting goes on from the lower number.
            const int told = std::min(shots - m.shots, kSoundFeedShotsPerRead);
            for (int k = 0; k < told; ++k) out.push_back(SoundFeedAt(*sound, effects, m.objectId, c->transform()->position()));
            m.shots = shots;
        }
        if (kept != i) makers_[kept] = std::move(m);
        ++kept;
    }
    makers_.resize(kept);
    // Kept in a member because the caller gets a reference to it.
    out_ = out.dump();
    return out_;
}

}  // namespace web
