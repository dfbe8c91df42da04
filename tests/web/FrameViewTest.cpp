// The frame view of a real map scene: the fighters with their kinds, sides and
// places, the map's boxes with their colliders' sizes, deaths, shots and the
// floating numbers, and a buffer that stays put through a steady fight.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "WebSceneFixture.h"
#include "engine/BoxCollider.h"
#include "game/frontend/SquadSelection.h"
#include "game/props/AutoOffObject.h"
#include "game/frontend/EnableGame.h"
#include "game/mission/HeliAnimationSc.h"
#include "packages/player/Grenade.h"
#include "packages/ai/AgentHealth.h"
#include "packages/ai/Combatant.h"
#include "packages/player/WeaponInventory.h"
#include "packages/player/WeaponUnit.h"
#include "scenes/MapData.h"
#include "scenes/MapTemplates.h"
#include "web/core/PageReader.h"
#include "web/core/SoundFeed.h"

namespace {

using web::ViewKind;
using webtest::OfKind;
using webtest::RecordOf;
using webtest::Records;
using webtest::ViewRec;

// The world w, the settings and the helpers that start missions all come from WebSceneTest. The
// pattern in the tests is the same: step the world, call Fill, then read the records with Records.
class FrameViewTest : public webtest::WebSceneTest {};

TEST_F(FrameViewTest, AMissionsPlayerAndSoldiersCarryTheirKindSideAndPlaceAndFollowTheEngine) {
    ASSERT_TRUE(Fight(0, 31, 3));
    web::FrameView view(settings);
    // Records reads what the latest Fill wrote, so each change of the world needs a new Fill
    // before its effect can be checked.
    view.Fill(w);
    std::vector<ViewRec> all = Records(view);

    const auto me = RecordOf(all, gm()->_activePlayer.get());
    ASSERT_TRUE(me);
    EXPECT_EQ(me->kind, int(ViewKind::Player));
    EXPECT_FALSE(me->has(web::kVisible)) << "seen through its own eyes, the body is not drawn";
    // An unhurt fighter reads 1 here, while the soldier killed in a later test reads 0.
    EXPECT_FLOAT_EQ(me->value, 1);

    const std::vector<game::tdmAI*> enemies = Soldiers(true);
    // The equal count and the lookup of each soldier below belong together: the lookup alone would
    // miss a stray extra record, and the count alone would miss a wrong one.
    EXPECT_EQ(OfKind(all, ViewKind::Soldier).size(), enemies.size()) << "one record per soldier standing, no more";
    std::vector<engine::Vector3> before;
    for (game::tdmAI* soldier : enemies) {
        const auto r = RecordOf(all, soldier->gameObject());
        ASSERT_TRUE(r) << soldier->name();
        EXPECT_EQ(r->kind, int(ViewKind::Soldier));
        EXPECT_EQ(r->variant, 1) << "the enemy's side";
        EXPECT_EQ(int(r->extra), game::SquadSelection::SquadNumber) << "the drawn squad's faction";
        EXPECT_TRUE(r->has(web::kVisible));
        EXPECT_FALSE(r->has(web::kDead));
        webtest::ExpectNear(r->position, soldier->transform()->position(), "where the engine has it");
        webtest::ExpectNear(r->rotation, soldier->transform()->rotation(), "turned as the engine has it");
        // Places are kept in the order of enemies, so before[i] and enemies[i] stay the same
        // soldier when they are compared after the steps.
        before.push_back(r->position);
    }

    // A second later the records have moved with the bodies.
    w.Step(Frames(1));
    view.Fill(w);
    all = Records(view);
    bool moved = false;
    for (size_t i = 0; i < enemies.size(); ++i) {
        // A soldier may have gone inactive during that second. It then has no record, and the
        // lookup below would fail for a reason this test isn't about.
        if (!enemies[i]->gameObject()->activeInHierarchy()) continue;
        const auto r = RecordOf(all, enemies[i]->gameObject());
        ASSERT_TRUE(r);
        webtest::ExpectNear(r->position, enemies[i]->transform()->position(), "followed");
        // One soldier that moved more than 0.05 units is enough, as others may stand still. The
        // threshold keeps tiny shifts from counting as walking.
        moved = moved || engine::Vector3::Distance(r->position, before[i]) > 0.05f;
    }
    EXPECT_TRUE(moved) << "no soldier walked: the case shows nothing";
}

// Goes through the friendly bots, then the enemies, and fails if either team is empty, since a
// loop over no bots would pass without checking anything.
TEST_F(FrameViewTest, ADeathmatchShowsBothTeamsEachOnItsSide) {
    ASSERT_TRUE(Deathmatch());
    web::FrameView view(settings);
    view.Fill(w);
    const std::vector<ViewRec> all = Records(view);
    for (bool enemies : {false, true}) {
        const std::vector<game::tdmAI*> team = Soldiers(enemies);
        ASSERT_FALSE(team.empty()) << (enemies ? "no enemy bots" : "no friendly bots");
        for (game::tdmAI* bot : team) {
            const auto r = RecordOf(all, bot->gameObject());
            ASSERT_TRUE(r) << bot->name();
            EXPECT_EQ(r->kind, int(ViewKind::Soldier));
            // The side is compared with the bot's own team and then with the fixed numbers 0 for
            // friends and 1 for enemies, so a change in the engine's numbering shows up as well as
            // one in the view's.
            EXPECT_EQ(r->variant, bot->GetComponent<ai::Combatant>()->team);
            EXPECT_EQ(r->variant, enemies ? 1 : 0);
            // The cast is needed for -1, which stands for no faction, to compare as a whole
            // number. Faction 0 is a real one, so 0 could not be used for none.
            EXPECT_EQ(int(r->extra), enemies ? 0 : -1) << "the deathmatch's enemies are the army; friends have none";
        }
    }
}

TEST_F(FrameViewTest, EveryMapBoxIsDrawnAtItsColliderWithItsSize) {
    // Each map is loaded into the same world w, while the view is made anew every round, so
    // nothing it holds from one map reaches the next.
    for (int map = 0; map < 4; ++map) {
        SCOPED_TRACE("map " + std::to_string(map));
        ASSERT_TRUE(Mission(game::GameMode::LevelBased, map, 4));
        const scenes::MapData data = scenes::LoadMapData(w.activeScene());
        web::FrameView view(settings);
        view.Fill(w);
        const std::vector<ViewRec> all = Records(view);
        // Guards against boxes drawn twice or drawn without being in the map's data. The loop
        // below finds only those missing or wrong.
        EXPECT_EQ(OfKind(all, ViewKind::MapBox).size(), data.staticBoxes.size());
        for (const scenes::StaticBox& box : data.staticBoxes) {
            // Scene objects are matched to the map's data by name under game_Static, so a box
            // renamed on one side alone fails here and not at the size check.
            engine::GameObject* obj = Find("game_Static/" + box.name);
            ASSERT_TRUE(obj) << box.name;
            const auto r = RecordOf(all, obj);
            ASSERT_TRUE(r) << box.name;
            EXPECT_EQ(r->kind, int(ViewKind::MapBox));
            const auto* collider = obj->GetComponent<engine::BoxCollider>();
            webtest::ExpectNear(r->size, collider->size, box.name.c_str());
            // The place expected is the centre of the collider's bounds, not the object's own
            // position. The two differ as soon as a collider is set off from its object, and the
            // box would then be drawn beside what it blocks.
            webtest::ExpectNear(r->position, collider->bounds().center(), box.name.c_str());
            EXPECT_EQ(r->extra, box.tag == "Ground" ? 1 : 0) << box.name;
        }
    }
}

TEST_F(FrameViewTest, ASoldierKilledIsFlaggedDeadAndHitThenLeavesWithItsBody) {
    ASSERT_TRUE(Fight(0, 31, 1));
    web::FrameView view(settings);
    game::tdmAI* soldier = Soldiers(true).front();
    engine::GameObject* body = soldier->gameObject();
    // The body is removed later in the test, so a plain pointer could not be asked whether it
    // still exists. The Ref can, and the wait and the last loop both test it before use.
    engine::Ref<engine::GameObject> kept = body;
    view.Fill(w);
    ASSERT_TRUE(RecordOf(Records(view), body));
    EXPECT_FALSE(RecordOf(Records(view), body).value().has(web::kDead));

    // The damage is far above a soldier's health, so one blow kills. It falls between two ticks,
    // and the step after it is the frame in which both the death and the hit must show.
    body->GetComponent<ai::AgentHealth>()->ApplyDamage({1e6f, {}, true, false});
    w.Step();
    view.Fill(w);
    const auto dead = RecordOf(Records(view), body);
    ASSERT_TRUE(dead) << "a body stays a while after its death";
    EXPECT_TRUE(dead->has(web::kDead));
    EXPECT_TRUE(dead->has(web::kHit)) << "hit in this frame";
    EXPECT_FLOAT_EQ(dead->value, 0);

    // One more tick separates the two flags: the hit mark must be gone, while the record itself is
    // still there because the body is.
    w.Step();
    view.Fill(w);
    ASSERT_TRUE(RecordOf(Records(view), body));
    EXPECT_FALSE(RecordOf(Records(view), body).value().has(web::kHit)) << "a hit marks one frame";

    ASSERT_TRUE(StepUntil([&] { return !kept || !kept->activeInHierarchy(); }, 10)) << "the body never went";
    view.Fill(w);
    // If the body was only switched off, its id must not appear among the records. If it was
    // destroyed there is no id left to ask for, and 0 is compared in its place.
    for (const ViewRec& r : Records(view)) EXPECT_NE(r.id, kept ? kept->instanceId() : 0u);
}

TEST_F(FrameViewTest, AShotAddsOneMuzzleFlashOneHitMarkAndOneSound) {
    game::GameManager* g = Fight(0, 31, 1);
    ASSERT_TRUE(g);
    // The test counts exactly one shot, so the fire button has to be the only thing that fires.
    // With a soldier held in the sights, automatic shooting would add its own.
    g->AutoShootSettings(false);
    player::PlayerController& pc = Player();
    // Player and soldier both get a billion points, so neither dies under fire before the counting
    // is done, which would change the records looked up below.
    pc.maxHitPoints = pc.hitPoints = 1e9f;
    // A soldier just ahead, square in the sights, held there.
    game::tdmAI* soldier = Soldiers(true).front();
    soldier->GetComponent<ai::AgentHealth>()->health = 1e9f;
    // Puts the soldier 4 units along the line of sight and then 1.15 down. With a level view the
    // line passes 1.15 above the soldier's origin and so meets the body, not the ground at its
    // feet.
    auto place = [&] {
        soldier->transform()->setPosition(pc.viewOrigin() + pc.viewDirection() * 4.0f -
                                          engine::Vector3::up() * 1.15f);
    };
    web::FrameView view(settings);
    web::SoundFeed sounds(settings);
    place();
    w.Step(Frames(0.5f));  // any gun of the player ready again
    // Fill and Drain are called here only to use up what happened in the half second before.
    // Without them an earlier shot or sound could be counted as this one's.
    view.Fill(w);
    sounds.Drain(w);
    const player::WeaponUnit* gun = pc.weapons->current();
    ASSERT_TRUE(gun);
    const int shotsBefore = gun->shotsFired;

    touch::TouchInput::current()->SetButton("Fire", true);
    // The soldier has had half a second to walk since the first placing, so it is put back just
    // before the tick that fires.
    place();
    // The button is down for exactly one tick. Held through the two steps that follow, it could
    // fire the gun again.
    w.Step();
    touch::TouchInput::current()->SetButton("Fire", false);
    w.Step(2);  // the page's frame may run several ticks: the shot was in the first
    ASSERT_EQ(gun->shotsFired, shotsBefore + 1) << "the fire button fired once";

    // The extra field of a flash or hit mark carries the id of the gun that fired. Filtering on it
    // leaves out shots by the soldier, who is free to fire during these ticks.
    auto countShots = [&](const std::vector<ViewRec>& all, ViewKind kind) {
        return std::count_if(all.begin(), all.end(), [&](const ViewRec& r) {
            return r.kind == int(kind) && uint32_t(r.extra) == gun->gameObject()->instanceId();
        });
    };
    // Clip and source must both match, as another gun may play the same clip and this gun may play
    // others.
    auto countSounds = [&](const std::string& json) {
        int n = 0;
        for (const auto& e : nlohmann::json::parse(json))
            if (e["clip"] == settings.playerShot.clip && e["source"] == gun->gameObject()->instanceId()) ++n;
        return n;
    };
    // Three ticks have passed since the last Fill and the shot fell in the first. The view has to
    // gather events from all of them, not just from the latest tick.
    view.Fill(w);
    std::vector<ViewRec> all = Records(view);
    EXPECT_EQ(countShots(all, ViewKind::MuzzleFlash), 1);
    EXPECT_EQ(countShots(all, ViewKind::Hit), 1) << "the shot met the soldier";
    EXPECT_TRUE(RecordOf(all, soldier->gameObject()).value().has(web::kHit));
    // A shot marks two records as firing, the gun's and that of the player who holds it.
    EXPECT_TRUE(RecordOf(all, gun->gameObject()).value().has(web::kFiring));
    EXPECT_TRUE(RecordOf(all, pc.gameObject()).value().has(web::kFiring));
    EXPECT_EQ(countSounds(sounds.Drain(w)), 1);

    // Read again without a tick: the same frame, the same flash; the sound was told.
    view.Fill(w);
    EXPECT_EQ(countShots(Records(view), ViewKind::MuzzleFlash), 1);
    EXPECT_EQ(countSounds(sounds.Drain(w)), 0);

    w.Step();
    view.Fill(w);
    all = Records(view);
    EXPECT_EQ(countShots(all, ViewKind::MuzzleFlash), 0) << "a flash lasts the frame of its shot";
    EXPECT_EQ(countShots(all, ViewKind::Hit), 0);
    EXPECT_FALSE(RecordOf(all, gun->gameObject()).value().has(web::kFiring));
    EXPECT_EQ(countSounds(sounds.Drain(w)), 0);
}

TEST_F(FrameViewTest, TheBufferStaysPutThroughASteadyFight) {
    ASSERT_TRUE(Fight(0, 31, 3));
    web::FrameView view(settings);
    // Warm-up: the buffer may still grow in these first three seconds. Its address and capacity
    // are noted only afterwards, and from then on must not change, since a reader that keeps the
    // pointer would otherwise look at freed memory.
    for (int f = 0; f < Frames(3); ++f) {
        w.Step();
        view.Fill(w);
    }
    const float* data = view.data();
    const std::size_t capacity = view.capacity();
    int most = 0;
    for (int f = 0; f < Frames(3); ++f) {
        w.Step();
        most = std::max(most, view.Fill(w));
        EXPECT_EQ(view.data(), data) << "frame " << f;
        EXPECT_EQ(view.capacity(), capacity) << "frame " << f;
    }
    // Shows that the steady buffer was really in use: in the fullest frame Fill must have reported
    // more than 20 records.
    EXPECT_GT(most, 20);
}

TEST_F(FrameViewTest, WhatAMissionMakesAndShowsIsDrawnAsItsKind) {
    game::GameManager* g = Mission(game::GameMode::BombDiffuse, 0, 4);  // level 4 on: no intro, the barrels out
    ASSERT_TRUE(g);
    w.Step();
    g->DisableObjectiveWindow();
    w.Step();
    // Each case holds a function and not an object, so nothing is made until the loop below runs
    // it. The objects stand 3 units apart, from x 0 to x 15, so no two share a place.
    struct Case {
        const char* what;
        std::function<engine::GameObject*()> make;
        ViewKind kind;
        int variant;
    };
    const std::vector<engine::Prefab> pickups = scenes::PickupTemplates();
    auto at = [](float x) { return engine::Vector3{x, 0.5f, 30}; };
    const Case cases[] = {
        {"a medkit", [&] { return engine::Instantiate(pickups[0], at(0), {}); }, ViewKind::Pickup, web::kPickupMedkit},
        {"grenades", [&] { return engine::Instantiate(pickups[1], at(3), {}); }, ViewKind::Pickup, web::kPickupGrenades},
        {"a gun", [&] { return engine::Instantiate(pickups[2], at(6), {}); }, ViewKind::Pickup, web::kPickupGun},
        {"a coin", [&] { return engine::Instantiate(scenes::CoinTemplate(), at(9), {}); }, ViewKind::Pickup, web::kPickupCoin},
        {"a helicopter", [&] { return engine::Instantiate(scenes::HelicopterTemplates().at(0), at(12), {}); },
         ViewKind::Helicopter, 0},
        {"a grenade", [&] { return player::Grenade::Throw(at(15), {}, 5, 3, 10, {}, nullptr)->gameObject(); },
         ViewKind::Grenade, 0},
    };
    std::vector<engine::GameObject*> made;
    // Filled in the order of cases, which lets made[i] be checked against cases[i] further down.
    for (const Case& c : cases) made.push_back(c.make());
    // The damage number needs a body to appear at. The player serves if the mission has no enemy
    // standing at this moment.
    engine::GameObject* soldier = Soldiers(true).empty() ? Player().gameObject() : Soldiers(true).front()->gameObject();
    g->DamagePrint(37, soldier->transform());

    web::FrameView view(settings);
    // There is no step between making the objects and this Fill, nor before the positions are
    // compared, so even the thrown grenade is still where its record says.
    view.Fill(w);
    const std::vector<ViewRec> all = Records(view);
    for (size_t i = 0; i < made.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        const auto r = RecordOf(all, made[i]);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->kind, int(cases[i].kind));
        EXPECT_EQ(r->variant, cases[i].variant);
        webtest::ExpectNear(r->position, made[i]->transform()->position(), "in its place");
    }
    // The scene's own: every barrel, and the bombs the mission shows.
    size_t bombs = 0;
    // Adding the bool counts just the bombs that are active. The mission may hold others that it
    // doesn't show, and those must have no record.
    for (const auto& bomb : g->bombPointsOne) bombs += bomb->activeInHierarchy();
    for (const auto& bomb : g->bombPointsTwo) bombs += bomb->activeInHierarchy();
    ASSERT_GT(bombs, 0u) << "no bomb shown: the case shows little";
    const std::vector<ViewRec> objectives = OfKind(all, ViewKind::Objective);
    // Bombs are picked out by variant because objectives of other sorts may share the kind.
    EXPECT_EQ(std::count_if(objectives.begin(), objectives.end(), [](const ViewRec& r) { return r.variant == web::kObjectiveBomb; }),
              std::ptrdiff_t(bombs));
    const auto& barrels = game::EnableGame::instance->ExplosiveBarrels->children();
    EXPECT_EQ(OfKind(all, ViewKind::Barrel).size(), barrels.size());
    for (engine::GameObject* barrel : barrels) EXPECT_TRUE(RecordOf(all, barrel)) << barrel->name();

    // Only the numbers shown are drawn; the pool's others are off.
    const std::vector<ViewRec> numbers = OfKind(all, ViewKind::DamageNumber);
    EXPECT_EQ(numbers.size(), engine::FindObjectsOfType<game::AutoOffObject>().size());
    // The value 37 finds the number made above among any others showing. Comparing floats exactly
    // works here, as 37 has an exact float form.
    const auto ours = std::find_if(numbers.begin(), numbers.end(), [](const ViewRec& r) { return r.value == 37; });
    ASSERT_NE(ours, numbers.end()) << "no number of 37";
    webtest::ExpectNear(ours->position, soldier->transform()->position(), "where the damage was done");
}

TEST_F(FrameViewTest, AHelicoptersGunnerIsASoldierAboardAndItsDeathDownsTheHelicopter) {
    ASSERT_TRUE(Mission(game::GameMode::LevelBased, 0, 4));
    w.Step();
    engine::GameObject* heli = engine::Instantiate(scenes::HelicopterTemplates().at(0), {0, 20, 0}, {});
    auto* crash = heli->GetComponent<game::HeliAnimationSc>();
    engine::GameObject* gunner = crash->EnemyOn.get();
    // The gunner belongs to the helicopter from the start but may be inactive at first, and an
    // inactive object has no record. Hence the wait before the first Fill.
    ASSERT_TRUE(StepUntil([&] { return gunner->activeInHierarchy(); }, 3)) << "the gunner never came aboard";
    web::FrameView view(settings);
    view.Fill(w);
    const auto crew = RecordOf(Records(view), gunner);
    ASSERT_TRUE(crew);
    EXPECT_EQ(crew->kind, int(ViewKind::Soldier));
    EXPECT_EQ(crew->variant, 1);
    EXPECT_FALSE(RecordOf(Records(view), heli).value().has(web::kDead));

    // Only the gunner is hurt, never the helicopter. The dead flag on the helicopter one tick
    // later therefore comes from its gunner's death.
    gunner->GetComponent<ai::AgentHealth>()->ApplyDamage({1e6f, {}, true, false});
    w.Step();
    view.Fill(w);
    ASSERT_TRUE(RecordOf(Records(view), heli));
    EXPECT_TRUE(RecordOf(Records(view), heli).value().has(web::kDead)) << "the wreck is down";
}

// The loose object makes the world not quite empty, so zero records means that an object without a
// drawable kind is left out. State leaves out the player and the verdict altogether, where the
// environment still gives its keys with empty values.
TEST(FrameViewAlone, AWorldWithNoSceneGivesNoRecordsNoCameraAndNoMission) {
    engine::World w;
    engine::GameObject::Create("Loose");
    web::PageReader reader;
    EXPECT_EQ(reader.FillView(w), 0);
    EXPECT_EQ(reader.Camera(w)[10], 0) << "no camera";
    EXPECT_EQ(nlohmann::json::parse(reader.Sounds(w)), nlohmann::json::array());
    const nlohmann::json state = nlohmann::json::parse(reader.State(w));
    EXPECT_FALSE(state.contains("player"));
    EXPECT_FALSE(state.contains("missionOver"));
    const nlohmann::json env = nlohmann::json::parse(reader.Environment(w));
    EXPECT_EQ(env["weather"], "");
    EXPECT_EQ(env["rain"], false);
    EXPECT_EQ(env["sceneSerial"], 0);
}

TEST(FrameViewAlone, MoreObjectsThanTheFirstRoomGrowTheBufferAndEveryOneIsWritten) {
    engine::World w;
    const engine::Prefab medkit = scenes::PickupTemplates().at(0);
    std::vector<engine::GameObject*> made;
    // Each medkit's x is its own number, so the check below can tell whose record it reads:
    // made[5] must be found at x 5. That would expose records lost or mixed up when the buffer
    // grows in the middle of a Fill.
    for (int i = 0; i < 600; ++i) made.push_back(engine::Instantiate(medkit, {float(i), 0, 0}, {}));
    made[7]->SetActive(false);
    web::FrameView view;
    ASSERT_EQ(view.Fill(w), 599);
    const std::vector<ViewRec> all = Records(view);
    for (size_t i = 0; i < made.size(); ++i) {
        SCOPED_TRACE(i);
        const auto r = RecordOf(all, made[i]);
        // Number 7 was switched off, which is why Fill returns 599 for 600 objects. It must have
        // no record, and all the others must have one.
        ASSERT_EQ(r.has_value(), i != 7) << "only the active are written";
        if (r) {
            EXPECT_FLOAT_EQ(r->position.x, float(i));
        }
    }
}

}  // namespace
