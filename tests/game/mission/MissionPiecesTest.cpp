// The pieces the mission's fights are made of: the bot glue's death rules, the
// damage numbers, the deathmatch spawner's roster entries, zombies, parachutes
// and the helicopter's crash.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/BoxCollider.h"
#include "engine/CapsuleCollider.h"
#include "engine/SphereCollider.h"
#include "game/mission/HeliAnimationSc.h"
#include "game/mission/LevelController.h"
#include "game/mission/Parachute.h"
#include "game/mission/ZombieSpawner.h"
#include "game/props/AutoOffObject.h"
#include "game/props/DestroyFloatingText.h"
#include "game/state/SavedData.h"
#include "game/tdm/SpawnManager.h"
#include "game/tdm/TDMPlayersHandlerScript.h"
#include "packages/player/Pickup.h"
#include "game/tdm/tdmAI.h"
#include "packages/ai/AIAttack.h"
#include "packages/ai/AgentHealth.h"
#include "packages/ai/AgentHitBox.h"
#include "packages/ai/Combatant.h"
#include "packages/ai/SoldierAI.h"
#include "packages/vehicle/VehicleDamage.h"
#include "scenes/MapSceneFixture.h"
#include "scenes/MapTemplates.h"

namespace {

using game::GameManager;
using game::GameMode;

// Shared set-up for the fight tests. Started brings a mission past its window, Living picks out
// the soldiers still fighting, and Kill takes one down through its health component, so the death
// rules run as they would after a real hit.
class PiecesTest : public maptest::MapSceneTest {
protected:
    GameManager* Started(GameMode mode, int map, int level) {
        // With the tutorial marked as done, closing the window below starts the mission itself and
        // not the tutorial steps.
        engine::PlayerPrefs::SetInt(game::SavedData::kIsTutorialDone, 1);
        GameManager* g = Mission(mode, map, level);
        w.Step();
        g->DisableObjectiveWindow();
        return g;
    }
    void Run(float seconds) { w.Step(Frames(seconds)); }
    static std::vector<game::tdmAI*> Living(const char* tag) {
        std::vector<game::tdmAI*> out;
        for (game::tdmAI* glue : engine::FindObjectsOfType<game::tdmAI>())
            if (glue->gameObject()->CompareTag(tag) && !glue->isDead) out.push_back(glue);
        return out;
    }
    static void Kill(game::tdmAI& soldier) {
        // The damage goes to the body's health and not to the glue's Dead method, so the tests
        // also cover the way the news of a death travels between them. 1000 points kill in one
        // hit.
        soldier.gameObject()->GetComponent<ai::AgentHealth>()->ApplyDamage({1000, nullptr, true, false});
    }
};

// ---- the glue's death rules

TEST_F(PiecesTest, AHostileDeathCountsAndCallsTheNextEnemyFiveSecondsLaterAFriendlyOneDoesNot) {
    GameManager* g = Started(GameMode::LevelBased, 0, 7);
    Run(2.1f);
    // Fatal, because front() on an empty list is undefined.
    ASSERT_EQ(Living("Enemy").size(), 1u);
    // The list is a temporary, but it holds pointers, so the reference to the soldier itself stays
    // good after the list is gone.
    game::tdmAI& enemy = *Living("Enemy").front();
    EXPECT_EQ(enemy.maxHealth, enemy.currentInfo->botsMaxHealth) << "the record's strength is the body's";
    Kill(enemy);
    EXPECT_TRUE(enemy.isDead);
    EXPECT_FALSE(enemy.healthCanvas->activeSelf());
    EXPECT_EQ(g->objectiveCount, 1);
    enemy.Dead();  // a second report of the same death
    EXPECT_EQ(g->objectiveCount, 1);

    // A friendly soldier of the campaign falls without a count or a replacement.
    engine::GameObject* friendObj = engine::Instantiate(g->companionPrefab, {0, 0, 0}, engine::Quaternion::identity());
    // One frame lets the new soldier start up before it is killed.
    w.Step();
    Kill(*friendObj->GetComponent<game::tdmAI>());
    EXPECT_EQ(g->objectiveCount, 1);

    const int spawned = g->spawnedEnemies;  // the wave goes on meanwhile: 2 more by 6 s
    Run(3.9f);
    // The kill came at about 2.1 s. Another 3.9 s reach just past 6 s, so the wave has added its
    // soldiers of 4 s and 6 s, and the replacement is not due yet.
    EXPECT_EQ(g->spawnedEnemies, spawned + 2);
    Run(1.1f);  // 5 s after the kill
    // By about 7.1 s the wave of three is complete, so the one further soldier can only be the
    // replacement called by the kill.
    EXPECT_EQ(g->spawnedEnemies, spawned + 3);
    EXPECT_EQ(w.log().Count(engine::LogLevel::Error), 0) << testing::PrintToString(Errors());
}

TEST_F(PiecesTest, AGrenadeEnemyDropsAGunOnlyWhileThePlayerHasNoneInHand) {
    for (bool gunInHand : {false, true}) {
        SCOPED_TRACE(gunInHand);
        GameManager* g = Started(GameMode::Grenade, 0, 7);
        // Set by hand, so the drop rule is tested without equipping the player.
        g->_isGunActive = gunInHand;
        Run(2.1f);
        ASSERT_EQ(Living("Enemy").size(), 1u);
        game::tdmAI& enemy = *Living("Enemy").front();
        EXPECT_TRUE(enemy._isGrenad);
        // Grenades or a gun: the draw picks among the droppable pickups.
        auto pickups = [] { return int(engine::FindObjectsOfType<player::Pickup>().size()); };
        const int before = pickups();  // the one the mission starts with
        EXPECT_EQ(before, 1);
        Kill(enemy);
        // No frame runs between the kill and this count, so the drop has to happen within the
        // death itself. Only the difference is compared, because the mission's own pickup is still
        // lying there.
        EXPECT_EQ(pickups() - before, gunInHand ? 0 : 1);
    }
}

// ---- damage numbers

TEST_F(PiecesTest, DamageNumbersReuseAFreePoolMemberAndGrowWhenAllShow) {
    GameManager* g = Started(GameMode::LevelBased, 0, 7);
    engine::GameObject* pool = g->DamageTextParent.get();
    const size_t size = pool->children().size();
    // The test frees the member at index 3, so the pool must have at least four.
    ASSERT_GE(size, 4u);
    // Every member but the fourth showing.
    for (size_t i = 0; i < size; ++i) pool->children()[i]->SetActive(i != 3);
    engine::GameObject* spot = engine::GameObject::Create("Spot");
    spot->transform()->setPosition({1, 2, 3});
    g->DamagePrint(25, spot->transform());
    engine::GameObject* fourth = pool->children()[3];
    EXPECT_TRUE(fourth->activeSelf());
    // The text carries no needless decimals: 25 shows as "25", while the 12.5 below keeps its
    // fraction.
    EXPECT_EQ(fourth->GetComponent<engine::Text>()->text, "25");
    EXPECT_EQ(fourth->transform()->position().y, 2);
    // An unchanged size shows that the free member was used and no new one was added beside it.
    EXPECT_EQ(pool->children().size(), size);

    g->DamagePrint(12.5f, spot->transform());  // all showing: the pool grows by one
    ASSERT_EQ(pool->children().size(), size + 1);
    // A new member is added at the end of the pool, so back() finds it.
    engine::GameObject* grown = pool->children().back();
    EXPECT_EQ(grown->GetComponent<engine::Text>()->text, "12.5");
    EXPECT_EQ(grown->transform()->position().x, 1);

    // Each number switches itself off after its moment and is free again.
    Run(1.1f);
    EXPECT_FALSE(fourth->activeSelf());
    EXPECT_FALSE(grown->activeSelf());
}

TEST_F(PiecesTest, AFloatingNumberFacesThePlayersCameraAndAOneShotTextRemovesItself) {
    GameManager* g = Started(GameMode::LevelBased, 0, 7);
    g->DamagePrint(10, g->_activePlayer->transform());
    engine::GameObject* number = nullptr;
    // The pool does not tell which member it used, so the test looks for the one that is showing.
    for (engine::GameObject* child : g->DamageTextParent->children())
        if (child->activeSelf()) number = child;
    ASSERT_NE(number, nullptr);
    // Five metres further along z than the player, so the player's camera lies behind the number,
    // toward smaller z. Facing it means a forward direction of nearly -1 in z.
    number->transform()->setPosition(g->_activePlayer->transform()->position() + engine::Vector3{0, 0, 5});
    w.Step();
    auto* floating = number->GetComponent<game::AutoOffObject>();
    // The test sets no target, so a filled one shows that the number found its own.
    ASSERT_NE(floating->Target.get(), nullptr);
    const engine::Vector3 forward = number->transform()->rotation() * engine::Vector3::forward();
    // The limit of -0.9 allows a turn of about 25 degrees away from the straight line, since the
    // camera need not be at the number's height.
    EXPECT_LT(forward.z, -0.9f) << "turned toward the camera behind it";

    engine::GameObject* once = engine::GameObject::Create("OneShot");
    once->AddComponent<game::DestroyFloatingText>();
    // A Ref turns false once its object is destroyed, whereas the plain pointer would dangle and
    // could not be asked.
    engine::Ref<engine::GameObject> ref(once);
    // Still there after 0.9 s and gone after 1.1 s, so the text lives for about a second.
    Run(0.9f);
    EXPECT_TRUE(ref);
    Run(0.2f);
    EXPECT_FALSE(ref);
}

// ---- the deathmatch spawner's roster entries

TEST(DeathmatchEntries, AFriendNeverTakesThePlayersOwnEntry) {
    struct Case {
        int arrangement;
        std::vector<int> free;  // team A indices free
        int taken;              // -1: none
    };
    // Arrangement 0 takes the last free entry: with 0 to 3 free it is 3, with 0 to 2 it is 2.
    // Arrangement 1 takes the first free one after the player's: 1 when all are free, 3 when only
    // 0 and 3 are. Entry 0 alone gives none in either.
    const Case cases[] = {
        {0, {0, 1, 2, 3}, 3}, {0, {0, 1, 2}, 2}, {0, {0}, -1}, {1, {0, 1, 2, 3}, 1},
        {1, {0, 3}, 3},       {1, {0}, -1},      {0, {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "arrangement " << c.arrangement << ", " << c.free.size() << " free");
        engine::World w;
        engine::PlayerPrefs::SetInt(game::SavedData::kTeamsArrangement, c.arrangement);
        auto* roster = engine::GameObject::Create("Roster")->AddComponent<game::TDMPlayersHandlerScript>();
        // Whatever the roster holds from its own creation is dropped, so the indices in the table
        // refer to the four entries made here.
        roster->TeamAPlayers.clear();
        // The id is the list's size before the push, so ids run from 0 to 3 and match the indices.
        for (const char* name : {"A0", "A1", "A2", "A3"})
            roster->TeamAPlayers.push_back(std::make_shared<game::PlayerInfo>(int(roster->TeamAPlayers.size()), name));
        auto* spawner = engine::GameObject::Create("Spawner")->AddComponent<game::SpawnManager>();
        // All entries are first marked as taken and then only the listed ones freed, so the case
        // does not depend on the state a new entry starts in.
        for (auto& entry : roster->TeamAPlayers) entry->isDead = false;
        for (int i : c.free) roster->TeamAPlayers[size_t(i)]->isDead = true;
        game::PlayerInfo* entry = spawner->FreeFriendEntry();
        if (c.taken < 0) {
            EXPECT_EQ(entry, nullptr);
        } else {
            // Compares addresses: the spawner must return the roster's own entry and not a copy,
            // because taking the entry has to change the roster.
            EXPECT_EQ(entry, roster->TeamAPlayers[size_t(c.taken)].get());
        }
    }
}

TEST_F(PiecesTest, ADeadFriendlyBotIsReplacedOnlyWhileAFreeBotEntryExists) {
    scenes::RegisterMainMenuScene();
    engine::PlayerPrefs::SetInt("FirstPlay", 1);
    engine::PlayerPrefs::SetInt("FirstTime", 1);
    engine::SceneManager::LoadScene("MainMenu");
    w.Step(2);
    // The roster is found in the menu scene once that has run, and it is reset before the match
    // loads, so old results do not decide which entries are free.
    engine::FindObjectOfType<game::TDMPlayersHandlerScript>()->Reset_Teams();
    Mission(GameMode::TDM, 2, 1);
    // The deathmatch starts its bots when the count-down ends, about 2.9 s in, so 3.2 s is enough
    // for both teams to stand.
    Run(3.2f);
    ASSERT_EQ(Living("Friend").size(), 3u);
    game::SpawnManager& spawner = *game::SpawnManager::instance;
    spawner.SpawnFriendlyBot();  // every bot entry is taken
    // The same wait as after the successful call further down, so finding no fourth friend here
    // means it was refused and not just late.
    Run(2.1f);
    EXPECT_EQ(Living("Friend").size(), 3u);
    // A bot's entry comes free again (its death, handled by the deathmatch rules).
    game::tdmAI& one = *Living("Friend").front();
    const game::PlayerInfoRef record = one.currentInfo;  // outlives the body
    // The body is destroyed without dying, so the entry is freed by hand, as the deathmatch rules
    // would do.
    record->isDead = true;
    engine::Destroy(one.gameObject());
    spawner.SpawnFriendlyBot();
    Run(2.1f);
    EXPECT_EQ(Living("Friend").size(), 3u);
    // The mark is cleared again, so the new bot took this very entry and did not come in without
    // one.
    EXPECT_FALSE(record->isDead);
}

// ---- zombies

TEST(Zombies, APointWithLivingFleshNearStaysEmptyAndIsTriedAgainAtTheNextTick) {
    engine::World w;
    auto* spawner = engine::GameObject::Create("Zombies")->AddComponent<game::ZombieSpawner>();
    spawner->spawnZombie = true;
    // The prefab builds a bare object with a name, which is all the spawner needs here.
    spawner->zombiePrefab = {engine::Prefab{"Zombie", [] { return engine::GameObject::Create("Zombie"); }}};
    engine::GameObject* point = engine::GameObject::Create("Point");
    point->transform()->setPosition({10, 0, 10});
    spawner->spawnPositionsZombie = {point->transform()};
    engine::GameObject* flesh = engine::GameObject::Create("Villager");
    flesh->setTag("Flesh");
    // The point is at z 10, so z 50 is 40 m away and z 70 further down is 60 m away. The distance
    // that blocks a spawn therefore lies between the two.
    flesh->transform()->setPosition({10, 0, 50});  // 40 m off
    flesh->AddComponent<engine::SphereCollider>();

    // Just past the first try at 2 s. The blocked spawn logs one error, which serves as the count
    // of tries.
    w.Step(int(2.05 * 60));
    EXPECT_EQ(w.log().Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(w.log().Contains("Zombie Not Spawned"));
    EXPECT_EQ(spawner->activeZombies, 0);
    // One more error in four further seconds: the spawner tries every 4 s, at 2, 6 and 10 s, and a
    // refused try is not repeated before the next one.
    w.Step(4 * 60);
    EXPECT_EQ(w.log().Count(engine::LogLevel::Error), 2);

    flesh->transform()->setPosition({10, 0, 70});  // 60 m off: clear
    w.Step(4 * 60);
    EXPECT_EQ(spawner->activeZombies, 1);
    EXPECT_NE(engine::GameObject::Find("Zombie"), nullptr);
    // Three more tries pass, at about 14, 18 and 22 s, but only one adds a zombie, because two is
    // the limit.
    w.Step(3 * 4 * 60);
    EXPECT_EQ(spawner->activeZombies, 2) << "never more than maxZombies";
}

// ---- parachutes

TEST(Parachutes, DeathmatchWinsSetTheParatroopersStrength) {
    struct Case {
        int wins;
        float damage, inaccuracy;
    };
    // From 3 to 5 wins the soldier gets damage 5 and inaccuracy 0.15, from 6 to 10 wins 9 and 0.1.
    // The cases 2 and 11 lie just outside these bands and keep the authored 1 and 0.3.
    for (Case c : {Case{2, 1, 0.3f}, Case{3, 5, 0.15f}, Case{5, 5, 0.15f}, Case{6, 9, 0.1f}, Case{10, 9, 0.1f},
                   Case{11, 1, 0.3f}}) {
        SCOPED_TRACE(c.wins);
        engine::World w;
        engine::PlayerPrefs::SetInt(game::SavedData::kTDMWins, c.wins);
        engine::GameObject* chute = engine::GameObject::Create("Parachute");
        engine::GameObject* soldier = engine::GameObject::Create("Soldier", chute);
        auto* attack = soldier->AddComponent<ai::AIAttack>();
        attack->damage = 1;  // as authored
        attack->inaccuracy = 0.3f;
        auto* agent = soldier->AddComponent<engine::NavMeshAgent>();
        // Switched off as during the fall, so that finding it on later shows that the landing did
        // it.
        agent->setEnabled(false);
        auto* para = chute->AddComponent<game::Parachute>();
        para->navMeshAgent = agent;
        // The strength is set in the first frame, long before the landing.
        w.Step();
        EXPECT_EQ(attack->damage, c.damage);
        EXPECT_FLOAT_EQ(attack->inaccuracy, c.inaccuracy);
        // Landing after 2.5 s: the soldier walks off on its own; the canopy goes at 3 s.
        engine::Ref<engine::GameObject> canopy(chute);
        // Together with the frame above this is just past 2.5 s, between the landing and the
        // canopy's end at 3 s.
        w.Step(int(2.5 * 60) + 1);
        EXPECT_EQ(soldier->parent(), nullptr);
        EXPECT_TRUE(agent->enabled());
        // Now 183 frames have run, a little over 3 s at 60 frames a second.
        w.Step(31);
        EXPECT_FALSE(canopy);
        // The soldier outlives the canopy only because it was taken off it first: destroying an
        // object destroys its children as well.
        EXPECT_NE(engine::GameObject::Find("Soldier"), nullptr);
    }
}

// ---- the helicopter's crash

TEST_F(PiecesTest, AHelicopterFallsWhenItsGunnerDiesAndItsEndIsCountedOnce) {
    GameManager* g = Started(GameMode::LevelBased, 1, 5);
    ASSERT_TRUE(g->missionStarted);
    // The sniper wave brings a ground soldier at 2 s and the helicopter at 4 s, so it has just
    // appeared here.
    Run(4.1f);  // ground, then a helicopter
    ASSERT_TRUE(g->HeliInScene);
    engine::GameObject* heli = engine::GameObject::Find("Helicopter");
    ASSERT_NE(heli, nullptr);
    auto* anim = heli->GetComponent<game::HeliAnimationSc>();
    EXPECT_FALSE(anim->EnemyOn->activeSelf());
    Run(1);
    EXPECT_TRUE(anim->EnemyOn->activeSelf()) << "the gunner is aboard a second after it appears";
    const int before = g->objectiveCount;
    // The damage is dealt to the gunner and not to the aircraft, because it is the gunner's death
    // that has to bring the helicopter down.
    anim->EnemyOn->GetComponent<ai::AgentHealth>()->ApplyDamage({1000, nullptr, true, false});
    // The intact model gives way to the falling one at once, in the same frame as the gunner's
    // death.
    EXPECT_FALSE(anim->OrionalHeli->activeSelf());
    EXPECT_TRUE(anim->DummyHeli->activeSelf());
    Run(4.9f);
    EXPECT_TRUE(g->HeliInScene);
    // The gunner's death alone does not count. While the fall lasts, the helicopter still occupies
    // the scene and the kill is not yet credited.
    EXPECT_EQ(g->objectiveCount, before);
    Run(0.2f);
    EXPECT_FALSE(g->HeliInScene);
    EXPECT_TRUE(heli->GetComponent<vehicle::VehicleDamage>()->isDestroyed());
    // The gunner's death and the aircraft's destruction are two events for one enemy, so the count
    // goes up by one, at the end of the fall, about 5 s after the hit.
    EXPECT_EQ(g->objectiveCount, before + 1);
    EXPECT_EQ(w.log().Count(engine::LogLevel::Error), 0) << testing::PrintToString(Errors());
}

// ---- sight

TEST(SoldierSight, TheMapsSoldierSeesThePlayerThroughAGapAndNotThroughAWall) {
    struct Case {
        const char* what;
        std::vector<std::pair<float, float>> wallSpans;  // x from, to of a wall across the line of sight
        bool seen;
    };
    // The wall stands at z 6, halfway between the soldier at 0 and the player at 12. The gap from
    // -0.8 to 0.8 is 1.6 m wide, twice the width of the player's capsule, so the straight line
    // passes with room to spare.
    const Case cases[] = {
        {"open ground", {}, true},
        {"a wall", {{-6, 6}}, false},
        {"a gap in the wall", {{-6, -0.8f}, {0.8f, 6}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::World w;
        for (auto [from, to] : c.wallSpans) {
            engine::GameObject* wall = engine::GameObject::Create("Wall");
            // Placed by its middle: the span from -6 to -0.8 gives a centre of -3.4 and a width of
            // 5.2. At 3 m high and centred at 1.5 it reaches from the ground to well above the
            // player's 1.8 m.
            wall->transform()->setPosition({(from + to) / 2, 1.5f, 6});
            wall->AddComponent<engine::BoxCollider>()->size = {to - from, 3, 0.5f};
        }
        engine::GameObject* player = engine::GameObject::Create("Player");
        player->setTag("Player");
        player->transform()->setPosition({0, 0, 12});
        auto* capsule = player->AddComponent<engine::CapsuleCollider>();
        capsule->radius = 0.4f;
        capsule->height = 1.8f;
        // The capsule is 1.8 m high, so a centre at 0.9 puts its foot on the ground.
        capsule->center = {0, 0.9f, 0};
        player->AddComponent<ai::Combatant>()->team = scenes::kPlayerTeam;
        // The soldier comes from the map templates and not from a bare component, so the sight
        // settings the game really uses are the ones tested.
        engine::GameObject* soldier =
            engine::Instantiate(scenes::SoldierTemplates(0)[0], {0, 0, 0}, engine::Quaternion::identity());
        w.Step();
        auto* mind = soldier->GetComponent<ai::SoldierAI>();
        // Asked directly, so the result does not depend on when the soldier would look around by
        // itself.
        mind->LookForTarget();
        EXPECT_EQ(mind->seesTarget(), c.seen);
        if (c.seen) {
            EXPECT_EQ(mind->target(), player->GetComponent<ai::Combatant>());
        }
    }
}

}  // namespace
