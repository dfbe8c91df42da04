// Hits on an AI body: zones, the attacker's record, and a death counted once.
#include <fstream>
#include <sstream>

#include "AITestSupport.h"
#include "engine/DataFile.h"
#include "packages/ai/AISettings.h"

namespace {

using namespace aitest;

struct ZoneCase {
    const char* name;
    ai::HitZone zone;
    float damage;
    float printed;  // the whole number shown
    float taken;
};

// Multipliers head 2, body 1, limbs 0.5 (the fixture's).
const ZoneCase kZoneCases[] = {
    {"Head", ai::HitZone::Head, 7.3f, 14, 14.6f},
    {"Body", ai::HitZone::Body, 7.3f, 7, 7.3f},
    {"Limbs", ai::HitZone::Limb, 7.3f, 3, 3.65f},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ZoneCase. Failures then show the case's name instead of its raw bytes.
void PrintTo(const ZoneCase& c, std::ostream* os) { *os << c.name; }

class HitZones : public ::testing::TestWithParam<ZoneCase> {};

TEST_P(HitZones, MultiplyTheDamageAndPrintItAsAWholeNumberAtTheZone) {
    const ZoneCase& c = GetParam();
    engine::World w;
    Soldier s = MakeSoldier("Enemy", {}, 1);
    ai::AgentHitBox* zone = c.zone == ai::HitZone::Head ? s.head : c.zone == ai::HitZone::Body ? s.body : s.legs;
    std::vector<std::pair<float, engine::Transform*>> prints;
    // All three zones are wired, not just the one to be hit, so a print from a wrong zone or a
    // second print would break the count of one.
    for (ai::AgentHitBox* z : {s.head, s.body, s.legs})
        z->hooks.damagePrint.Wire([&](float v, engine::Transform* t) { prints.emplace_back(v, t); });
    // The health is set to its starting value during this step, so the hit has to come after it.
    w.Step();
    zone->Hit(c.damage, nullptr, true);
    ASSERT_EQ(prints.size(), 1u);
    EXPECT_EQ(prints[0].first, c.printed);
    EXPECT_EQ(prints[0].second, zone->transform());
    // 50 is the starting health when no maxHealth hook is wired.
    EXPECT_NEAR(s.health->health, 50 - c.taken, 1e-4);
    EXPECT_EQ(s.health->headShot, c.zone == ai::HitZone::Head);
    // The soldier is still alive here, with 35.4 left even after the head hit. The flag follows
    // the latest hit by the player and does not wait for a death.
    EXPECT_TRUE(s.health->killedByPlayer);
}

// The lambda's result becomes part of the test name, so the case names must be unique and hold
// only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(AI, HitZones, ::testing::ValuesIn(kZoneCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AgentHealth, StartsAtTheGluesStrengthAndDiesOnceWhateverFollows) {
    engine::World w;
    Soldier s = MakeSoldier("Enemy", {}, 1);
    std::vector<std::pair<float, float>> reports;
    int deaths = 0;
    // Has to be wired before the first step, which is when the strength is asked for.
    s.health->hooks.maxHealth.Wire([] { return 80.0f; });
    s.health->hooks.reduceBotHealth.Wire([&](float m, float c) { reports.emplace_back(m, c); });
    s.health->hooks.dead.Wire([&] { ++deaths; });
    s.health->removeDelay = 1;
    w.Step();
    EXPECT_EQ(s.health->health, 80);

    s.body->Hit(50, nullptr, false);      // 30 left
    s.legs->Hit(20, nullptr, false);      // 20 left
    s.head->Hit(15, nullptr, true);       // the finishing head shot by the player
    // These hits are neither to the head nor by the player, so they would clear both flags checked
    // below if a dead body still took them in.
    for (int i = 0; i < 5; ++i) s.body->Hit(50, nullptr, false);  // an AI keeps shooting the body

    EXPECT_EQ(deaths, 1);
    ASSERT_EQ(reports.size(), 3u) << "no report after the death";
    EXPECT_EQ(reports[0], std::make_pair(80.0f, 30.0f));
    // The head doubles 15 to 30, and 20 - 30 = -10: the reported health is not held at zero.
    EXPECT_EQ(reports[2], std::make_pair(80.0f, -10.0f));
    EXPECT_TRUE(s.health->headShot);
    EXPECT_TRUE(s.health->killedByPlayer);
    EXPECT_TRUE(s.health->isDead());
    // The body goes removeDelay after its death, not before.
    engine::Ref<engine::GameObject> body(s.root);
    // A delay of 1 s is 60 frames. The body must still be there after 59 and be gone after 61, and
    // the Ref turns false once its object is destroyed.
    w.Step(59);
    EXPECT_TRUE(body);
    w.Step(2);
    EXPECT_FALSE(body);
}

TEST(AIGun, TheShootersRecordReachesTheVictimBeforeTheDamage) {
    engine::World w;
    MakeFloor();
    Soldier shooter = MakeSoldier("FriendlyBot", {0, 0, -5}, 0);
    Soldier victim = MakeSoldier("Enemy", {0, 0, 5}, 1);
    auto record = std::make_shared<std::string>("Bot 7");
    // The record travels as an untyped shared pointer. The cast back to a string in the killedBy
    // hook is unchecked and is right only because a string was put in here.
    shooter.gun->hooks.currentInfo.Wire([record] { return ai::OwnerRecord(record); });
    // More than the 50 health of the victim, so a single body hit at multiplier 1 runs through the
    // whole sequence up to the death.
    shooter.gun->hooks.maxDamage.Wire([] { return 60.0f; });
    std::vector<std::string> order;
    victim.health->hooks.killedBy.Wire([&](ai::OwnerRecord r) {
        order.push_back("killedBy " + *std::static_pointer_cast<std::string>(r));
    });
    victim.health->hooks.reduceBotHealth.Wire([&](float, float) { order.push_back("reduce"); });
    victim.health->hooks.dead.Wire([&] { order.push_back("dead"); });
    w.Step();

    ai::ShotResult shot = shooter.gun->Fire(victim.body->transform()->position(), 0);
    ASSERT_TRUE(shot.hit);
    EXPECT_EQ(shot.struck, victim.body->gameObject()) << "its own colliders are passed through";
    EXPECT_EQ(shot.damage, 60);
    // The record has to come first so that whoever handles the death can already tell whose shot
    // it was.
    EXPECT_EQ(order, (std::vector<std::string>{"killedBy Bot 7", "reduce", "dead"}));
    EXPECT_FALSE(victim.health->killedByPlayer);
}

TEST(AIGun, AWallTakesTheShotAndAFighterWithoutZonesHearsOfItsHit) {
    engine::World w;
    MakeFloor();
    Soldier shooter = MakeSoldier("Enemy", {0, 0, -5}, 1);
    auto player = MakeDummy("Player", {0, 0, 5}, 0);
    w.Step();
    // The last argument is the attack's damage, 4. The gun's own 5 is the larger of the two and is
    // what the dummy takes.
    ai::ShotResult clear = shooter.gun->Fire(player->fighter->aimPoint(), 0, 4);
    EXPECT_EQ(clear.struck, player->root);
    EXPECT_EQ(player->damageTaken, 5) << "the gun's own damage is higher than the attack's";
    MakeBox("Wall", {0, 1.5f, 0}, {4, 3, 0.5f});
    // The wall is made after the last step, so its collider is brought up to date by hand before
    // the next shot.
    engine::Physics::SyncTransforms();
    ai::ShotResult blocked = shooter.gun->Fire(player->fighter->aimPoint(), 0, 4);
    EXPECT_TRUE(blocked.hit);
    EXPECT_EQ(blocked.struck->name(), "Wall");
    // A wall counts as a hit but has nothing to hurt, so the damage is zero and the player's count
    // stays at the one from the clear shot.
    EXPECT_EQ(blocked.damage, 0);
    EXPECT_EQ(player->hits, 1);
}

// ---- the behaviour values in data

std::string ShippedSettings() {
    // The folder is a string macro set by the build. A file that can't be opened gives an empty
    // text here, and the failure shows up in the test that uses it.
    std::ifstream in(std::string(FPS_TEST_DATA_DIR) + "/ai.json");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(AISettings, TheShippedFileLoadsAndSpreadNarrowsWithTheLevel) {
    ai::AISettings s = ai::ParseAISettings(ShippedSettings(), "ai.json");
    EXPECT_GT(s.Multiplier(ai::HitZone::Head), s.Multiplier(ai::HitZone::Body));
    EXPECT_GT(s.Multiplier(ai::HitZone::Body), s.Multiplier(ai::HitZone::Limb));
    // Neighbouring steps may be equal; only a spread that grows with the level fails.
    EXPECT_GE(s.InaccuracyAt(1), s.InaccuracyAt(10));
    EXPECT_GE(s.InaccuracyAt(10), s.InaccuracyAt(60));
    EXPECT_EQ(s.InaccuracyAt(0), s.InaccuracyAt(1)) << "below the first step counts as the first";
}

// A deathmatch has no level: its bots fight with the file's deathmatch values
// whatever level the selection still holds; a mission's soldiers with their level's.
TEST(AISettings, ADeathmatchFightsWithItsOwnValuesAndAMissionWithItsLevels) {
    engine::World w;
    ai::AISettings s;
    s.reactionTime = 0.8f, s.burstLength = 3, s.burstPause = 1.2f;
    // Each entry holds from its level up to the next one, so level 40 uses the entry for 31 and
    // gets 0.05.
    s.inaccuracy = {{1, 0.1f}, {31, 0.05f}};
    s.deathmatch = {0.3f, 8, 0.25f, 0.015f};
    Soldier soldier = MakeSoldier("Enemy", {}, 1);
    struct Case {
        int level;
        bool deathmatch;
        float reaction, pause, inaccuracy;
        int burst;
    };
    for (Case c : {Case{1, false, 0.8f, 1.2f, 0.1f, 3}, Case{40, false, 0.8f, 1.2f, 0.05f, 3},
                   Case{1, true, 0.3f, 0.25f, 0.015f, 8}, Case{40, true, 0.3f, 0.25f, 0.015f, 8}}) {
        SCOPED_TRACE(std::to_string(c.level) + (c.deathmatch ? " deathmatch" : " mission"));
        // The same soldier is used for all four cases, so each call must overwrite what the one
        // before it left behind.
        s.Apply(*soldier.mind, *soldier.attack, c.level, c.deathmatch);
        EXPECT_FLOAT_EQ(soldier.attack->reactionTime, c.reaction);
        EXPECT_FLOAT_EQ(soldier.attack->burstPause, c.pause);
        EXPECT_FLOAT_EQ(soldier.attack->inaccuracy, c.inaccuracy);
        EXPECT_EQ(soldier.attack->burstLength, c.burst);
    }
}

// One edit that spoils the shipped text, and the exact message it must lead to.
struct BadSettingsCase {
    const char* name;
    const char* from;  // replaced in the shipped text
    const char* to;
    const char* message;
};

// Only the first match of `from` is replaced, so the text must be distinct enough to reach the
// intended field: burstLength 3 is the one under fire, burstLength 8 the one under deathmatch.
// Changing a number in the shipped file means changing it here too.
const BadSettingsCase kBadSettings[] = {
    {"MissingField", "\"range\": 40,", "", "ai.json: sight.range: the field is missing"},
    {"NotANumber", "\"rate\": 5", "\"rate\": \"fast\"", "ai.json: fire.rate: expected a number"},
    {"ZeroChecks", "\"checksPerSecond\": 4", "\"checksPerSecond\": 0", "ai.json: sight.checksPerSecond: expected a number above 0"},
    {"NoBurst", "\"burstLength\": 3", "\"burstLength\": 0", "ai.json: fire.burstLength: expected an integer of 1 or more"},
    {"NegativeZone", "\"limbs\": 0.6", "\"limbs\": -1", "ai.json: hitZones.limbs: expected a number of 0 or more"},
    {"LevelsOutOfOrder", "\"fromLevel\": 11", "\"fromLevel\": 1",
     "ai.json: inaccuracyByLevel[1].fromLevel: expected levels in rising order"},
    {"DeathmatchBurst", "\"burstLength\": 8", "\"burstLength\": 0",
     "ai.json: deathmatch.burstLength: expected an integer of 1 or more"},
    {"NoDeathmatch", "\"deathmatch\"", "\"deathmatchValues\"", "ai.json: deathmatch: the field is missing"},
    {"Garbage", "{", "[[", "ai.json: not valid JSON"},
};

void PrintTo(const BadSettingsCase& c, std::ostream* os) { *os << c.name; }

class BadAISettings : public ::testing::TestWithParam<BadSettingsCase> {};

TEST_P(BadAISettings, AreRefusedNamingFileAndField) {
    const BadSettingsCase& c = GetParam();
    std::string text = ShippedSettings();
    size_t at = text.find(c.from);
    // Without this check a missing text would make replace throw out_of_range, which says nothing
    // about the cause.
    ASSERT_NE(at, std::string::npos) << "the shipped file changed: " << c.from;
    text.replace(at, std::string(c.from).size(), c.to);
    try {
        ai::ParseAISettings(text, "ai.json");
        // Reached only when the parser lets the spoiled text through.
        FAIL() << "accepted";
    } catch (const engine::DataError& e) {
        // The whole message is compared, including the file name, which comes from the second
        // argument to the parser.
        EXPECT_EQ(std::string(e.what()), c.message);
    }
}

INSTANTIATE_TEST_SUITE_P(AI, BadAISettings, ::testing::ValuesIn(kBadSettings),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
