/*
 * Runs web::WebGame from boot through ticks to destruction, on in-memory storage and the test data
 * tree. Each game owns a SharedStorage that forwards to a MemoryStorage held by the test, so
 * entries outlive the game and a second game can be started on them. Player preferences and
 * services are reached through static calls, so tests that need a clean handover end one game's
 * scope before starting the next. Time comes in as arguments, which keeps tick counts and step
 * times exact.
 */
#include "web/core/WebGame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <unistd.h>

#include "engine/Engine.h"
#include "game/state/SavedData.h"
#include "packages/analytics/AnalyticsService.h"

namespace {

// Reads the tree anew for each caller, so a test can break a file in its copy. A failed read is
// reported by EXPECT, as ASSERT can't be used in a function that returns a value.
engine::MemoryDataSource WebGameData() {
    engine::MemoryDataSource data;
    std::string error;
    EXPECT_TRUE(web::ReadDataTree(FPS_TEST_DATA_DIR, data, error)) << error;
    return data;
}

// The storage of one browser profile, shared by the games started on it.
class SharedStorage : public web::KeyValueStorage {
public:
    // Keeps only a reference, so the profile must be declared before the game that owns this
    // object and be destroyed after it.
    explicit SharedStorage(web::MemoryStorage& s) : s_(s) {}
    // A refusal returns false with the reason in e, and touches neither v nor the profile.
    bool Get(const std::string& k, std::optional<std::string>& v, std::string& e) override {
        if (refuse) {
            e = "SecurityError";
            return false;
        }
        return s_.Get(k, v, e);
    }
    bool Set(const std::string& k, const std::string& v, std::string& e) override {
        if (refuse) {
            e = "QuotaExceededError";
            return false;
        }
        return s_.Set(k, v, e);
    }
    // Looked at on every call. Once the object has been moved into a game the test has no handle
    // on it, so set this first.
    bool refuse = false;

private:
    web::MemoryStorage& s_;
};

// A wall clock a quarter of a millisecond on at each look.
struct WebGameClock {
    double t = 0;
    // The first look gives 0.25 and the second 0.5, so two successive looks always differ by
    // exactly 0.25.
    double operator()() { return t += 0.25; }
};

TEST(WebGame, BootsIntoTheMenuOnceAndTicksAsTheClockAsks) {
    web::MemoryStorage profile;
    web::WebGame game(std::make_unique<SharedStorage>(profile), WebGameData());
    std::string error;
    ASSERT_EQ(game.Boot(7, {2026, 12, 24}, error), web::WebGame::kBooted) << error;
    EXPECT_EQ(game.world().activeScene(), "MainMenu");
    EXPECT_EQ(game.Boot(7, {2026, 12, 24}, error), web::WebGame::kAlreadyBooted);
    EXPECT_FALSE(error.empty());

    // Counted as a difference, so frames run during boot don't matter.
    const long before = game.world().frameCount();
    // The first call runs one tick although the time starts at 1000. Three tick lengths later
    // three more are due, and repeating the same time gives none: 1 + 3 + 0 = 4 frames.
    EXPECT_EQ(game.Advance(1000, WebGameClock{}), 1);
    EXPECT_DOUBLE_EQ(game.stepMs(), 0.25);
    EXPECT_EQ(game.Advance(1000 + 3 * web::FramePacer::kTickMs, WebGameClock{}), 3);
    EXPECT_EQ(game.Advance(1000 + 3 * web::FramePacer::kTickMs, WebGameClock{}), 0);
    // A call that runs no tick resets the step time instead of keeping the last one.
    EXPECT_EQ(game.stepMs(), 0);
    EXPECT_EQ(game.world().frameCount() - before, 4);
    EXPECT_EQ(game.StorageStatus(), "");
    EXPECT_TRUE(profile.entries.count(web::kRecordKey));  // the menu's first run wrote its entries
}

TEST(WebGame, RefusesSeedsThatAreNoWholeNumber) {
    // A negative, a fraction, a value far beyond 64 bits, and NaN, for which every ordered
    // comparison is false.
    for (double seed : {-1.0, 0.5, 1e300, std::numeric_limits<double>::quiet_NaN()}) {
        web::MemoryStorage profile;
        web::WebGame game(std::make_unique<SharedStorage>(profile), WebGameData());
        std::string error;
        EXPECT_EQ(game.Boot(seed, {}, error), web::WebGame::kBootFailed) << seed;
        EXPECT_FALSE(game.booted());
        // Advancing a game that never booted is allowed and runs nothing.
        EXPECT_EQ(game.Advance(0, WebGameClock{}), 0);
    }
    // This is 2^53, up to which a double holds every whole number exactly; it must still be
    // accepted.
    EXPECT_EQ(web::SeedFromNumber(9007199254740992.0), 9007199254740992ull);
}

TEST(WebGame, CoinsOutliveThePageAndARefusingStoragePlaysOnInMemory) {
    web::MemoryStorage profile;
    {
        web::WebGame first(std::make_unique<SharedStorage>(profile), WebGameData());
        std::string error;
        ASSERT_EQ(first.Boot(1, {}, error), web::WebGame::kBooted) << error;
        // Nothing is saved explicitly: the value has to reach the profile by the time this scope
        // destroys the game.
        engine::PlayerPrefs::SetInt(game::SavedData::kCoins, 1234);
    }
    {
        web::WebGame reloaded(std::make_unique<SharedStorage>(profile), WebGameData());
        std::string error;
        ASSERT_EQ(reloaded.Boot(1, {}, error), web::WebGame::kBooted) << error;
        EXPECT_EQ(engine::PlayerPrefs::GetInt(game::SavedData::kCoins), 1234);
    }
    auto refusing = std::make_unique<SharedStorage>(profile);
    refusing->refuse = true;
    web::WebGame privateMode(std::move(refusing), WebGameData());
    std::string error;
    // Refused reads and writes don't fail the boot; they show up only in the storage status.
    ASSERT_EQ(privateMode.Boot(1, {}, error), web::WebGame::kBooted) << error;
    EXPECT_EQ(privateMode.StorageStatus(), web::StorageHealth::kRefusedMessage);
    engine::PlayerPrefs::SetInt(game::SavedData::kCoins, 5);
    privateMode.Advance(0, WebGameClock{});
    // The profile still holds 1234 from the first game, so reading 5 after a tick shows the value
    // is kept in memory.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(game::SavedData::kCoins), 5);
    EXPECT_EQ(privateMode.world().activeScene(), "MainMenu");
}

TEST(WebGame, ARecordThatCannotBeReadIsSetAsideAndThePlayerIsToldSo) {
    web::MemoryStorage profile;
    std::string error;
    {
        web::WebGame readable(std::make_unique<SharedStorage>(profile), WebGameData());
        ASSERT_EQ(readable.Boot(1, {}, error), web::WebGame::kBooted) << error;
        EXPECT_EQ(readable.StorageNote(), "");
    }
    // Written after the first game is gone, so that game can't overwrite the broken record.
    profile.entries[web::kRecordKey] = "{not json";
    web::WebGame game(std::make_unique<SharedStorage>(profile), WebGameData());
    ASSERT_EQ(game.Boot(1, {}, error), web::WebGame::kBooted) << error;
    EXPECT_EQ(game.world().activeScene(), "MainMenu");
    const std::string aside = std::string(web::kRecordKey) + ".unreadable";
    // The unreadable text is kept word for word under a second key, so booting doesn't lose it.
    EXPECT_EQ(profile.entries.at(aside), "{not json");
    EXPECT_NE(game.StorageNote().find("The saved game could not be read"), std::string::npos) << game.StorageNote();
    EXPECT_NE(game.StorageNote().find(aside), std::string::npos) << game.StorageNote();
    EXPECT_EQ(game.StorageStatus(), "");  // the storage itself takes the writes
}

TEST(WebGame, ABootThatFailsOnItsDataSaysWhyAndLeavesNoStoreOnItsStorage) {
    engine::MemoryDataSource data = WebGameData();
    // A lone brace is not valid JSON, so the boot has to stop at this file and name it in the
    // error.
    data.files["services.json"] = "{";
    {
        web::MemoryStorage profile;
        web::WebGame game(std::make_unique<SharedStorage>(profile), data);
        std::string error;
        EXPECT_EQ(game.Boot(1, {}, error), web::WebGame::kBootFailed);
        EXPECT_NE(error.find("services.json"), std::string::npos) << error;
        EXPECT_FALSE(game.booted());
    }
    // The storage is gone with the game: the process's services must not write to it.
    EXPECT_EQ(analytics::AnalyticsService::Get().sink(), nullptr);
}

TEST(WebGameData, ReadsEveryRegularFileByItsPathAndPassesLinksOver) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time apart; the removal below clears
    // what an earlier run with the same id left.
    const fs::path dir = fs::temp_directory_path() / ("fps-webdata-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "maps");
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // tree is read.
    std::ofstream(dir / "maps" / "A.json") << "{\"a\":1}";
    std::ofstream(dir / "top.json") << "[]";
    fs::create_symlink("/etc/hostname", dir / "link.json");
    engine::MemoryDataSource data;
    std::string error;
    ASSERT_TRUE(web::ReadDataTree(dir.string(), data, error)) << error;
    EXPECT_EQ(data.Read("maps/A.json"), "{\"a\":1}");
    EXPECT_EQ(data.Read("top.json"), "[]");
    EXPECT_FALSE(data.Read("link.json"));
    // A missing root is an error, not an empty tree.
    EXPECT_FALSE(web::ReadDataTree((dir / "none").string(), data, error));
    fs::remove_all(dir);
}

}  // namespace
