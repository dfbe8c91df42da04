#pragma once
// The saved record, analytics and the games service's state on the browser's
// own storage, seen here as a small key-value store so that all of it builds
// and is tested natively; the module hands it the real one (localStorage).
//
// Each store is one entry holding one JSON text, rewritten whole at every
// write, so a write is all or nothing. A storage that refuses (quota, private
// mode, an entry that does not read back) never stops the game: the stores go
// on in memory, the engine's store keeps what it could not write for the next
// write, and StorageHealth says so in plain words for the page.
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/PrefsBackend.h"
#include "packages/analytics/AnalyticsService.h"
#include "packages/gameservices/PlayServices.h"

namespace web {

class KeyValueStorage {
public:
    virtual ~KeyValueStorage() = default;
    // The entry's text in `value` (nothing when there is none). False, with
    // `error` in plain words, when the storage cannot be read at all.
    virtual bool Get(const std::string& key, std::optional<std::string>& value, std::string& error) = 0;
    // Stores the whole text. False (with `error`) when nothing was stored.
    virtual bool Set(const std::string& key, const std::string& value, std::string& error) = 0;
};

// A storage in memory: for the sim inside the page, and for tests.
class MemoryStorage : public KeyValueStorage {
public:
    bool Get(const std::string& key, std::optional<std::string>& value, std::string& error) override;
    bool Set(const std::string& key, const std::string& value, std::string& error) override;
    std::map<std::string, std::string> entries;
};

// The entries' names: one per store.
inline constexpr const char* kRecordKey = "fps.record";
inline constexpr const char* kAnalyticsKey = "fps.analytics";
inline constexpr const char* kServiceKey = "fps.gameservice";

// Whether every store's last write was taken, and what to tell the player
// when one was not. Shared by the stores of one game.
class StorageHealth {
public:
    static constexpr const char* kRefusedMessage =
        "Your browser refused to save the game (storage full or private mode): progress is kept only until "
        "you close this page.";

    // A store's write (or its first read) went through, or was refused.
    void Took(std::string_view store);
    void Refused(std::string_view store, const std::string& error);
    // "" while every store takes its writes; else the message for the page.
    std::string Status() const;
    // What the storage said last, for the log.
    const std::string& lastError() const { return lastError_; }

private:
    std::map<std::string, bool, std::less<>> failing_;
    std::string lastError_;
};

// The record's text: {"version":1,"entries":{"Coins":{"int":250},
// "Volume":{"float":0.5},"Name":{"string":"Ann"}}}. A float that is no finite
// number is kept by its bits ({"floatBits":2143289344}).
std::string RecordToJson(const engine::PrefEntries& entries);
// False (with `error`) when the text is not a whole record this build reads;
// `newer` is set when it is one of a later layout.
bool RecordFromJson(std::string_view text, engine::PrefEntries& out, std::string& error, bool& newer);

// The engine's preferences backend on the storage's kRecordKey entry. An
// entry that does not read as a record is set aside under a key of its own
// (never overwritten) and the game starts on an empty record; one of a later
// layout is read and never written.
class StoragePrefsBackend : public engine::PrefsBackend {
public:
    StoragePrefsBackend(KeyValueStorage& storage, std::shared_ptr<StorageHealth> health);

    bool Load(engine::PrefEntries& out, std::string& error) override;
    bool Apply(bool clearAll, const std::vector<engine::PrefChange>& changes, std::string& error) override;
    bool readOnly() const override { return readOnly_; }

    // Messages of the load (a record set aside), for the log.
    const std::vector<std::string>& notes() const { return notes_; }

private:
    KeyValueStorage& storage_;
    std::shared_ptr<StorageHealth> health_;
    engine::PrefEntries stored_;  // what the storage holds, after the last good write
    bool loaded_ = false;
    bool readOnly_ = false;
    std::vector<std::string> notes_;
};

// Analytics events as JSON lines in kAnalyticsKey, the newest kKept of them
// (the browser's storage is small: the oldest go first).
class StorageAnalyticsSink : public analytics::EventSink {
public:
    static constexpr size_t kKept = 500;
    StorageAnalyticsSink(KeyValueStorage& storage, std::shared_ptr<StorageHealth> health);
    void Write(const analytics::AnalyticsEvent& event) override;
    const std::deque<std::string>& lines() const { return lines_; }

private:
    KeyValueStorage& storage_;
    std::shared_ptr<StorageHealth> health_;
    std::deque<std::string> lines_;
};

// The games service's state in kServiceKey, in the native state file's layout.
// A state that does not read is set aside as the record is; a save takes in
// the best of what is stored (another tab of the game may have written it).
class StorageServiceStore : public gameservices::StateStore {
public:
    StorageServiceStore(KeyValueStorage& storage, std::shared_ptr<StorageHealth> health);
    gameservices::ServiceState Load() override;
    void Save(const gameservices::ServiceState& state) override;

private:
    KeyValueStorage& storage_;
    std::shared_ptr<StorageHealth> health_;
    bool writable_ = true;
};

// Keeps an unreadable entry's text under "<key>.unreadable" (or
// ".unreadable-2", … when that is taken). False when it could not be kept.
bool SetAside(KeyValueStorage& storage, const std::string& key, const std::string& text, std::string& error);

}  // namespace web
