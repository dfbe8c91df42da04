/*
 * Runs the browser-backed preference store, analytics sink and service state store on an in-memory
 * storage that can be told to refuse, then checks what reads back and the raw text left under the
 * keys. A second store opened on the same storage stands for a later start or another tab. The
 * refusal switches are flipped between steps, so whether a store was opened before or after a flip
 * decides what a case proves. Refusals show in a StorageHealth status, which a later accepted
 * write empties.
 */
#include "web/core/BrowserStorage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "engine/PrefsStore.h"

namespace {

// A browser storage that can be made to refuse: reads (private mode), writes
// (quota), or writes past a size.
class RefusingStorage : public web::KeyValueStorage {
public:
    bool Get(const std::string& key, std::optional<std::string>& value, std::string& error) override {
        if (refuseReads) {
            error = "SecurityError: access denied";
            return false;
        }
        return inner.Get(key, value, error);
    }
    // The limit looks at this one value's bytes, not at the key or what is stored already: with
    // quotaBytes at 10, 10 bytes pass and 11 are refused.
    bool Set(const std::string& key, const std::string& value, std::string& error) override {
        if (refuseWrites || value.size() > quotaBytes) {
            error = "QuotaExceededError";
            return false;
        }
        return inner.Set(key, value, error);
    }
    web::MemoryStorage inner;
    bool refuseReads = false, refuseWrites = false;
    size_t quotaBytes = std::numeric_limits<size_t>::max();
};

// One start of the game on a storage that must outlive it. The message sink captures this, so an
// instance has to stay where it was built.
struct StoreOnStorage {
    explicit StoreOnStorage(RefusingStorage& s) : health(std::make_shared<web::StorageHealth>()) {
        auto backend = std::make_unique<web::StoragePrefsBackend>(s, health);
        // Taken before the move below, which leaves backend null.
        backendSeen = backend.get();
        // Set ahead of Attach so that messages raised while attaching are collected too.
        store.SetMessageSink([this](const std::string& m) { messages.push_back(m); });
        attached = store.Attach(std::move(backend));
    }
    std::shared_ptr<web::StorageHealth> health;
    engine::PrefsStore store;
    web::StoragePrefsBackend* backendSeen = nullptr;
    std::vector<std::string> messages;
    bool attached = false;
};

TEST(BrowserRecord, EveryKindRoundTripsExactly) {
    engine::PrefEntries in;
    in["Coins"] = engine::PrefValue::Int(INT32_MIN);
    in["Volume"] = engine::PrefValue::Float(0.1f);
    in["NegZero"] = engine::PrefValue::Float(-0.0f);
    in["Inf"] = engine::PrefValue::Float(std::numeric_limits<float>::infinity());
    in["NaN"] = engine::PrefValue::Float(std::numeric_limits<float>::quiet_NaN());
    in["Name"] = engine::PrefValue::String("<img src=x onerror=alert(1)> \"é\"\n");
    engine::PrefEntries out;
    std::string error;
    bool newer = true;
    ASSERT_TRUE(web::RecordFromJson(web::RecordToJson(in), out, error, newer)) << error;
    EXPECT_FALSE(newer);
    ASSERT_EQ(out.size(), in.size());
    for (const auto& [key, v] : in) EXPECT_TRUE(engine::SameValue(out.at(key), v)) << key;
}

// The texts break different rules, such as incomplete JSON, a missing version, a value without its
// kind, or two kinds in one entry. 4294967296 is 2 to the 32nd, which cut to 32 bits would read as
// a believable 0.
TEST(BrowserRecord, TextsThatAreNoRecordAreRefused) {
    for (const char* text : {"", "{", "[]", R"({"entries":{}})", R"({"version":0,"entries":{}})",
                             R"({"version":1})", R"({"version":1,"entries":{"a":5}})",
                             R"({"version":1,"entries":{"a":{"int":1.5}}})",
                             R"({"version":1,"entries":{"a":{"int":4294967296}}})",
                             R"({"version":1,"entries":{"a":{"int":1,"string":"x"}}})"}) {
        engine::PrefEntries out;
        std::string error;
        bool newer = false;
        EXPECT_FALSE(web::RecordFromJson(text, out, error, newer)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(BrowserRecord, WritesGoThroughAtOnceAndComeBackOnTheNextStart) {
    RefusingStorage s;
    {
        StoreOnStorage one(s);
        ASSERT_TRUE(one.attached);
        one.store.SetInt("Coins", 250);
        one.store.SetString("Name", "Ann");
        one.store.DeleteKey("Name");
        EXPECT_EQ(one.store.unsavedChanges(), 0u);
        EXPECT_EQ(one.health->Status(), "");
    }
    StoreOnStorage two(s);
    EXPECT_EQ(two.store.GetInt("Coins"), 250);
    EXPECT_FALSE(two.store.HasKey("Name"));
    // two is still alive when three opens, so the deletion must already be in the storage and
    // cannot wait for a destructor.
    two.store.DeleteAll();
    StoreOnStorage three(s);
    EXPECT_TRUE(three.store.entries().empty());
}

TEST(BrowserRecord, TwoTabsKeepEachOthersEntries) {
    RefusingStorage s;
    // Both tabs open on an empty storage, so tabB has not seen Coins when it writes Name. Writing
    // its own entries alone would drop the 10.
    StoreOnStorage tabA(s), tabB(s);
    tabA.store.SetInt("Coins", 10);
    tabB.store.SetString("Name", "Bo");
    tabA.store.SetInt("Medkits", 3);
    StoreOnStorage later(s);
    EXPECT_EQ(later.store.GetInt("Coins"), 10);
    EXPECT_EQ(later.store.GetString("Name"), "Bo");
    EXPECT_EQ(later.store.GetInt("Medkits"), 3);

    // A newer version of the game opened in a third tab: this one stops writing.
    const std::string newer = R"({"version":2,"entries":{}})";
    s.inner.entries[web::kRecordKey] = newer;
    // tabA opened before the version 2 text was planted, so it can learn of it only from the
    // storage, at this write.
    tabA.store.SetInt("Coins", 11);
    EXPECT_EQ(s.inner.entries.at(web::kRecordKey), newer);
    EXPECT_TRUE(tabA.store.readOnly());
}

// Coins goes to 10, then to 60 while writes are refused. The later write names only Medkits, yet
// the next start reads 60, so that one write carried both.
TEST(BrowserRecord, AFullStorageKeepsThePlayInMemoryAndSaysSoUntilAWriteGoesThrough) {
    RefusingStorage s;
    StoreOnStorage game(s);
    game.store.SetInt("Coins", 10);
    s.refuseWrites = true;
    game.store.SetInt("Coins", 60);
    EXPECT_EQ(game.store.GetInt("Coins"), 60);  // the game plays on
    EXPECT_EQ(game.health->Status(), web::StorageHealth::kRefusedMessage);
    EXPECT_FALSE(game.messages.empty());
    s.refuseWrites = false;
    game.store.SetInt("Medkits", 2);  // the next write takes what was held back too
    EXPECT_EQ(game.health->Status(), "");
    StoreOnStorage later(s);
    EXPECT_EQ(later.store.GetInt("Coins"), 60);
    EXPECT_EQ(later.store.GetInt("Medkits"), 2);
}

// Only reads are refused. The storage would accept a write, so its empty entries show that the
// store itself held back.
TEST(BrowserRecord, AStorageThatCannotBeReadLeavesTheGameInMemory) {
    RefusingStorage s;
    s.refuseReads = true;
    StoreOnStorage game(s);
    EXPECT_TRUE(game.store.inMemoryOnly());
    game.store.SetInt("Coins", 5);
    EXPECT_EQ(game.store.GetInt("Coins"), 5);
    EXPECT_EQ(game.health->Status(), web::StorageHealth::kRefusedMessage);
    EXPECT_TRUE(s.inner.entries.empty());
}

TEST(BrowserRecord, ACorruptRecordIsSetAsideNeverOverwritten) {
    RefusingStorage s;
    s.inner.entries[web::kRecordKey] = "{\"version\":1,\"entries\":{\"Coins\":{\"int\":";  // cut short
    s.inner.entries[std::string(web::kRecordKey) + ".unreadable"] = "an older one";
    StoreOnStorage game(s);
    ASSERT_FALSE(game.store.inMemoryOnly());
    EXPECT_TRUE(game.store.entries().empty());
    game.store.SetInt("Coins", 1);
    EXPECT_EQ(s.inner.entries.at(std::string(web::kRecordKey) + ".unreadable"), "an older one");
    EXPECT_EQ(s.inner.entries.at(std::string(web::kRecordKey) + ".unreadable-2"),
              "{\"version\":1,\"entries\":{\"Coins\":{\"int\":");
    ASSERT_EQ(game.backendSeen->notes().size(), 1u);
    // A second start finds the copy kept already and keeps no second one.
    s.inner.entries[web::kRecordKey] = "garbage";
    // Built in this order with no write in between: again puts the garbage under .unreadable-3,
    // and third must not add the same text as .unreadable-4.
    StoreOnStorage again(s), third(s);
    EXPECT_EQ(s.inner.entries.count(std::string(web::kRecordKey) + ".unreadable-3"), 1u);
    EXPECT_EQ(s.inner.entries.count(std::string(web::kRecordKey) + ".unreadable-4"), 0u);
}

// Writes are refused while the store attaches, so the bad record cannot be copied aside. The store
// then stays in memory: writes work again before SetInt, and the record is still not touched.
TEST(BrowserRecord, ACorruptRecordThatCannotBeKeptAsideIsNotWrittenOver) {
    RefusingStorage s;
    s.inner.entries[web::kRecordKey] = "garbage";
    s.refuseWrites = true;
    StoreOnStorage game(s);
    EXPECT_TRUE(game.store.inMemoryOnly());
    s.refuseWrites = false;
    game.store.SetInt("Coins", 1);
    EXPECT_EQ(s.inner.entries.at(web::kRecordKey), "garbage");
}

// The unfamiliar kind in Skin must not keep Coins from being read. Comparing the whole text shows
// that no rewrite dropped Skin.
TEST(BrowserRecord, ARecordOfALaterLayoutIsReadAndNeverWritten) {
    RefusingStorage s;
    const std::string later = R"({"version":2,"entries":{"Coins":{"int":9},"Skin":{"colour":"red"}}})";
    s.inner.entries[web::kRecordKey] = later;
    StoreOnStorage game(s);
    EXPECT_TRUE(game.store.readOnly());
    EXPECT_EQ(game.store.GetInt("Coins"), 9);
    game.store.SetInt("Coins", 10);
    EXPECT_EQ(s.inner.entries.at(web::kRecordKey), later);
}

TEST(BrowserAnalytics, KeepsTheNewestEventsAcrossStarts) {
    RefusingStorage s;
    auto health = std::make_shared<web::StorageHealth>();
    {
        web::StorageAnalyticsSink sink(s, health);
        // i runs from 0 to 502 with kKept at 500, so 503 events are written and Levels 0 to 2 fall
        // out.
        for (size_t i = 0; i < web::StorageAnalyticsSink::kKept + 3; ++i)
            sink.Write({"progression", analytics::ProgressionStatus::Start, "Level " + std::to_string(i), 1.0});
    }
    web::StorageAnalyticsSink again(s, health);
    ASSERT_EQ(again.lines().size(), web::StorageAnalyticsSink::kKept);
    EXPECT_NE(again.lines().front().find("\"Level 3\""), std::string::npos);
    EXPECT_NE(again.lines().back().find("\"Level 502\""), std::string::npos);
    s.refuseWrites = true;
    again.Write({"progression", analytics::ProgressionStatus::Fail, "x", 2.0});  // never thrown
    EXPECT_EQ(health->Status(), web::StorageHealth::kRefusedMessage);
}

TEST(BrowserServiceState, SavesTheBestOfWhatIsStoredAndSetsABadStateAside) {
    RefusingStorage s;
    auto health = std::make_shared<web::StorageHealth>();
    s.inner.entries[web::kServiceKey] = "not json";
    web::StorageServiceStore store(s, health);
    EXPECT_EQ(store.Load(), gameservices::ServiceState{});
    EXPECT_EQ(s.inner.entries.at(std::string(web::kServiceKey) + ".unreadable"), "not json");
    // Another tab wrote a better score meanwhile: neither's best is lost.
    gameservices::ServiceState other;
    other.leaderboards["kills"] = 50;
    other.achievements["first"] = 100;
    web::StorageServiceStore otherTab(s, health);
    otherTab.Save(other);
    gameservices::ServiceState mine;
    mine.leaderboards["kills"] = 20;
    mine.leaderboards["coins"] = 7;
    // Saving merges key by key and keeps the higher number: kills stays 50 against 20, coins 7
    // comes from mine, first 100 from the other tab. store loaded before otherTab saved, so it
    // must read the storage again here.
    store.Save(mine);
    const gameservices::ServiceState back = web::StorageServiceStore(s, health).Load();
    EXPECT_EQ(back.leaderboards.at("kills"), 50);
    EXPECT_EQ(back.leaderboards.at("coins"), 7);
    EXPECT_EQ(back.achievements.at("first"), 100);
    EXPECT_EQ(health->Status(), "");
}

// Reads work again before Save, so it is the earlier failed Load that must hold the write back.
TEST(BrowserServiceState, AStorageThatCannotBeReadIsNeverWritten) {
    RefusingStorage s;
    auto health = std::make_shared<web::StorageHealth>();
    s.refuseReads = true;
    web::StorageServiceStore store(s, health);
    EXPECT_EQ(store.Load(), gameservices::ServiceState{});
    EXPECT_EQ(health->Status(), web::StorageHealth::kRefusedMessage);
    s.refuseReads = false;
    gameservices::ServiceState some;
    some.leaderboards["kills"] = 1;
    store.Save(some);
    EXPECT_TRUE(s.inner.entries.empty());
}

}  // namespace
