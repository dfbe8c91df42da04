// The grenade warning zone and the fire button that follows the weapon in
// hand, in a real map scene.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/CapsuleCollider.h"
#include "engine/Engine.h"
#include "engine/Rigidbody.h"
#include "engine/SphereCollider.h"
#include "game/controls/GrenadPointingSc.h"
#include "game/mission/SoundManager.h"
#include "packages/player/WeaponInventory.h"
#include "packages/player/WeaponSlots.h"
#include "scenes/MapSceneFixture.h"

namespace {

using game::GameMode;

// Checks the trigger zone that warns of a grenade, and the swap of fire buttons with the weapon in
// hand. SetUp parks the player's body 30 away from the zone's place, well outside its radius of 3,
// and the tests move it in and out with StepAt. The sound is read through the sound manager's
// shout source and the marker through GrenadePopUp, so both belong to the scene and not to one
// zone.
const engine::Vector3 kZoneAt{0, -500, 0};  // far below the map, where nothing else is
const engine::Vector3 kAway{0, -500, 30};

class GrenadeControls : public maptest::MapSceneTest {
protected:
    game::GameManager* g = nullptr;
    engine::GameObject* body = nullptr;
    engine::AudioSource* shout = nullptr;

    void SetUp() override {
        g = Mission(GameMode::LevelBased, 0, 7);
        ASSERT_NE(g, nullptr);
        w.Step();
        body = Find("PlayerRig/Player");
        body->transform()->setPosition(kAway);
        // SoundManager::instance is read after the step above, once the scene has started.
        shout = game::SoundManager::instance->ShoutSource.get();
    }
    engine::GameObject* Zone(engine::Vector3 at) {
        engine::GameObject* zone = engine::GameObject::Create("GrenadeZone");
        zone->transform()->setPosition(at);
        auto* ball = zone->AddComponent<engine::SphereCollider>();
        ball->radius = 3;
        ball->isTrigger = true;
        zone->AddComponent<game::GrenadPointingSc>();
        return zone;
    }
    // Whether the warning cue started since the last call.
    bool CuePlayed() {
        const auto& clips = game::SoundManager::instance->GrenadSFX;
        // Playing alone is not enough; the clip's name has to match one of the warning clips.
        // Stopping the source afterwards makes the next call report a new start and not the same
        // sound again.
        const bool played = shout->isPlaying() && std::any_of(clips.begin(), clips.end(), [&](const auto& c) {
                                return c.name == shout->clip.name;
                            });
        shout->Stop();
        return played;
    }
    void StepAt(engine::GameObject* obj, engine::Vector3 at, int frames = 1) {
        obj->transform()->setPosition(at);
        w.Step(frames);
    }
};

// Entry, stay and exit in turn. The move of 1 stays inside the radius of 3, so it must not warn
// again in 30 frames; leaving and coming back counts as a new entry.
TEST_F(GrenadeControls, TheWarningPlaysOncePerEntryAndTheMarkerFollowsTheStay) {
    Zone(kZoneAt);
    shout->Stop();
    StepAt(body, kZoneAt);
    EXPECT_TRUE(CuePlayed());
    EXPECT_TRUE(g->GrenadePopUp->activeSelf());
    StepAt(body, kZoneAt + engine::Vector3{1, 0, 0}, 30);
    EXPECT_FALSE(CuePlayed());
    EXPECT_TRUE(g->GrenadePopUp->activeSelf());
    StepAt(body, kAway);
    EXPECT_FALSE(g->GrenadePopUp->activeSelf());
    EXPECT_FALSE(CuePlayed());
    StepAt(body, kZoneAt);
    EXPECT_TRUE(CuePlayed());
    EXPECT_TRUE(g->GrenadePopUp->activeSelf());
}

TEST_F(GrenadeControls, OtherLayersNeitherShowTheMarkerNorPlayTheCue) {
    Zone(kZoneAt);
    engine::GameObject* soldier = engine::GameObject::Create("Soldier");
    soldier->setTag("Enemy");
    soldier->transform()->setPosition(kAway);
    // A kinematic body and a capsule let the soldier meet the trigger, so the silence comes from
    // the zone's filter and not from a missing contact.
    soldier->AddComponent<engine::Rigidbody>()->isKinematic = true;
    soldier->AddComponent<engine::CapsuleCollider>();
    shout->Stop();
    StepAt(soldier, kZoneAt, 5);
    EXPECT_FALSE(CuePlayed());
    EXPECT_FALSE(g->GrenadePopUp->activeSelf());
}

TEST_F(GrenadeControls, ARemovedZoneHidesTheMarker) {
    engine::GameObject* zone = Zone(kZoneAt);
    StepAt(body, kZoneAt);
    ASSERT_TRUE(g->GrenadePopUp->activeSelf());
    // No step follows: switching the zone off must hide the marker and clear callOnce at once,
    // although the body is still standing inside.
    zone->SetActive(false);
    EXPECT_FALSE(g->GrenadePopUp->activeSelf());
    EXPECT_FALSE(zone->GetComponent<game::GrenadPointingSc>()->callOnce);
}

// The buttons swap during SelectWeapon, with no step between, and one of the two is active after
// each change.
TEST_F(GrenadeControls, TheFireButtonFollowsTheWeaponInHand) {
    player::WeaponInventory& inv = *g->playerWeapons;
    ASSERT_TRUE(inv.SelectWeapon(player::kGrenadeSlot));
    EXPECT_TRUE(g->FireGrenadBtn->activeSelf());
    EXPECT_FALSE(g->bullteBtn->activeSelf());
    ASSERT_TRUE(inv.SelectWeapon(player::kKnifeSlot));
    EXPECT_FALSE(g->FireGrenadBtn->activeSelf());
    EXPECT_TRUE(g->bullteBtn->activeSelf());
}

}  // namespace
