/*
 * Checks how the scene's manager and the static callback operations reach the process-wide games
 * service, and how the identifier file is validated. Adding a manager makes it the instance, and
 * its first frame initializes the service and signs in, so tests that report something normally
 * call Started first. Results are read back from the service: prompts shown, unlocked
 * achievements, leaderboard scores and the open screen. The service outlives managers, so the
 * fixture resets it before and after each test.
 */
#include "game/services/GPGSManager.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/DataFile.h"
#include "engine/Engine.h"
#include "game/services/GPGSIds.h"
#include "game/services/LeaderboardCallBack.h"
#include "game/state/PlaySelection.h"
#include "native/FileDataSource.h"
#include "packages/gameservices/PlayServices.h"

namespace {

using game::GPGSIds;
using game::GPGSManager;
using game::LeaderboardCallBack;
using gameservices::PlayServices;

class GPGSManagerTest : public testing::Test {
protected:
    GPGSManagerTest() {
        game::ResetProcessState();  // the manager's instance and the service
        // Comes after the reset and before any manager exists, so the identifiers can be read from
        // the test data when they are first needed.
        w.SetData(std::make_unique<native::FileDataSource>(FPS_TEST_DATA_DIR));
    }
    ~GPGSManagerTest() override { game::ResetProcessState(); }

    // A scene's manager, through its first frame.
    GPGSManager* Started() {
        auto* m = engine::GameObject::Create("GPGSManager")->AddComponent<GPGSManager>();
        // The step is what starts the manager; without it the service would be neither initialized
        // nor signed in.
        w.Step();
        return m;
    }
    static PlayServices& service() { return PlayServices::Get(); }

    engine::World w;
};

TEST_F(GPGSManagerTest, StartingItsSceneSetsTheServiceUpAndSignsIn) {
    auto* m = engine::GameObject::Create("GPGSManager")->AddComponent<GPGSManager>();
    EXPECT_EQ(GPGSManager::instance.get(), m);
    EXPECT_FALSE(service().isInitialized()) << "set up when the scene starts, not when it is built";
    w.Step();
    EXPECT_TRUE(service().isInitialized());
    EXPECT_TRUE(service().isActivated());
    EXPECT_TRUE(service().isDebugLogEnabled());
    EXPECT_TRUE(service().isAuthenticated());
    EXPECT_EQ(service().promptsShown(), 1);
}

TEST_F(GPGSManagerTest, SigningOutStartsANewSignInAtOnce) {
    GPGSManager* m = Started();
    m->SignoutGooglePlay();
    EXPECT_EQ(service().promptsShown(), 2) << "the prompt is shown again";
    EXPECT_TRUE(service().isAuthenticated());

    // The answer applies to prompts shown from now on, so the sign-out below succeeds but the
    // sign-in that follows it does not.
    service().SetPromptAnswer(false);  // this time the player cancels it
    m->SignoutGooglePlay();
    EXPECT_EQ(service().promptsShown(), 3);
    EXPECT_FALSE(service().isAuthenticated());
    m->UnlockAchievement(GPGSIds::achievement_guns_lover());
    EXPECT_FALSE(service().isUnlocked(GPGSIds::achievement_guns_lover())) << "signed out: the report is lost";
}

TEST_F(GPGSManagerTest, EachSceneStartSignsInAgainAndTheNewestManagerIsTheInstance) {
    Started();
    // Signing out on the service itself shows no prompt, unlike the manager's own sign-out. The
    // total of 2 below is therefore one prompt for each manager's start.
    service().SignOut();
    GPGSManager* second = Started();
    EXPECT_EQ(GPGSManager::instance.get(), second);
    EXPECT_TRUE(service().isAuthenticated());
    EXPECT_EQ(service().promptsShown(), 2);
}

TEST_F(GPGSManagerTest, ScoresAreWidenedAndTheScreensOpen) {
    GPGSManager* m = Started();
    m->PostScoreToLeaderBoard("board", INT_MAX);
    // The lower score must not replace the first one: the board still holds INT_MAX afterwards,
    // stored as a 64-bit value.
    m->PostScoreToLeaderBoard("board", 12);
    EXPECT_EQ(service().state().leaderboards.at("board"), int64_t{INT_MAX});
    m->ShowLeaderBoard();
    EXPECT_EQ(service().screen(), gameservices::Screen::Leaderboards);
    m->ShowAchievements();
    EXPECT_EQ(service().screen(), gameservices::Screen::Achievements);
}

// One callback operation and the identifier it must report. The identifier is kept as a function,
// so building the table looks none up; that happens when the loop calls it. The board flag chooses
// whether a new leaderboard entry or a new achievement is expected.
struct Report {
    const char* name;
    std::function<void()> call;
    std::function<const std::string&()> id;
    bool board;
};

TEST_F(GPGSManagerTest, EveryLeaderboardCallBackOperationReportsItsOwnId) {
    const std::vector<Report> table{
        {"MajotAssault", LeaderboardCallBack::MajotAssault, GPGSIds::achievement_major_assault, false},
        {"Destructive_Killer", LeaderboardCallBack::Destructive_Killer, GPGSIds::achievement_destructive_killer, false},
        {"Short_Range_Pro", LeaderboardCallBack::Short_Range_Pro, GPGSIds::achievement_short_range_pro, false},
        {"Health_Cautious", LeaderboardCallBack::Health_Cautious, GPGSIds::achievement_health_cautious, false},
        {"War_Strategist", LeaderboardCallBack::War_Strategist, GPGSIds::achievement_war_strategist, false},
        {"Loyal_Beginner", LeaderboardCallBack::Loyal_Beginner, GPGSIds::achievement_loyal_beginner, false},
        {"HeadShooter", LeaderboardCallBack::HeadShooter, GPGSIds::achievement_head_shooter, false},
        {"GunsLover", LeaderboardCallBack::GunsLover, GPGSIds::achievement_guns_lover, false},
        {"ShotGunMaster", LeaderboardCallBack::ShotGunMaster, GPGSIds::achievement_shotgun_master, false},
        {"TheSaviour", LeaderboardCallBack::TheSaviour, GPGSIds::achievement_the_savior, false},
        {"FuriousStriker", LeaderboardCallBack::FuriousStriker, GPGSIds::achievement_furious_striker, false},
        {"MrPerfectAim", LeaderboardCallBack::MrPerfectAim, GPGSIds::achievement_mr_perfect_aim, false},
        {"TotalHeadShotsLeaderBoard", [] { LeaderboardCallBack::TotalHeadShotsLeaderBoard(25, GPGSIds::leaderboard_headshots()); },
         GPGSIds::leaderboard_headshots, true},
        {"TotalKillsLeaderBoard", [] { LeaderboardCallBack::TotalKillsLeaderBoard(100, GPGSIds::leaderboard_total_kills()); },
         GPGSIds::leaderboard_total_kills, true},
    };
    // Signs in before the loop, because reports made while signed out are lost.
    Started();
    for (const Report& r : table) {
        SCOPED_TRACE(r.name);
        // A copy taken before the call, so that growth can be measured against it.
        const gameservices::ServiceState before = service().state();
        r.call();
        const auto& s = service().state();
        if (r.board) {
            // Growth by exactly one means the identifier was new. Two operations sharing an
            // identifier would fail at the second one, since the count would stay the same.
            EXPECT_EQ(s.leaderboards.size(), before.leaderboards.size() + 1);
            EXPECT_EQ(s.leaderboards.count(r.id()), 1u);
            // The other collection must be untouched, so an operation that reported to both kinds
            // would be caught.
            EXPECT_EQ(s.achievements, before.achievements);
        } else {
            EXPECT_EQ(s.achievements.size(), before.achievements.size() + 1);
            EXPECT_TRUE(service().isUnlocked(r.id()));
            EXPECT_EQ(s.leaderboards, before.leaderboards);
        }
    }
    // The scores passed in the table arrive unchanged, 100 for kills and 25 for headshots.
    EXPECT_EQ(service().state().leaderboards.at(GPGSIds::leaderboard_total_kills()), 100);
    EXPECT_EQ(service().state().leaderboards.at(GPGSIds::leaderboard_headshots()), 25);
}

TEST_F(GPGSManagerTest, AReportFromASceneWithoutAManagerStillReachesTheService) {
    // With its object destroyed and a frame stepped, no instance is left, but the service is still
    // signed in from the manager's start and so accepts the reports.
    engine::Destroy(Started()->gameObject());
    w.Step();
    ASSERT_EQ(GPGSManager::instance.get(), nullptr);
    LeaderboardCallBack::TotalKillsLeaderBoard(7, GPGSIds::leaderboard_total_kills());
    LeaderboardCallBack::HeadShooter();
    EXPECT_EQ(service().state().leaderboards.at(GPGSIds::leaderboard_total_kills()), 7);
    EXPECT_TRUE(service().isUnlocked(GPGSIds::achievement_head_shooter()));
}

// Changes one field of the shipped identifiers per case and expects the load to throw with the
// exact message. The last case reuses an achievement's identifier for a leaderboard, which shows
// that identifiers must be unique across both sections and not just within one.
TEST_F(GPGSManagerTest, ABadIdStopsTheLoadNamingTheField) {
    struct Case {
        const char* pointer;
        nlohmann::json value;  // null: remove it
        const char* message;
    };
    // Read while the world still serves the test data; the loop below replaces that source with
    // one in memory.
    const nlohmann::json shipped = engine::DataNode::Load(GPGSIds::kFile);
    const std::vector<Case> cases{
        {"/leaderboards/leaderboard_headshots", nullptr,
         "gameservice.json: leaderboards.leaderboard_headshots: the field is missing"},
        {"/achievements/achievement_the_savior", "",
         "gameservice.json: achievements.achievement_the_savior: expected an identifier of 1 to 128 printable "
         "characters without spaces"},
        {"/achievements/achievement_the_savior", "a\nb",
         "gameservice.json: achievements.achievement_the_savior: expected an identifier of 1 to 128 printable "
         "characters without spaces"},
        {"/leaderboards/leaderboard_total_kills", shipped["achievements"]["achievement_guns_lover"],
         "gameservice.json: leaderboards.leaderboard_total_kills: the identifier is already used by another "
         "constant"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Clears what the previous case left in the process before the next file is loaded.
        game::ResetProcessState();
        nlohmann::json j = shipped;
        nlohmann::json::json_pointer ptr(c.pointer);
        // Removal works on the parent: "/leaderboards/leaderboard_headshots" becomes an erase of
        // "leaderboard_headshots" in "/leaderboards".
        if (c.value.is_null()) j[ptr.parent_pointer()].erase(ptr.back());
        else j[ptr] = c.value;
        auto data = std::make_unique<engine::MemoryDataSource>();
        data->files[GPGSIds::kFile] = j.dump();
        w.SetData(std::move(data));
        try {
            GPGSIds::Load();
            // Records the failure without leaving the function, so the remaining cases still run.
            ADD_FAILURE() << "loaded";
        } catch (const engine::DataError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

}  // namespace
