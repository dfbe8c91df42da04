// The roster's record operations: kills and deaths found by participant id,
// the strength raise of a dead bot with its ceilings, the "not found" lines and
// the standings order.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "game/tdm/TDMPlayersHandlerScript.h"

namespace {

using game::PlayerInfo;
using game::PlayerInfoRef;
using game::TDMPlayersHandlerScript;

// Two hand-built teams of four stand in for a draw, so no scene or menu data takes part and the
// tests can call the roster's operations on records whose ids and positions they know.
class ScoreboardTest : public testing::Test {
protected:
    engine::World w;
    // Members are initialised in declaration order, so the world above already exists when this
    // initialiser creates its object; the two must keep this order.
    TDMPlayersHandlerScript* roster = engine::GameObject::Create("Roster")->AddComponent<TDMPlayersHandlerScript>();

    // Sets the strengths that the raise tests start from. A default record has the same health of
    // 50 but a damage of 3, and the expected damage steps start from 5.
    static PlayerInfoRef Bot(int id, const std::string& name) {
        auto bot = std::make_shared<PlayerInfo>(id, name);
        bot->botsMaxHealth = 50;
        bot->botsMaxDamage = 5;
        return bot;
    }
    // Ace takes index 0 of team A, so bots start at index 1 there but at index 0 in team B. No id
    // occurs in both teams, so a search of the wrong list can't hit a match by accident.
    ScoreboardTest() {
        roster->TeamAPlayers = {std::make_shared<PlayerInfo>(56, "Ace"), Bot(1, "Alpha"), Bot(2, "Bravo"), Bot(3, "Charlie")};
        roster->TeamBPlayers = {Bot(11, "Kilo"), Bot(12, "Lima"), Bot(13, "Mike"), Bot(14, "November")};
    }
};

// Each death multiplies a strength by 1.15 unless it is already above its ceiling, 90 for health
// and 10 for damage. The fourth death leaves health at 87.45, still under 90, so the fifth raises
// it to 100.57; damage passes 10 at the same death, from 8.745 to 10.057.
TEST_F(ScoreboardTest, ABotKilledFiveTimesPlaysItsSixthLifeAtTheCeilingAndASixthDeathChangesNothing) {
    PlayerInfo& alpha = *roster->TeamAPlayers[1];
    const float health[] = {57.5f, 66.125f, 76.04375f, 87.45031f, 100.568f};
    const float damage[] = {5.75f, 6.6125f, 7.604375f, 8.745031f, 10.056786f};
    for (int death = 0; death < 5; ++death) {
        SCOPED_TRACE(death + 1);
        roster->AddDeathForPlayer(PlayerInfo(1, "Alpha"));  // a copy: found by id, not by address
        EXPECT_NEAR(alpha.botsMaxHealth, health[death], 1e-3);
        EXPECT_NEAR(alpha.botsMaxDamage, damage[death], 1e-4);
    }
    EXPECT_EQ(alpha.playerDeaths, 5);
    EXPECT_TRUE(alpha.isDead);
    // Kept for an exact comparison: past the ceilings the floats must stay untouched, not merely
    // close, while the death count still moves on to 6.
    const float h = alpha.botsMaxHealth, d = alpha.botsMaxDamage;
    roster->AddDeathForPlayer(alpha);
    EXPECT_EQ(alpha.botsMaxHealth, h);
    EXPECT_EQ(alpha.botsMaxDamage, d);
    EXPECT_EQ(alpha.playerDeaths, 6);
}

TEST_F(ScoreboardTest, StrengthsSetAboveTheCeilingsNeverGrowAndTheCeilingsThemselvesRaiseOnce) {
    struct Case {
        float health, damage, healthAfter, damageAfter;
    } cases[] = {
        {90.5f, 10.5f, 90.5f, 10.5f},         // above both: no raise
        {90.0f, 10.0f, 103.5f, 11.5f},        // at both: the test comes first, one raise
        {200.0f, 4.0f, 200.0f, 4.6f},         // each ceiling on its own
    };
    PlayerInfo& kilo = *roster->TeamBPlayers[0];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.health);
        // One record serves all the cases, so both strengths are written anew before each death;
        // otherwise the raise of one case would be the start of the next.
        kilo.botsMaxHealth = c.health;
        kilo.botsMaxDamage = c.damage;
        roster->AddDeathForEnemy(kilo);
        EXPECT_FLOAT_EQ(kilo.botsMaxHealth, c.healthAfter);
        EXPECT_FLOAT_EQ(kilo.botsMaxDamage, c.damageAfter);
    }
}

TEST_F(ScoreboardTest, EachOperationCountsOnItsOwnTeamAndLogsNotFoundForAnyoneElse) {
    using Op = void (*)(TDMPlayersHandlerScript&, const PlayerInfo&);
    struct Case {
        Op op;
        bool teamA;    // the team the operation searches
        bool kill;
        const char* missing;
    } cases[] = {
        {[](TDMPlayersHandlerScript& r, const PlayerInfo& p) { r.AddKillForPlayer(p); }, true, true, "Kilo Kill Player Player info not found!!"},
        {[](TDMPlayersHandlerScript& r, const PlayerInfo& p) { r.AddDeathForPlayer(p); }, true, false, "Kilo Death Player Player info not found!!"},
        {[](TDMPlayersHandlerScript& r, const PlayerInfo& p) { r.AddKillForEnemy(p); }, false, true, "Alpha Kill Enemy Player info not found!!"},
        {[](TDMPlayersHandlerScript& r, const PlayerInfo& p) { r.AddDeathForEnemy(p); }, false, false, "Alpha Death Enemy Player info not found!!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.missing);
        PlayerInfo& member = *(c.teamA ? roster->TeamAPlayers[1] : roster->TeamBPlayers[0]);
        PlayerInfo& stranger = *(c.teamA ? roster->TeamBPlayers[0] : roster->TeamAPlayers[1]);
        // Compared as differences because the records live through all four cases: Alpha already
        // has a kill from the first when the second adds a death.
        const int kills = member.playerKills, deaths = member.playerDeaths;
        const int strangerKills = stranger.playerKills, strangerDeaths = stranger.playerDeaths;
        const float strangerHealth = stranger.botsMaxHealth;
        c.op(*roster, member);
        EXPECT_EQ(member.playerKills, kills + (c.kill ? 1 : 0));
        EXPECT_EQ(member.playerDeaths, deaths + (c.kill ? 0 : 1));
        // Must come before the stranger's turn, which logs this very text. The texts differ from
        // case to case, so lines left by earlier cases don't match.
        EXPECT_FALSE(w.log().Contains(c.missing));
        c.op(*roster, stranger);
        EXPECT_TRUE(w.log().Contains(c.missing));
        EXPECT_EQ(stranger.playerKills, strangerKills);
        EXPECT_EQ(stranger.playerDeaths, strangerDeaths);
        EXPECT_EQ(stranger.botsMaxHealth, strangerHealth);
    }
    EXPECT_EQ(w.log().Count(engine::LogLevel::Error), 0);
}

TEST_F(ScoreboardTest, TheFirstMemberWithTheIdIsTheOneCounted) {
    // Shares id 12 with Lima, who stands at index 1, and is appended at index 4, so a search from
    // the front meets Lima first.
    auto twin = Bot(12, "Lima again");
    roster->TeamBPlayers.push_back(twin);
    roster->AddKillForEnemy(PlayerInfo(12, "whoever"));
    EXPECT_EQ(roster->TeamBPlayers[1]->playerKills, 1);
    EXPECT_EQ(twin->playerKills, 0);
}

TEST_F(ScoreboardTest, StandingsGoByKillsHighestFirstAndTiesKeepTheirOrder) {
    // A reference, not a copy: the sort reorders the roster's own list, and the loop below reads
    // the new order through it.
    auto& b = roster->TeamBPlayers;
    b[0]->playerKills = 1;  // Kilo
    b[1]->playerKills = 3;  // Lima
    b[2]->playerKills = 1;  // Mike
    b[3]->playerKills = 3;  // November
    roster->SortTeamsByKills();
    std::string order;
    for (const auto& m : b) order += m->playerName + " ";
    EXPECT_EQ(order, "Lima November Kilo Mike ");
}

}  // namespace
