/*
 * Turns the world's objects into flat float records. A fill starts afresh for another world,
 * refreshes the scene parts and the camera, sets the window of ticks whose shots count, takes in
 * new objects, then walks the tracked list, compacting it while it writes. The order matters:
 * classifying reads the scene parts, and writing reads the camera and the window. Each object is
 * classified once, and the writers cast its stored components by the role chosen then, so a role
 * and its main component must change together.
 */
#include "web/core/FrameView.h"

#include <algorithm>
#include <cstdlib>
#include <typeinfo>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "game/frontend/EnableGame.h"
#include "game/frontend/SquadSelection.h"
#include "game/mission/BombDiffuse.h"
#include "game/mission/GameManager.h"
#include "game/mission/HeliAnimationSc.h"
#include "game/mission/Parachute.h"
#include "game/props/AutoOffObject.h"
#include "game/props/CoinPickup.h"
#include "game/props/EdgeClimbTriggerActivate.h"
#include "game/props/Rotate.h"
#include "game/props/Rotator.h"
#include "game/state/PlaySelection.h"
#include "game/tdm/tdmAI.h"
#include "packages/ai/AIGun.h"
#include "packages/ai/AgentHealth.h"
#include "packages/ai/Combatant.h"
#include "packages/player/Grenade.h"
#include "packages/player/Pickup.h"
#include "packages/player/PlayerController.h"
#include "packages/player/WeaponInventory.h"
#include "packages/player/WeaponUnit.h"
#include "packages/vehicle/VehicleDamage.h"
#include "scenes/MapBoxVolume.h"

namespace web {

namespace {

// Records the buffer has room for from the start: a map, its fighters and
// their effects fit, so a normal fight never grows it.
constexpr std::size_t kFrameViewFirstRecords = 256;
// A flash stands this far ahead of the gun's place in view.
constexpr float kFrameViewMuzzleReach = 0.35f;

// A whole of zero or less gives 0 instead of a division by it; 30 of 120 gives 0.25.
float FrameViewShare(float part, float whole) { return whole > 0 ? engine::Clamp01(part / whole) : 0.0f; }

bool FrameViewShown(const engine::GameObject* obj) { return obj && !obj->destroyed() && obj->activeInHierarchy(); }

void FrameViewPose(float* rec, engine::Vector3 p, engine::Quaternion q) {
    rec[field::kPosition] = p.x;
    rec[field::kPosition + 1] = p.y;
    rec[field::kPosition + 2] = p.z;
    rec[field::kRotation] = q.x;
    rec[field::kRotation + 1] = q.y;
    rec[field::kRotation + 2] = q.z;
    rec[field::kRotation + 3] = q.w;
}

void FrameViewSize(float* rec, engine::Vector3 s) {
    rec[field::kSize] = s.x;
    rec[field::kSize + 1] = s.y;
    rec[field::kSize + 2] = s.z;
}

// The faction the enemies of this match come from: a mission's drawn squad; a
// deathmatch's bots are the army's.
float FrameViewEnemyFaction() {
    const game::PlaySelection& sel = game::PlaySelection::Get();
    if (sel.currentGameMode == game::GameMode::TDM) return 0;
    // The clamp keeps the squad within the three factions 0 to 2, so a stored 5 reads as 2.
    return float(std::clamp(game::SquadSelection::SquadNumber, 0, 2));
}

}  // namespace

FrameView::FrameView(ViewSettings settings) : settings_(std::move(settings)) {
    // The lookup is by exact type, so a class derived from one of these needs an entry of its own.
    // Both helicopter types lead to one role, whichever of them the object carries.
    roles_ = {
        {typeid(scenes::BoxVolume), Role::MapBox},
        {typeid(player::PlayerController), Role::Player},
        {typeid(game::HeliAnimationSc), Role::Helicopter},
        {typeid(vehicle::VehicleDamage), Role::Helicopter},
        {typeid(game::tdmAI), Role::Soldier},
        {typeid(ai::AgentHealth), Role::SoldierBody},
        {typeid(game::Parachute), Role::Parachute},
        {typeid(player::Pickup), Role::Pickup},
        {typeid(game::CoinPickup), Role::Coin},
        {typeid(player::Grenade), Role::Grenade},
        {typeid(game::AutoOffObject), Role::DamageNumber},
        {typeid(player::WeaponUnit), Role::PlayerGun},
        {typeid(ai::AIGun), Role::EnemyGun},
        {typeid(game::Rotate), Role::Prop},
        {typeid(game::Rotator), Role::Prop},
        {typeid(game::BombDiffuse), Role::Bomb},
        {typeid(game::EdgeClimbTriggerActivate), Role::Trigger},
    };
    // Only room is reserved here; the buffer's size stays 0 until Next hands out records.
    buffer_.reserve(kFrameViewFirstRecords * kRecordFloats);
}

// With the highest id back at 0 the next Discover walks the whole scene again, and with filled_
// false the next window covers the current tick alone.
void FrameView::Reset(engine::World& w) {
    world_ = &w;
    seenId_ = 0;
    filled_ = false;
    tracked_.clear();
}

void FrameView::Discover(engine::World& w) {
    // Objects stand in creation order and ids count up in that order, so the
    // new ones are the tail above the highest id seen.
    const auto& objects = w.objects();
    // Walking from the back stops at the first id already seen, which gathers the new objects
    // newest first; the last loop reverses them into creation order. With 40 seen and ids 38, 40,
    // 41, 43 in the scene, it gathers 43 and 41, then classifies 41 and 43. The raw pointers in
    // fresh_ are used only within this call.
    fresh_.clear();
    for (auto it = objects.rbegin(); it != objects.rend() && (*it)->instanceId() > seenId_; ++it)
        if (!(*it)->destroyed()) fresh_.push_back(it->get());
    // Destroyed objects count as seen too, and the max keeps the mark from falling when the newest
    // objects have left the scene.
    if (!objects.empty()) seenId_ = std::max(seenId_, objects.back()->instanceId());
    for (auto it = fresh_.rbegin(); it != fresh_.rend(); ++it) Classify(*it);
}

// Runs once per object, on the first fill that meets it, active or not. The components that decide
// its role must be there by then, since an object that gets no role is not looked at again.
void FrameView::Classify(engine::GameObject* obj) {
    Tracked t;
    for (const auto& c : obj->components()) {
        const engine::Component& comp = *c;
        if (comp.destroyed()) continue;
        auto it = roles_.find(std::type_index(typeid(comp)));
        if (it == roles_.end()) continue;
        // The smaller enum value wins, so the order of Role is the precedence and moving an entry
        // changes what objects become. An object with both tdmAI and AgentHealth is a Soldier, in
        // whatever order its components stand.
        if (t.role == Role::None || it->second < t.role) {
            t.role = it->second;
            t.main = c.get();
        }
    }
    if (t.role == Role::None) {
        // Two things of the map carry no component of their own: its barrels,
        // which are the members of one group, and the player's death ragdoll.
        const game::EnableGame* startup = parts_.startup();
        const game::GameManager* gm = parts_.mission();
        // These two roles have no main component, which is why Fill exempts them from its check
        // for one.
        if (startup && obj->parent() && obj->parent() == startup->ExplosiveBarrels.get()) t.role = Role::Barrel;
        else if (gm && obj == gm->PlayerRagdoll.get()) t.role = Role::Ragdoll;
        else return;
    }
    if (t.role == Role::Soldier || t.role == Role::SoldierBody) {
        // Main may still point at the soldier's glue; it is replaced by the health because Write
        // casts it to AgentHealth for both roles. A soldier without health gets an empty main and
        // is dropped by Fill.
        t.main = obj->GetComponent<ai::AgentHealth>();
        t.aux = obj->GetComponentInChildren<ai::AIGun>(true);
        int side = 0;
        // The Combatant's team decides first (0 is side 0, any other is side 1), then the glue's
        // isEnemy, and with neither the side is 0. It is read only here, so a later change of team
        // does not reach the records.
        if (const auto* fighter = obj->GetComponent<ai::Combatant>()) side = fighter->team == 0 ? 0 : 1;
        else if (const auto* glue = obj->GetComponent<game::tdmAI>()) side = glue->isEnemy ? 1 : 0;
        t.variant = side;
    } else if (t.role == Role::Helicopter) {
        // As for soldiers, main must be the type Write casts to, whichever component gave the
        // role. The crash sequence in aux may be missing; the damage may not.
        t.main = obj->GetComponent<vehicle::VehicleDamage>();
        t.aux = obj->GetComponent<game::HeliAnimationSc>();
    }
    t.obj = obj;
    tracked_.push_back(std::move(t));
}

float* FrameView::Next() {
    const std::size_t end = std::size_t(count_ + 1) * kRecordFloats;
    // Growing may move the buffer, so a record pointer from an earlier Next, or a data() pointer
    // from before the fill, must not be used afterwards. The buffer is never shrunk.
    if (buffer_.size() < end) buffer_.resize(end);
    float* rec = buffer_.data() + std::size_t(count_) * kRecordFloats;
    // The slot may hold a record of an earlier fill; clearing it lets writers set only the fields
    // they need.
    std::fill(rec, rec + kRecordFloats, 0.0f);
    ++count_;
    return rec;
}

int FrameView::Fill(engine::World& w) {
    // Another world, or a new one where a dead one stood (its clock starts
    // again): its ids start again too.
    if (world_ != &w || (filled_ && w.frameCount() < lastFillFrame_)) Reset(w);
    parts_.Refresh(w);
    camera_ = FindActiveCamera(parts_);
    // Shots and hits of the ticks since the last fill; a fill with no tick
    // since draws the last one's again (the display may draw faster than the
    // game ticks).
    const long frame = w.frameCount();
    if (!filled_ || frame != lastFillFrame_) {
        // With the last fill at tick 100 and now 103, the window is 101 to 103, so no shot is
        // shown by two windows. A first fill has no earlier tick to start from and takes the
        // current one alone.
        windowStart_ = filled_ && frame > lastFillFrame_ ? lastFillFrame_ + 1 : frame;
        windowEnd_ = frame;
    }
    lastFillFrame_ = frame;
    filled_ = true;

    Discover(w);
    count_ = 0;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < tracked_.size(); ++i) {
        Tracked& t = tracked_[i];
        engine::GameObject* obj = t.obj.get();
        // An object whose main component is gone is dropped for good even if it lives on, because
        // its id already counts as seen.
        if (!obj || obj->destroyed() || (t.main.get() == nullptr && t.role != Role::Barrel && t.role != Role::Ragdoll))
            continue;  // gone: dropped from the list
        // Survivors slide down over the gaps: with entry 1 of five gone, entries 2, 3, 4 move to
        // 1, 2, 3 and kept ends at 4. After the move t is emptied, so the code below must use
        // live.
        if (kept != i) tracked_[kept] = std::move(t);
        const Tracked& live = tracked_[kept++];
        // Inactive objects stay in the list without a record, so they are drawn again once they
        // are activated.
        if (!obj->activeInHierarchy()) continue;
        Write(live);
        WriteShots(live);
    }
    tracked_.resize(kept);
    return count_;
}

void FrameView::Write(const Tracked& t) {
    if (t.role == Role::EnemyGun) return;  // drawn as its soldier's; its shots come next
    engine::GameObject* obj = t.obj.get();
    const engine::Transform::Pose pose = obj->transform()->worldPose();
    engine::Vector3 position = pose.position;
    engine::Quaternion rotation = pose.rotation;
    engine::Vector3 size = pose.scale;
    ViewKind kind = ViewKind::None;
    float variant = 0, value = 0, extra = 0;
    int flags = kVisible;

    switch (t.role) {
        case Role::MapBox: {
            kind = ViewKind::MapBox;
            size = static_cast<const scenes::BoxVolume*>(t.main.get())->size;
            extra = obj->CompareTag("Ground") ? 1 : 0;
            break;
        }
        case Role::Player: {
            kind = ViewKind::Player;
            const auto* pc = static_cast<const player::PlayerController*>(t.main.get());
            value = FrameViewShare(pc->hitPoints, pc->maxHitPoints);
            // Extra carries the faction for enemy soldiers; -1 marks the player and soldiers of
            // side 0.
            extra = -1;
            // Seen from its own eyes, the body is not drawn.
            if (camera_.mode == CameraMode::Player && camera_.transform == pc->view.get()) flags &= ~kVisible;
            if (pc->isDead()) flags |= kDead;
            if (InWindow(pc->lastDamageFrame)) flags |= kHit;
            if (const player::WeaponInventory* inv = pc->weapons.get())
                if (const player::WeaponUnit* gun = inv->current(); gun && InWindow(gun->lastShotFrame)) flags |= kFiring;
            break;
        }
        case Role::Ragdoll:
            kind = ViewKind::Player;
            flags |= kDead;
            extra = -1;
            break;
        case Role::Soldier:
        case Role::SoldierBody: {
            kind = ViewKind::Soldier;
            variant = float(t.variant);
            extra = t.variant == 0 ? -1 : FrameViewEnemyFaction();
            const auto* health = static_cast<const ai::AgentHealth*>(t.main.get());
            // A dead soldier reads 0 whatever health it has left.
            value = health->isDead() ? 0 : FrameViewShare(health->health, health->maxHealth);
            if (health->isDead()) flags |= kDead;
            if (InWindow(health->lastDamageFrame)) flags |= kHit;
            if (const auto* gun = static_cast<const ai::AIGun*>(t.aux.get()); gun && InWindow(gun->lastShotFrame))
                flags |= kFiring;
            break;
        }
        case Role::Helicopter: {
            kind = ViewKind::Helicopter;
            const auto* damage = static_cast<const vehicle::VehicleDamage*>(t.main.get());
            value = FrameViewShare(damage->health, damage->maxHealth);
            const auto* heli = static_cast<const game::HeliAnimationSc*>(t.aux.get());
            // The wreck shown in place of the flying model is the crash.
            if (damage->isDestroyed() || (heli && FrameViewShown(heli->DummyHeli.get()))) flags |= kDead;
            break;
        }
        case Role::Parachute:
            kind = ViewKind::Parachute;
            // The record is still written, with only the visible flag taken off.
            if (static_cast<const game::Parachute*>(t.main.get())->isDisabled) flags &= ~kVisible;
            break;
        case Role::Pickup: {
            kind = ViewKind::Pickup;
            const auto* pickup = static_cast<const player::Pickup*>(t.main.get());
            variant = float(int(pickup->kind));
            if (pickup->used()) flags &= ~kVisible;
            break;
        }
        case Role::Coin:
            kind = ViewKind::Pickup;
            variant = kPickupCoin;
            break;
        case Role::Grenade:
            kind = ViewKind::Grenade;
            if (static_cast<const player::Grenade*>(t.main.get())->exploded) flags |= kDead;
            break;
        case Role::DamageNumber: {
            kind = ViewKind::DamageNumber;
            const auto* number = static_cast<const game::AutoOffObject*>(t.main.get());
            // The amount is parsed back from the shown text: "25" gives 25, and text that does not
            // begin with a number gives 0.
            if (const engine::Text* text = number->canvasText.get()) value = std::strtof(text->text.c_str(), nullptr);
            break;
        }
        case Role::PlayerGun: {
            const auto* gun = static_cast<const player::WeaponUnit*>(t.main.get());
            const player::WeaponInventory* inv = gun->inventory.get();
            if (!inv || inv->current() != gun) return;  // only the gun in hand
            kind = ViewKind::PlayerGun;
            variant = float(inv->currentWeapon);
            // Held before the eyes: drawn from the camera's place, and only
            // while the player looks through its own eyes.
            const player::PlayerController* pc = inv->controller.get();
            if (camera_.mode == CameraMode::Player && pc && camera_.transform == pc->view.get()) {
                const engine::Transform::Pose eye = camera_.transform->worldPose();
                // The offset is in the eye's own axes, so it is turned by the eye's rotation
                // before it is added; otherwise the gun would not follow the view.
                position = eye.position + eye.rotation * settings_.gunInView;
                rotation = eye.rotation;
            } else {
                flags &= ~kVisible;
            }
            if (InWindow(gun->lastShotFrame)) flags |= kFiring;
            break;
        }
        case Role::Prop:
            kind = ViewKind::Prop;
            break;
        case Role::Bomb:
            kind = ViewKind::Objective;
            variant = kObjectiveBomb;
            value = static_cast<const game::BombDiffuse*>(t.main.get())->isDiffused ? 1 : 0;
            break;
        case Role::Trigger:
            kind = ViewKind::Objective;
            variant = kObjectiveTrigger;
            break;
        case Role::Barrel:
            kind = ViewKind::Barrel;
            break;
        // Neither role gets here, as Classify tracks no None and enemy guns return at the top.
        case Role::None:
        case Role::EnemyGun:
            return;
    }

    // The slot is taken only now, so the early returns above leave no blank record in the count.
    float* rec = Next();
    rec[field::kId] = float(obj->instanceId());
    rec[field::kKind] = float(int(kind));
    rec[field::kVariant] = variant;
    rec[field::kFlags] = float(flags);
    FrameViewPose(rec, position, rotation);
    FrameViewSize(rec, size);
    rec[field::kValue] = value;
    rec[field::kExtra] = extra;
}

void FrameView::WriteShots(const Tracked& t) {
    engine::Vector3 muzzle, hitPoint;
    engine::Quaternion aim;
    bool flash = false, hit = false;
    float hitVariant = 0;
    if (t.role == Role::EnemyGun) {
        const auto* gun = static_cast<const ai::AIGun*>(t.main.get());
        // A gun keeps only its last shot's mark, so several shots within one window give one
        // flash.
        if (!InWindow(gun->lastShotFrame)) return;
        flash = true;
        muzzle = gun->origin();
        const engine::Transform* from = gun->muzzle.get() ? gun->muzzle.get() : gun->transform();
        aim = from->rotation();
        if (gun->lastShot.hit) {
            hit = true;
            hitPoint = gun->lastShot.point;
            hitVariant = gun->lastShot.damage > 0 ? 1 : 0;  // 1: a body took it
        }
    } else if (t.role == Role::PlayerGun) {
        const auto* gun = static_cast<const player::WeaponUnit*>(t.main.get());
        const player::WeaponInventory* inv = gun->inventory.get();
        // A gun put away since its shot shows neither flash nor hit.
        if (!InWindow(gun->lastShotFrame) || !inv || inv->current() != gun) return;
        const player::PlayerController* pc = inv->controller.get();
        if (!pc) return;
        // Other weapon kinds give no flash but can still leave a hit mark.
        flash = gun->kind == player::WeaponKind::Firearm;
        const engine::Vector3 dir = pc->viewDirection();
        aim = engine::Quaternion::LookRotation(dir);
        // Starts from the player's view, not the drawing camera: the gun's offset turned to the
        // aim, then the reach further along it.
        muzzle = pc->viewOrigin() + aim * settings_.gunInView + dir * kFrameViewMuzzleReach;
        if (gun->lastShotHit) {
            hit = true;
            hitPoint = gun->lastHitPoint;
        }
    } else {
        return;
    }
    // Flash and hit records keep an id of 0 and name the gun's object in extra; for an enemy that
    // is the gun, not the soldier holding it.
    const float source = float(t.obj->instanceId());
    if (flash) {
        float* rec = Next();
        rec[field::kKind] = float(int(ViewKind::MuzzleFlash));
        rec[field::kFlags] = float(kVisible | kFiring);
        FrameViewPose(rec, muzzle, aim);
        FrameViewSize(rec, engine::Vector3::one());
        rec[field::kExtra] = source;
    }
    if (hit) {
        float* rec = Next();
        rec[field::kKind] = float(int(ViewKind::Hit));
        rec[field::kVariant] = hitVariant;
        rec[field::kFlags] = float(kVisible | kHit);
        FrameViewPose(rec, hitPoint, engine::Quaternion::identity());
        FrameViewSize(rec, engine::Vector3::one());
        rec[field::kExtra] = source;
    }
}

}  // namespace web
