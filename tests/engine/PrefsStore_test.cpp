// The preferences store over a backend of the test's own: kinds and defaults,
// write-through, and what a refused write does.
#include "engine/PrefsStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "engine/PlayerPrefs.h"
#include "engine/World.h"

namespace {

using engine::PrefChange;
using engine::PrefEntries;
using engine::PrefKind;
using engine::PrefsStore;
using engine::PrefValue;

// Keeps what it was given, the way a database would, and fails on request.
class FakeBackend : public engine::PrefsBackend {
public:
    // One Apply as the store sent it, with the keys but not their values, enough to check what was
    // sent and in which order.
    struct Call {
        bool clearAll;
        std::vector<std::string> keys;
    };
    PrefEntries stored;
    std::vector<Call> calls;
    bool failWrites = false;
    bool failLoad = false;
    bool isReadOnly = false;

    // A failed load leaves out untouched and gives the cause as text, which the store is expected
    // to pass on in its message.
    bool Load(PrefEntries& out, std::string& error) override {
        if (failLoad) {
            error = "unreadable";
            return false;
        }
        out = stored;
        return true;
    }
    bool Apply(bool clearAll, const std::vector<PrefChange>& changes, std::string& error) override {
        Call call{clearAll, {}};
        for (auto& c : changes) call.keys.emplace_back(c.key);
        // The call is recorded before the failure check, so refused attempts are counted too,
        // while stored changes only on success.
        calls.push_back(call);
        if (failWrites) {
            error = "disk is full";
            return false;
        }
        // Clearing comes before the changes, so a call with both leaves exactly the entries it
        // carries. A change without a value is a deletion.
        if (clearAll) stored.clear();
        for (auto& c : changes) {
            if (c.value) stored.insert_or_assign(std::string(c.key), *c.value);
            else stored.erase(std::string(c.key));
        }
        return true;
    }
    bool readOnly() const override { return isReadOnly; }
};

// A store with a FakeBackend already attached. The store owns the backend, and the raw pointer
// lets a test flip its flags and read its record while the store lives. The sink captures this, so
// an Attached must stay where it was built.
struct Attached {
    PrefsStore store;
    FakeBackend* backend = nullptr;
    std::vector<std::string> messages;

    explicit Attached(PrefEntries initial = {}) {
        auto b = std::make_unique<FakeBackend>();
        b->stored = std::move(initial);
        backend = b.get();
        store.SetMessageSink([this](const std::string& m) { messages.push_back(m); });
        store.Attach(std::move(b));
    }
};

// Compares floats by representation, since == calls -0.0f and 0.0f equal and a NaN unequal even to
// itself.
uint32_t bits(float f) {
    uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

TEST(PrefsStore, EachKeyHoldsOneKindAndOtherKindsReadAsTheDefault) {
    PrefsStore s;
    s.SetInt("k", 7);
    EXPECT_EQ(s.GetInt("k"), 7);
    EXPECT_EQ(s.GetFloat("k", 1.5f), 1.5f);
    EXPECT_EQ(s.GetString("k", "d"), "d");

    // Written as another kind, the key takes that kind and forgets the old value.
    s.SetString("k", "text");
    EXPECT_EQ(s.GetInt("k", -1), -1);
    EXPECT_EQ(s.GetString("k"), "text");
    s.SetFloat("k", 2.5f);
    EXPECT_EQ(s.GetFloat("k"), 2.5f);
    EXPECT_EQ(s.GetString("k"), "");
    ASSERT_NE(s.Find("k"), nullptr);
    EXPECT_EQ(s.Find("k")->kind, PrefKind::Float);
    // Three writes of three kinds leave one entry, so a change of kind replaces the entry and does
    // not add a second under the same key.
    EXPECT_EQ(s.entries().size(), 1u);

    EXPECT_EQ(s.GetInt("missing"), 0);
    EXPECT_EQ(s.GetInt("missing", 2), 2);
    EXPECT_FALSE(s.HasKey("missing"));
    EXPECT_TRUE(s.inMemoryOnly());
}

TEST(PrefsStore, ReadsStayRightWhileEntriesComeAndGo) {
    // The hash index points into the sorted map; churn shows a stale pointer.
    PrefsStore s;
    for (int i = 0; i < 500; ++i) s.SetInt("key" + std::to_string(i), i);
    for (int i = 0; i < 500; i += 2) s.DeleteKey("key" + std::to_string(i));
    for (int i = 0; i < 500; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(s.HasKey("key" + std::to_string(i)), i % 2 == 1);
        EXPECT_EQ(s.GetInt("key" + std::to_string(i), -1), i % 2 ? i : -1);
    }
    // Deleting through a view of the entry's own key must not read freed memory.
    s.DeleteKey(s.entries().begin()->first);
    // Deleting the even numbers left 250 of the 500 keys, and the line above took one more.
    EXPECT_EQ(s.entries().size(), 249u);

    PrefEntries next;
    next.emplace("a", PrefValue::Int(1));
    next.emplace("b", PrefValue::String("two"));
    s.ReplaceAll(std::move(next));
    EXPECT_FALSE(s.HasKey("key1"));
    EXPECT_EQ(s.GetString("b"), "two");
    s.DeleteAll();
    EXPECT_FALSE(s.HasKey("a"));
    EXPECT_TRUE(s.entries().empty());
}

TEST(PrefsStore, FloatsKeepTheirBits) {
    PrefsStore s;
    const float cases[] = {-0.0f, std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::max(),
                           std::numeric_limits<float>::infinity(), std::nanf("0x12345")};
    for (float f : cases) {
        s.SetFloat("f", f);
        EXPECT_EQ(bits(s.GetFloat("f")), bits(f));
    }
}

TEST(PrefsStore, AttachLoadsTheBackendsEntriesAndEveryWriteGoesThroughAtOnce) {
    Attached a({{"Coins", PrefValue::Int(100)}});
    EXPECT_FALSE(a.store.inMemoryOnly());
    EXPECT_EQ(a.store.GetInt("Coins"), 100);

    a.store.SetInt("Coins", 150);
    ASSERT_EQ(a.backend->calls.size(), 1u);
    EXPECT_EQ(a.backend->calls[0].keys, std::vector<std::string>{"Coins"});
    EXPECT_EQ(a.backend->stored.at("Coins").i, 150);

    a.store.DeleteKey("Coins");
    EXPECT_EQ(a.backend->stored.count("Coins"), 0u);
    a.store.SetString("PlayerName", "Ann");
    a.store.DeleteAll();
    // DeleteAll reaches the backend as one call with the clear flag, not as a deletion for each
    // key.
    EXPECT_TRUE(a.backend->calls.back().clearAll);
    EXPECT_TRUE(a.backend->stored.empty());
    EXPECT_EQ(a.store.unsavedChanges(), 0u);
    EXPECT_TRUE(a.messages.empty());
}

TEST(PrefsStore, RefusedWritesStayInMemoryAndAreRetriedWithTheNextWriteAndAtSave) {
    Attached a;
    a.backend->failWrites = true;
    a.store.SetInt("Coins", 5);
    a.store.SetInt("Coins", 6);
    a.store.SetFloat("cameraSenstivity", 2);
    EXPECT_EQ(a.store.GetInt("Coins"), 6);
    // Unsaved changes are counted by key, not by write: three refused writes touched two keys, and
    // the later value of "Coins" took the place of the earlier one.
    EXPECT_EQ(a.store.unsavedChanges(), 2u);
    EXPECT_TRUE(a.backend->stored.empty());
    // One message for the streak, naming the key and the cause, not one per write.
    ASSERT_EQ(a.messages.size(), 1u);
    EXPECT_NE(a.messages[0].find("\"Coins\""), std::string::npos) << a.messages[0];
    EXPECT_NE(a.messages[0].find("disk is full"), std::string::npos) << a.messages[0];
    // Every retry carries everything still unsaved.
    EXPECT_EQ(a.backend->calls.back().keys, (std::vector<std::string>{"Coins", "cameraSenstivity"}));

    EXPECT_FALSE(a.store.Save());
    EXPECT_EQ(a.messages.size(), 2u);  // a failed Save is always said

    a.backend->failWrites = false;
    a.store.SetInt("Other", 1);
    // The keys come in byte order, capitals before small letters, so "Other" goes before
    // "cameraSenstivity" although it was written last.
    EXPECT_EQ(a.backend->calls.back().keys, (std::vector<std::string>{"Coins", "Other", "cameraSenstivity"}));
    EXPECT_EQ(a.backend->stored.at("Coins").i, 6);
    EXPECT_EQ(a.backend->stored.at("cameraSenstivity").f, 2.0f);
    EXPECT_EQ(a.store.unsavedChanges(), 0u);
    EXPECT_EQ(a.messages.size(), 3u);  // and that it works again
    EXPECT_TRUE(a.store.Save());

    // A failed delete is retried as a delete.
    a.backend->failWrites = true;
    a.store.DeleteKey("Other");
    a.backend->failWrites = false;
    // The key is already gone from memory, so the store must remember the deletion itself;
    // otherwise this save would have nothing to send and the backend would keep "Other".
    EXPECT_TRUE(a.store.Save());
    EXPECT_EQ(a.backend->stored.count("Other"), 0u);
}

TEST(PrefsStore, AWriteOfTheValueAlreadyHeldWritesNothingButRetriesWhatWaits) {
    Attached a({{"Coins", PrefValue::Int(100)}, {"Sens", PrefValue::Float(-0.0f)}, {"Name", PrefValue::String("Ann")}});
    a.store.SetInt("Coins", 100);
    a.store.SetFloat("Sens", -0.0f);
    a.store.SetString("Name", "Ann");
    EXPECT_TRUE(a.backend->calls.empty());
    // Same number, other bits or another kind: a change, written.
    a.store.SetFloat("Sens", 0.0f);
    a.store.SetFloat("Coins", 100);
    // One call for each line above: 0.0f differs from -0.0f in its sign bit, and 100 as a float
    // differs in kind from the int 100.
    ASSERT_EQ(a.backend->calls.size(), 2u);
    EXPECT_EQ(a.backend->stored.at("Coins").kind, PrefKind::Float);

    // A refused change waiting in memory goes with the next write, even one that changes nothing.
    a.backend->failWrites = true;
    a.store.SetInt("Gun3", 1);
    a.backend->failWrites = false;
    a.store.SetString("Name", "Ann");
    // Only the waiting key is sent. "Name" started the call but held its value already, so it is
    // not among the changes.
    EXPECT_EQ(a.backend->calls.back().keys, std::vector<std::string>{"Gun3"});
    EXPECT_EQ(a.backend->stored.at("Gun3").i, 1);
    EXPECT_EQ(a.store.unsavedChanges(), 0u);
}

TEST(PrefsStore, ARefusedReplaceAllIsRetriedAsAWholeRecord) {
    Attached a({{"Old", PrefValue::Int(1)}});
    a.backend->failWrites = true;
    EXPECT_FALSE(a.store.ReplaceAll({{"New", PrefValue::Int(2)}}));
    // This write is refused as well and joins the waiting replacement, so the backend still holds
    // "Old" and neither of the new keys.
    a.store.SetInt("Later", 3);
    EXPECT_EQ(a.backend->stored.count("Old"), 1u);

    a.backend->failWrites = false;
    EXPECT_TRUE(a.store.Save());
    // The retry must keep the clear flag. Sent as plain changes, "New" and "Later" would be stored
    // beside "Old", giving three entries instead of two.
    EXPECT_TRUE(a.backend->calls.back().clearAll);
    EXPECT_EQ(a.backend->stored.size(), 2u);
    EXPECT_EQ(a.backend->stored.count("Old"), 0u);
    EXPECT_EQ(a.backend->stored.at("Later").i, 3);
}

TEST(PrefsStore, AReadOnlyRecordTakesChangesInMemoryOnly) {
    auto b = std::make_unique<FakeBackend>();
    b->stored.emplace("Coins", PrefValue::Int(9));
    b->isReadOnly = true;
    FakeBackend* backend = b.get();
    PrefsStore s;
    // Attaching succeeds because loading works; being read-only matters only once something is to
    // be written.
    ASSERT_TRUE(s.Attach(std::move(b)));
    EXPECT_TRUE(s.readOnly());
    s.SetInt("Coins", 10);
    EXPECT_EQ(s.GetInt("Coins"), 10);
    // Save reports failure because the change to 10 cannot be kept, and the empty call list shows
    // that the store does not even try the backend.
    EXPECT_FALSE(s.Save());
    EXPECT_TRUE(backend->calls.empty());
    EXPECT_EQ(backend->stored.at("Coins").i, 9);
}

TEST(PrefsStore, ABackendThatCannotBeReadLeavesTheStoreInMemory) {
    auto b = std::make_unique<FakeBackend>();
    b->failLoad = true;
    PrefsStore s;
    std::vector<std::string> messages;
    s.SetMessageSink([&](const std::string& m) { messages.push_back(m); });
    // Written before the attach, so it shows that a failed load does not wipe what the store
    // already holds.
    s.SetInt("kept", 1);
    EXPECT_FALSE(s.Attach(std::move(b)));
    EXPECT_TRUE(s.inMemoryOnly());
    EXPECT_EQ(s.GetInt("kept"), 1);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("unreadable"), std::string::npos);
}

TEST(PrefsStore, PlayerPrefsReachesTheCurrentWorldsStore) {
    engine::World w;
    // No store is passed in: the static calls find the one of the World made just above, and
    // reading through w.prefs() confirms that it is the same.
    engine::PlayerPrefs::SetInt("Coins", 3);
    EXPECT_EQ(w.prefs().GetInt("Coins"), 3);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Coins"), 3);
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("Coins"));
    engine::PlayerPrefs::DeleteKey("Coins");
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("Coins"));
}

}  // namespace
