// The player's fight: shots along the view, head shots, grenades, the reload,
// the aim ray and automatic fire, death and the deathmatch respawn, pickups.
#include <memory>
#include <string>
#include <vector>

#include "PlayerTestSupport.h"
#include "engine/DataFile.h"
#include "engine/SphereCollider.h"
#include "packages/ai/AgentHealth.h"
#include "packages/ai/AgentHitBox.h"
#include "packages/player/Grenade.h"
#include "packages/player/Pickup.h"
#include "packages/player/WeaponData.h"
#include "packages/player/WeaponSlots.h"

namespace {

using namespace player;

// What the game hears of the player's fight, in order.
class FightRecorder : public engine::Component {
public:
    engine::Ref<PlayerController> player;
    // Only health, kill streak, death and respawn calls go in here, since their order is tested.
    // Head shots, reloads and medkits are just counted, so they never disturb a comparison of the
    // whole list.
    std::vector<std::string> calls;
    // The handlers read these switches at every call, so a test can flip them after the wiring, as
    // the deathmatch and aim tests do.
    bool tdm = false;
    bool autoFire = false;
    bool enemyInSight = false;
    int headShots = 0, reloads = 0, medkits = 0;
    // Tests only compare this record with the one a target was handed; the number inside is never
    // read.
    ai::OwnerRecord record = std::make_shared<int>(56);
    ai::OwnerRecord attackerAtDeath;

    // Needs `player` set, since it wires straight into that controller's hooks. The recorder is
    // the owner of every handler, so the hooks fall back to unwired once it is destroyed.
    void Awake() override {
        auto& h = player->hooks;
        h.isTdm.Wire(this, [this] { return tdm; });
        h.autoShoot.Wire(this, [this] { return autoFire; });
        h.setEnemyDetected.Wire(this, [this](bool on) { enemyInSight = on; });
        h.currentInfo.Wire(this, [this] { return record; });
        h.addHeadShots.Wire(this, [this] { ++headShots; });
        h.reloadingFun.Wire(this, [this] { ++reloads; });
        h.medkitPickup.Wire(this, [this] { ++medkits; });
        // The cast drops the fraction, which keeps the entries short: 30.0f is logged as "reduce
        // 30".
        h.reducePlayerHealth.Wire(this, [this](float d) { calls.push_back("reduce " + std::to_string(int(d))); });
        h.resetPlayerHealth.Wire(this, [this](float v) { calls.push_back("reset " + std::to_string(int(v))); });
        h.activateNewPlayer.Wire(this, [this] { calls.push_back("activateNewPlayer"); });
        h.clearKillStreak.Wire(this, [this] { calls.push_back("clearKillStreak"); });
        h.checkKillStreak.Wire(this, [this] { calls.push_back("checkKillStreak"); });
        h.death.Wire(this, [this] {
            calls.push_back("death");
            // Copied during the call because the respawn clears lastAttacker; a test looking
            // afterwards would find null.
            attackerAtDeath = player->lastAttacker;
        });
        h.onRespawn.Wire(this, [this] { calls.push_back("onRespawn"); });
    }
};

// An AI body standing `z` metres ahead of the player, with one hit zone at the
// height of the player's eyes; it keeps the record of whoever hit it.
struct Target {
    ai::AgentHealth* health = nullptr;
    ai::AgentHitBox* zone = nullptr;
    ai::OwnerRecord hitBy;
};

class PlayerFight : public playertest::PlayerWorld {
protected:
    FightRecorder* game = nullptr;
    // Held by pointer so that a Target keeps its address when the vector grows. The killedBy
    // handlers and the references held by the tests both rely on that.
    std::vector<std::unique_ptr<Target>> targets;

    // The order matters. The recorder is wired before the player starts, and the gun is selected
    // after it, because the start puts its own first weapon in hand. Damage 20 and range 100 are
    // the figures the expected values below are worked out from.
    void SetUp() override {
        PlayerWorld::SetUp();
        game = engine::GameObject::Create("Recorder")->AddComponent<FightRecorder>();
        game->player = rig.controller;
        // Woken after the rig: re-run its wiring now the player is set.
        game->Awake();
        StartPlayer();
        ASSERT_TRUE(inv().SelectWeapon(kFirstShopGunSlot));
        gun().damage = 20;
        gun().range = 100;
    }
    WeaponUnit& gun() { return slot(kFirstShopGunSlot); }

    Target& AddTarget(float z, ai::HitZone kind, const std::string& tag, float x = 0) {
        auto t = std::make_unique<Target>();
        engine::GameObject* root = engine::GameObject::Create("Soldier");
        root->setTag(tag);
        root->transform()->setPosition({x, 0, z});
        t->health = root->AddComponent<ai::AgentHealth>();
        // Tests go on reading a target through plain pointers after it has died, so the body must
        // not be cleared away on death.
        t->health->removeDelay = -1;
        Target* raw = t.get();
        t->health->hooks.killedBy.Wire([raw](ai::OwnerRecord r) { raw->hitBy = std::move(r); });
        engine::GameObject* part = engine::GameObject::Create(kind == ai::HitZone::Head ? "Head" : "Body", root);
        part->transform()->localPosition = {0, 1.6f, 0};
        // The sphere is 0.3 m wide to each side at eye height. A target at x = 0 lies on the line
        // of fire, while one at x = 3 spans 2.7 to 3.3 and is missed.
        part->AddComponent<engine::SphereCollider>()->radius = 0.3f;
        t->zone = part->AddComponent<ai::AgentHitBox>();
        t->zone->zone = kind;
        // With the fixture's gun a head zone costs 20 * 2 = 40 and a body zone 20.
        t->zone->multiplier = kind == ai::HitZone::Head ? 2.0f : 1.0f;
        t->zone->health = t->health;
        // The move empties `t`, which is why `raw` was taken earlier; it still points at the same
        // Target, now owned by the vector.
        targets.push_back(std::move(t));
        return *raw;
    }
    // Starts the targets (their health is set from the strength then).
    void Settle() { w.Step(); }
};

// ---- shots

struct ShotCase {
    const char* name;
    ai::HitZone zone;
    const char* tag;
    // May be negative: health is not clamped at zero, so an enemy head shot leaves 50 - 1000 =
    // -950. The zone's multiplier does not apply to that 1000.
    float healthAfter;  // from 50
    int headShots;
};

class Shot : public PlayerFight, public testing::WithParamInterface<ShotCase> {};

TEST_P(Shot, DealsTheGunsDamageThroughTheZoneAndAHeadShotKillsAnEnemyWith1000) {
    const ShotCase c = GetParam();
    Target& t = AddTarget(5, c.zone, c.tag);
    Settle();
    ASSERT_TRUE(rig.controller->Fire());
    EXPECT_FLOAT_EQ(t.health->health, c.healthAfter);
    EXPECT_EQ(t.health->isDead(), c.healthAfter <= 0);
    EXPECT_EQ(game->headShots, c.headShots);
    EXPECT_EQ(t.hitBy, game->record);
    EXPECT_TRUE(t.health->killedByPlayer);
    // A dead body takes no more head shots.
    w.Step(60);
    // A second later the gun is fired again, whatever it returns. The count must stay at 1 for the
    // dead enemy and at 0 for the friend and the body shot.
    rig.controller->Fire();
    EXPECT_EQ(game->headShots, c.headShots);
}

INSTANTIATE_TEST_SUITE_P(
    Zones, Shot,
    testing::Values(ShotCase{"EnemyHead", ai::HitZone::Head, "Enemy", 50 - 1000, 1},
                    ShotCase{"FriendHead", ai::HitZone::Head, "Friend", 50 - 40, 0},
                    ShotCase{"EnemyBody", ai::HitZone::Body, "Enemy", 50 - 20, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Three bodies share the scene: one in front, one behind it on the same line, one off to the side.
// One shot may cost only the first its 20, leaving 30.
TEST_F(PlayerFight, AShotHitsTheNearerSoldierOnlyAndNothingBeyondTheGunsRange) {
    Target& near = AddTarget(5, ai::HitZone::Body, "Enemy");
    Target& far = AddTarget(10, ai::HitZone::Body, "Enemy");
    Target& aside = AddTarget(5, ai::HitZone::Body, "Enemy", 3);
    Settle();
    ASSERT_TRUE(rig.controller->Fire());
    EXPECT_FLOAT_EQ(near.health->health, 30);
    EXPECT_FLOAT_EQ(far.health->health, 50);
    EXPECT_FLOAT_EQ(aside.health->health, 50);

    near.health->gameObject()->SetActive(false);
    // The far body's front edge is at 10 - 0.3 = 9.7 m, beyond a range of 8. Fire() must still
    // succeed, so the unchanged 50 comes from the range and not from a refused shot.
    gun().range = 8;
    w.Step(60);
    ASSERT_TRUE(rig.controller->Fire());
    EXPECT_FLOAT_EQ(far.health->health, 50);
}

TEST_F(PlayerFight, AReloadStartsWhenTheMagazineIsEmptyWithItsCue) {
    Target& t = AddTarget(5, ai::HitZone::Body, "Enemy");
    t.health->health = 1e6f;
    gun().magazine = 3;
    gun().reloadTime = 1;
    gun().fireInterval = 0.1f;
    for (int shot = 0; shot < 3; ++shot) {
        EXPECT_TRUE(rig.controller->Fire()) << shot;
        // Seven frames are about 0.117 s, just over the fire interval of 0.1 s. Six would be
        // exactly 0.1 s and could fail on rounding.
        w.Step(7);
    }
    EXPECT_EQ(game->reloads, 1);
    EXPECT_TRUE(gun().reloading());
    EXPECT_FALSE(rig.controller->Fire());
    // The reload began with the third shot, and 7 frames of it passed in the loop. Adding 52 makes
    // 59, one short of the 60 frames in a one-second reload; the next single step completes it.
    w.Step(60 - 7 - 1);
    EXPECT_FALSE(rig.controller->Fire());
    w.Step();
    EXPECT_TRUE(rig.controller->Fire());
    // The shot after the reload takes one round from a full magazine of three, so no second cue is
    // due.
    EXPECT_EQ(game->reloads, 1);
}

// ---- the aim ray

struct AimCase {
    const char* tag;
    bool autoFire;
    bool detected;
    bool shot;
};

class Aim : public PlayerFight, public testing::WithParamInterface<AimCase> {};

// Detection and firing are checked apart: with automatic fire off an enemy is still reported but
// not shot, and a friend is neither reported nor shot even with it on.
TEST_P(Aim, TellsTheGameAboutAnEnemyInViewAndFiresWhileAutomaticFireIsOn) {
    const AimCase c = GetParam();
    Target& t = AddTarget(20, ai::HitZone::Body, c.tag);
    game->autoFire = c.autoFire;
    Settle();
    w.Step();
    EXPECT_EQ(game->enemyInSight, c.detected);
    // Compared with "less than" because the number of shots fired by now is not what is tested.
    EXPECT_EQ(t.health->health < 50, c.shot);
    // Gone from the view, the aim is free again.
    t.health->gameObject()->SetActive(false);
    w.Step();
    EXPECT_FALSE(game->enemyInSight);
}

INSTANTIATE_TEST_SUITE_P(Targets, Aim,
                         testing::Values(AimCase{"Enemy", true, true, true}, AimCase{"Enemy", false, true, false},
                                         AimCase{"Friend", true, false, false}));

// ---- grenades

TEST_F(PlayerFight, AGrenadesBlastDamagesEveryBodyInItsRadiusOnceWithTheThrowersRecord) {
    Target& inside = AddTarget(3, ai::HitZone::Body, "Enemy");
    // A second zone of the same body in the radius: still one blast for it.
    engine::GameObject* head = engine::GameObject::Create("Head", inside.health->gameObject());
    head->transform()->localPosition = {0, 1.9f, 0};
    head->AddComponent<engine::SphereCollider>()->radius = 0.2f;
    // Shares the body's health, so a blast counted per zone would take 80 and leave -30 instead of
    // 10.
    head->AddComponent<ai::AgentHitBox>()->health = inside.health;
    Target& outside = AddTarget(9, ai::HitZone::Body, "Enemy");
    // A zone round it that reaches into the radius (an aim lock's) is not its body.
    engine::GameObject* lockZone = engine::GameObject::Create("LockZone", outside.health->gameObject());
    lockZone->transform()->localPosition = {0, 1.6f, 0};
    auto* reach = lockZone->AddComponent<engine::SphereCollider>();
    // From 9 m away this sphere reaches in to 4.5 m, inside the blast radius of 5, while the
    // body's own zone stays outside at 8.7 m.
    reach->radius = 4.5f;
    reach->isTrigger = true;
    Settle();
    engine::Ref<Grenade> g = Grenade::Throw({0, 1.6f, 0}, {}, 1.0f, 5.0f, 40, game->record, rig.body);
    // Without gravity the grenade does not drop during its fuse, so the distances above hold from
    // its starting point.
    g->gravity = 0;
    // The one-second fuse is 60 frames long. At 59 nobody may be hurt yet; two more steps carry it
    // past the end.
    w.Step(59);
    EXPECT_FLOAT_EQ(inside.health->health, 50);
    w.Step(2);
    EXPECT_FLOAT_EQ(inside.health->health, 10);
    EXPECT_EQ(inside.hitBy, game->record);
    EXPECT_FLOAT_EQ(outside.health->health, 50);
    // The thrower stands at the centre of the blast and must come out unhurt.
    EXPECT_FLOAT_EQ(rig.controller->hitPoints, 100);
    EXPECT_FALSE(g) << "the burst grenade is removed";
}

TEST_F(PlayerFight, AThrownGrenadeFliesAlongTheViewAndBurstsAtTheEndOfItsFuse) {
    Target& t = AddTarget(6, ai::HitZone::Body, "Enemy");
    Settle();
    ASSERT_TRUE(inv().SelectWeapon(kGrenadeSlot));
    WeaponUnit& grenade = slot(kGrenadeSlot);
    // Six metres a second for a one-second fuse carries the grenade about 6 m forward, to where
    // the target stands. Damage of 150 is well above the target's 50 health.
    grenade.throwSpeed = 6;
    grenade.fuse = 1;
    grenade.damage = 150;
    ASSERT_TRUE(rig.controller->Fire());
    w.Step(61);
    EXPECT_TRUE(t.health->isDead());
    EXPECT_EQ(t.hitBy, game->record);
}

// ---- death and respawn

TEST_F(PlayerFight, ADeathmatchDeathRunsTheRespawnInItsOrder) {
    game->tdm = true;
    auto attacker = std::make_shared<int>(7);
    rig.controller->TakeDamage(30, attacker);
    // 100 - 30 - 80 is below zero, so this second hit is the fatal one.
    rig.controller->TakeDamage(80);  // a blast nobody claims keeps the last attacker
    const std::vector<std::string> atDeath{"reduce 30", "reduce 80", "clearKillStreak", "checkKillStreak", "death"};
    EXPECT_EQ(game->calls, atDeath);
    EXPECT_EQ(game->attackerAtDeath, attacker);
    EXPECT_FALSE(rig.rig->activeSelf());
    EXPECT_FALSE(rig.controller->Fire());
    rig.controller->TakeDamage(10);  // no hit lands on a dead player
    // Comparing sizes is enough: the list matched a moment ago and is only ever added to.
    EXPECT_EQ(game->calls.size(), atDeath.size());

    // Turns the delay from seconds into frames at 60 a second; the extra frame covers the fraction
    // lost in the cast.
    w.Step(int(rig.controller->respawnDelay * 60) + 1);
    std::vector<std::string> all = atDeath;
    // Health is reported as "reduce 0" both before and after onRespawn, and the reset to 100 comes
    // last.
    for (const char* call : {"activateNewPlayer", "reduce 0", "onRespawn", "reduce 0", "reset 100"}) all.push_back(call);
    EXPECT_EQ(game->calls, all);
    EXPECT_TRUE(rig.rig->activeSelf());
    EXPECT_FLOAT_EQ(rig.controller->hitPoints, 100);
    EXPECT_FALSE(rig.controller->isDead());
    EXPECT_EQ(rig.controller->lastAttacker, nullptr);
    // The respawn reads the equipped gun from the mission again, which is still gun 0, and refills
    // it as at the start.
    EXPECT_EQ(inv().currentWeapon, kFirstShopGunSlot);
    EXPECT_EQ(slot(kFirstShopGunSlot).ammo, kFirstWeaponRounds);
}

TEST_F(PlayerFight, OutsideADeathmatchADeathIsReportedOnceAndTheBodyStaysDown) {
    rig.controller->TakeDamage(150);
    rig.controller->TakeDamage(20);
    // Ten seconds pass without a respawn call. The kill streak hooks stay silent too, and the
    // second hit leaves no trace, since the player was already dead.
    w.Step(600);
    const std::vector<std::string> calls{"reduce 150", "death"};
    EXPECT_EQ(game->calls, calls);
    EXPECT_TRUE(rig.controller->isDead());
}

// The hit is dropped entirely: no health is lost, no hook is called and the attacker is not
// remembered.
TEST_F(PlayerFight, WhileInvulnerableHitsCostNothing) {
    rig.controller->invulnerable = true;
    rig.controller->TakeDamage(500, std::make_shared<int>(3));
    EXPECT_FLOAT_EQ(rig.controller->hitPoints, 100);
    EXPECT_TRUE(game->calls.empty());
    EXPECT_EQ(rig.controller->lastAttacker, nullptr);
}

// ---- pickups

TEST_F(PlayerFight, APickupWalkedOverIsCollectedOnce) {
    engine::GameObject* obj = engine::GameObject::Create("GunPickup");
    obj->transform()->setPosition({0, 0, 30});
    auto* zone = obj->AddComponent<engine::SphereCollider>();
    zone->radius = 1;
    zone->isTrigger = true;
    engine::Ref<Pickup> pickup = obj->AddComponent<Pickup>();
    pickup->kind = PickupKind::Gun;
    pickup->slot = SlotOfGun(7);
    ASSERT_FALSE(slot(SlotOfGun(7)).owned);
    const int rounds = slot(SlotOfGun(7)).ammo;
    // The pickup lies 30 m away, so this frame passes without contact; the player is then moved
    // onto it.
    w.Step();
    rig.body->transform()->setPosition({0, 0, 30});
    w.Step(2);
    EXPECT_FALSE(pickup) << "collected, the pickup is removed";
    EXPECT_TRUE(slot(SlotOfGun(7)).owned);
    // The gun's built-in rounds are added to what the slot already held, rather than replacing it.
    EXPECT_EQ(slot(SlotOfGun(7)).ammo, rounds + slot(SlotOfGun(7)).builtInAmmo);
    EXPECT_EQ(inv().currentWeapon, SlotOfGun(7));
    EXPECT_EQ(engine::GameObject::Find("GunPickup"), nullptr);
}

// Collect() is called directly, with no contact and no frame in between. A pickup that gave its
// thing refuses a second time, while a refused one stays unused.
TEST_F(PlayerFight, EachPickupGivesItsOwnThing) {
    Pickup* medkit = engine::GameObject::Create("M")->AddComponent<Pickup>();
    medkit->kind = PickupKind::Medkit;
    Pickup* grenades = engine::GameObject::Create("G")->AddComponent<Pickup>();
    grenades->kind = PickupKind::Grenades;
    grenades->rounds = 3;
    Pickup* nothing = engine::GameObject::Create("N")->AddComponent<Pickup>();
    nothing->kind = PickupKind::Gun;
    nothing->slot = kKnifeSlot;  // no gun: refused, left lying
    const int before = slot(kGrenadeSlot).ammo;

    EXPECT_TRUE(medkit->Collect(*rig.controller));
    EXPECT_FALSE(medkit->Collect(*rig.controller));
    EXPECT_EQ(game->medkits, 1);
    EXPECT_TRUE(grenades->Collect(*rig.controller));
    EXPECT_EQ(slot(kGrenadeSlot).ammo, before + 3);
    EXPECT_EQ(mission->grenadeTexts, 1);
    EXPECT_FALSE(nothing->Collect(*rig.controller));
    EXPECT_FALSE(nothing->used());
}

// ---- the guns' data

TEST(WeaponData, TheShippedFileNamesOnlyWeaponsTheRigHas) {
    engine::World w;
    w.SetData(std::make_unique<engine::MemoryDataSource>());
    // The knife has no "magazine" entry and is still accepted, so that field is optional; the
    // other three are given for both weapons.
    const auto stats = ParseWeaponStats(
        R"({"weapons": [{"name": "Knife", "damage": 50, "range": 2, "fireInterval": 0.5},
                        {"name": "SMG", "damage": 18, "range": 50, "fireInterval": 0.07, "magazine": 40}]})",
        "weapons.json");
    PlayerRig r = BuildPlayerRig();
    ApplyWeaponStats(*r.inventory, stats);
    EXPECT_FLOAT_EQ(r.inventory->weapon(kKnifeSlot)->range, 2);
    EXPECT_EQ(r.inventory->weapon(SlotOfGun(2))->magazine, 40);
}

TEST(WeaponData, BadEntriesAreRefusedNamingTheField) {
    engine::World w;
    PlayerRig r = BuildPlayerRig();
    // In order: negative damage, missing fire interval, negative magazine, a range far too large,
    // the same weapon twice, a list that is a number, and JSON that breaks off.
    const char* bad[] = {
        R"({"weapons": [{"name": "SMG", "damage": -1, "range": 50, "fireInterval": 0.1}]})",
        R"({"weapons": [{"name": "SMG", "damage": 1, "range": 50}]})",
        R"({"weapons": [{"name": "SMG", "damage": 1, "range": 50, "fireInterval": 0.1, "magazine": -2}]})",
        R"({"weapons": [{"name": "SMG", "damage": 1, "range": 1e30, "fireInterval": 0.1}]})",
        R"({"weapons": [{"name": "SMG", "damage": 1, "range": 5, "fireInterval": 0.1},
                        {"name": "SMG", "damage": 1, "range": 5, "fireInterval": 0.1}]})",
        R"({"weapons": 3})",
        "{",
    };
    for (const char* text : bad) EXPECT_THROW(ParseWeaponStats(text, "weapons.json"), engine::DataError) << text;
    // Parsing accepts any weapon name; only applying the stats to an inventory shows that the rig
    // has no such weapon, so the error is expected there.
    const auto unknown = ParseWeaponStats(
        R"({"weapons": [{"name": "Railgun", "damage": 1, "range": 5, "fireInterval": 0.1}]})", "weapons.json");
    EXPECT_THROW(ApplyWeaponStats(*r.inventory, unknown), engine::DataError);
}

}  // namespace
