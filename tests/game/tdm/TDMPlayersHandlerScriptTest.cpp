/*
 * Runs the roster through real scene loads and checks how teams are drawn from the bot pool,
 * redrawn, sorted and kept. Loading the menu scene makes the roster and its first draw; a test
 * then calls Reset_Teams or loads the map and compares records by identity, since teams and pool
 * share them. Saved preferences feed the draw, so a test that changes one for the first draw must
 * do it before the load. The last test needs no world and checks the participant record alone.
 */
#include "game/tdm/TDMPlayersHandlerScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "game/tdm/RosterFixture.h"

namespace {

using game::PlayerInfoRef;
using game::TDMPlayersHandlerScript;

// Adds the checks shared by the draw tests. The expected name, avatar and flag are the ones the
// base fixture puts in place before the menu loads.
class RosterTest : public testsupport::RosterFixture {
protected:
    // Team A: the new player entry then bots of the first half; team B: bots of
    // the second half. The bots are the pool's own records.
    void ExpectTeamsDrawn(TDMPlayersHandlerScript* r) {
        // Integer division gives the odd profile to the second half: a pool of 5 splits into 2 for
        // team A and 3 for team B.
        const int half = int(r->BOTS.size() / 2);
        // A failed ASSERT here leaves only this helper; the calling test carries on after the
        // call.
        ASSERT_EQ(r->TeamAPlayers.size(), 4u);
        ASSERT_EQ(r->TeamBPlayers.size(), 4u);
        EXPECT_EQ(r->playerInTeamA, 4);
        EXPECT_EQ(r->playerInTeamB, 4);
        const PlayerInfoRef& me = r->TeamAPlayers[0];
        EXPECT_EQ(me, r->myInfo);
        EXPECT_EQ(PoolIndex(me), -1);
        EXPECT_EQ(me->playerID, 56);
        EXPECT_EQ(me->playerName, "Ace");
        EXPECT_EQ(r->ownPlayerName, "Ace");
        EXPECT_EQ(me->PlayerIcon, engine::Sprite{"avatar_3"});
        EXPECT_EQ(me->countryFlag, data.flags[5]);
        EXPECT_TRUE(me->isDead);
        EXPECT_EQ(me->playerKills, 0);
        for (size_t i = 1; i < 4; ++i) {
            int k = PoolIndex(r->TeamAPlayers[i]);
            EXPECT_TRUE(k >= 0 && k < half) << "team A bot " << i << " is pool entry " << k;
        }
        for (size_t i = 0; i < 4; ++i) {
            int k = PoolIndex(r->TeamBPlayers[i]);
            EXPECT_TRUE(k >= half && k < int(r->BOTS.size())) << "team B bot " << i << " is pool entry " << k;
        }
    }

    // Collects addresses, so a record drawn twice counts once: two full teams give 8 only when no
    // record repeats within a team or across both.
    std::set<const game::PlayerInfo*> Participants(TDMPlayersHandlerScript* r) {
        std::set<const game::PlayerInfo*> all;
        for (auto& p : r->TeamAPlayers) all.insert(p.get());
        for (auto& p : r->TeamBPlayers) all.insert(p.get());
        return all;
    }
};

TEST_F(RosterTest, FirstMenuStartDrawsBothTeamsAndFlagsEveryBot) {
    Load("MainMenu");
    TDMPlayersHandlerScript* r = Roster();
    ASSERT_NE(r, nullptr);
    ExpectTeamsDrawn(r);
    for (auto& bot : r->BOTS)
        EXPECT_NE(std::find(data.flags.begin(), data.flags.end(), bot->countryFlag), data.flags.end())
            << bot->playerName << " has no flag of the list";
}

TEST_F(RosterTest, ResetTeamsFlipsTheArrangementAndDrawsEightDistinctParticipants) {
    Load("MainMenu");
    TDMPlayersHandlerScript* r = Roster();
    // Holding the old entry keeps its record alive, so a new one can't reuse its address and pass
    // for the same.
    PlayerInfoRef before = r->myInfo;

    // No arrangement is saved at this point, which counts as 0, so the first reset stores 1 and
    // the second flips it back to 0.
    for (int want : {1, 0}) {
        r->Reset_Teams();
        EXPECT_EQ(engine::PlayerPrefs::GetInt("TeamsArrangement"), want);
        ExpectTeamsDrawn(r);
        EXPECT_EQ(Participants(r).size(), 8u);
        EXPECT_NE(r->myInfo, before) << "each draw makes a new player entry";
        before = r->myInfo;
    }
    engine::PlayerPrefs::SetInt("TeamsArrangement", 7);  // anything but 0 flips to 0
    r->Reset_Teams();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("TeamsArrangement"), 0);
}

TEST_F(RosterTest, ManyDrawsNeverRepeatABotAndReachEveryProfile) {
    Load("MainMenu");
    TDMPlayersHandlerScript* r = Roster();
    std::set<int> seen;
    // Every draw is random, so reaching the whole pool is a matter of repetition; the number of
    // draws must stay large against the pool size.
    for (int draw = 0; draw < 200; ++draw) {
        r->Reset_Teams();
        ASSERT_EQ(Participants(r).size(), 8u) << "draw " << draw;
        for (auto& p : r->TeamAPlayers) seen.insert(p->playerID);
        for (auto& p : r->TeamBPlayers) seen.insert(p->playerID);
    }
    // The player is a new record in each draw but keeps id 56, so all the draws together add just
    // one id to those of the bots.
    EXPECT_EQ(seen.size(), r->BOTS.size() + 1);  // every profile, and the player
}

TEST_F(RosterTest, ResetTeamsGivesBotsTheirBaseStrengthAndThePlayerTheRecordDefaults) {
    Load("MainMenu");
    TDMPlayersHandlerScript* r = Roster();
    // Changes the whole pool, because which bots the next draw picks isn't known; whoever is
    // picked then carries values that the reset has to undo.
    for (auto& bot : r->BOTS) {  // as a previous match's tuning leaves them
        bot->botsMaxHealth = 90;
        bot->botsMaxDamage = 12;
    }
    r->Reset_Teams();
    // Starts at 1 because index 0 is the player, whose damage is the record default of 3, not the
    // bots' 5.
    for (size_t i = 1; i < 4; ++i) {
        EXPECT_EQ(r->TeamAPlayers[i]->botsMaxHealth, 50);
        EXPECT_EQ(r->TeamAPlayers[i]->botsMaxDamage, 5);
    }
    for (auto& bot : r->TeamBPlayers) {
        EXPECT_EQ(bot->botsMaxHealth, 50);
        EXPECT_EQ(bot->botsMaxDamage, 5);
    }
    EXPECT_EQ(r->myInfo->botsMaxHealth, 50);
    EXPECT_EQ(r->myInfo->botsMaxDamage, 3);
}

TEST_F(RosterTest, TeamMembersAreThePoolsOwnRecordsAcrossScenes) {
    Load("MainMenu");
    TDMPlayersHandlerScript* r = Roster();
    r->Reset_Teams();
    PlayerInfoRef member = r->TeamBPlayers[2];
    const int k = PoolIndex(member);
    ASSERT_GE(k, 0);
    // Copies the reference, not the record, so the kill added through it after the load must show
    // in both the team list and the pool.
    PlayerInfoRef body = member;  // what a spawned bot keeps

    Load("MapTwo");
    body->playerKills += 1;
    EXPECT_EQ(Roster()->TeamBPlayers[2]->playerKills, 1);
    EXPECT_EQ(Roster()->BOTS[size_t(k)]->playerKills, 1);
}

TEST_F(RosterTest, OneRosterLivesAcrossLoadsAndTheMenuBuildsNoSecond) {
    Load("MainMenu");
    engine::Ref<TDMPlayersHandlerScript> kept = Roster();
    kept->Reset_Teams();
    // A copy of the references: the later comparisons hold only if the same records stand in the
    // same order, so a silent redraw would fail them.
    std::vector<PlayerInfoRef> teamA = kept->TeamAPlayers;

    Load("MapTwo");
    ASSERT_TRUE(kept);
    EXPECT_EQ(engine::FindObjectsOfType<TDMPlayersHandlerScript>().size(), 1u);
    EXPECT_EQ(kept->TeamAPlayers, teamA);

    // The scene's builder asks for a roster again on this second load and must settle for the one
    // that is there.
    Load("MainMenu");
    ASSERT_TRUE(kept);
    auto all = engine::FindObjectsOfType<TDMPlayersHandlerScript>();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0], kept.get());
    EXPECT_EQ(kept->TeamAPlayers, teamA) << "the teams wait for the next redraw";
    EXPECT_EQ(w.log().Count(engine::LogLevel::Error), 0);
}

TEST_F(RosterTest, ARosterBuiltBesideTheKeptOneRemovesItself) {
    Load("MainMenu");
    engine::Ref<TDMPlayersHandlerScript> kept = Roster();
    auto* extra = engine::GameObject::Create("AnotherRoster");
    // Added directly, past the EnsureRoster call that the menu scene uses, so the component itself
    // has to notice the roster already there. The reference turns false once it is gone, which is
    // checked after a step.
    engine::Ref<TDMPlayersHandlerScript> second = extra->AddComponent<TDMPlayersHandlerScript>();
    w.Step();
    EXPECT_FALSE(second);
    EXPECT_TRUE(kept);
    EXPECT_EQ(engine::FindObjectsOfType<TDMPlayersHandlerScript>().size(), 1u);
    EXPECT_TRUE(w.log().Contains("second deathmatch roster"));
}

TEST_F(RosterTest, OutsideTheMenuResetTeamsOnlyOrdersTheTeamsByKills) {
    Load("MainMenu");
    Load("MapTwo");
    TDMPlayersHandlerScript* r = Roster();
    const int kills[] = {0, 3, 1, 3};
    for (size_t i = 0; i < 4; ++i) r->TeamAPlayers[i]->playerKills = kills[i];
    std::vector<PlayerInfoRef> a = r->TeamAPlayers;
    r->Reset_Teams();
    // Highest first; the two with 3 keep their order.
    EXPECT_EQ(r->TeamAPlayers, (std::vector<PlayerInfoRef>{a[1], a[3], a[2], a[0]}));
    // The key is still missing although the menu has drawn teams once, so neither the first draw
    // nor a reset outside the menu writes it.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("TeamsArrangement"));
}

TEST_F(RosterTest, TooFewFreeProfilesLeaveATeamShortInsteadOfWaitingForEver) {
    Load("MainMenu");
    TDMPlayersHandlerScript* r = Roster();
    // Team A gets the player and both bots of its half, team B the 3 bots of its own, so each
    // stops at 3 members instead of 4.
    r->BOTS.resize(5);  // halves of 2 and 3
    r->Reset_Teams();
    EXPECT_EQ(r->TeamAPlayers.size(), 3u);
    EXPECT_EQ(r->TeamBPlayers.size(), 3u);
    EXPECT_TRUE(w.log().Contains("not enough free bot profiles for team A"));
    EXPECT_TRUE(w.log().Contains("not enough free bot profiles for team B"));
}

TEST_F(RosterTest, ASavedFlagIndexOutsideTheListShowsNoFlag) {
    // Replaces the fixture's 5 and has to come before the load, since the first draw reads the
    // saved index.
    engine::PlayerPrefs::SetInt("CountryFlag", 999);
    Load("MainMenu");
    EXPECT_FALSE(Roster()->myInfo->countryFlag.valid());
}

TEST(PlayerInfoTest, ConstructionAndFillInfo) {
    game::PlayerInfo blank;
    EXPECT_EQ(blank.playerID, 0);
    EXPECT_TRUE(blank.playerName.empty());
    EXPECT_TRUE(blank.isDead);
    EXPECT_TRUE(blank.isAssigned);
    EXPECT_EQ(blank.botsMaxHealth, 50);
    EXPECT_EQ(blank.botsMaxDamage, 3);

    game::PlayerInfo bot(7, "Nomad");
    EXPECT_EQ(bot.playerID, 7);
    EXPECT_EQ(bot.playerName, "Nomad");
    EXPECT_TRUE(bot.isDead);

    // Set before the fill, so that the last check can tell a kept value from a reset one.
    bot.botGunID = 4;
    bot.FillInfo(56, "Ace", 3, 2, {"avatar_1"}, false, {"flag_pk"});
    EXPECT_EQ(bot.playerID, 56);
    EXPECT_EQ(bot.playerName, "Ace");
    EXPECT_EQ(bot.playerKills, 3);
    EXPECT_EQ(bot.playerDeaths, 2);
    EXPECT_EQ(bot.PlayerIcon, engine::Sprite{"avatar_1"});
    EXPECT_FALSE(bot.isDead);
    EXPECT_EQ(bot.countryFlag, engine::Sprite{"flag_pk"});
    EXPECT_EQ(bot.botGunID, 4);  // not one of the filled fields
}

}  // namespace
