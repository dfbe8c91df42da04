#pragma once
// The preferences store behind PlayerPrefs: integer, float and string entries.
//
// Reads answer from memory (the game reads some entries every frame). Every
// write goes through to the attached backend at once; a write the backend
// refuses (disk full, file locked) stays in memory, is reported through the
// message sink and is tried again with the next write and at Save(). Nothing
// is ever thrown into game code. Without a backend the store lives in memory
// only, which is what tests and a record that could not be opened get.
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/PrefsBackend.h"

namespace engine {

class PrefsStore {
public:
    using MessageSink = std::function<void(const std::string&)>;

    PrefsStore();
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // ---- reads: a missing key, or one holding another kind, gives the default
    int32_t GetInt(std::string_view key, int32_t def = 0) const;
    float GetFloat(std::string_view key, float def = 0) const;
    std::string GetString(std::string_view key, const std::string& def = "") const;
    bool HasKey(std::string_view key) const { return find(key) != nullptr; }
    // The entry itself, or null.
    const PrefValue* Find(std::string_view key) const { return find(key); }
    // Sorted by key, byte order.
    const PrefEntries& entries() const { return entries_; }

    // ---- writes: a key written as another kind takes the new kind
    void SetInt(std::string_view key, int32_t v);
    void SetFloat(std::string_view key, float v);
    void SetString(std::string_view key, std::string_view v);
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Writes whatever is still unsaved. True when everything in memory is in
    // the backend (false for a store in memory only or read-only).
    bool Save();
    // The whole record becomes `entries`, written in one transaction. Same
    // result as Save().
    bool ReplaceAll(PrefEntries entries);

    // ---- storage
    // Takes the backend and replaces the entries in memory by the ones it
    // holds. When it cannot be read, says so and stays in memory only.
    bool Attach(std::unique_ptr<PrefsBackend> backend);
    // Where the store says what went wrong (the app prints it on stderr).
    void SetMessageSink(MessageSink sink) { sink_ = std::move(sink); }
    bool inMemoryOnly() const { return backend_ == nullptr; }
    bool readOnly() const { return backend_ != nullptr && backend_->readOnly(); }
    // Changes held in memory that the backend has not taken yet.
    size_t unsavedChanges() const;

private:
    const PrefValue* find(std::string_view key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : it->second;
    }
    void write(std::string_view key, PrefValue v);
    void noteChange(std::string_view key);
    bool flush(bool atSave);
    bool writable() const { return backend_ != nullptr && !backend_->readOnly(); }
    void rebuildIndex();
    void report(const std::string& message) const;
    std::string unsavedText() const;

    PrefEntries entries_;
    // Hash lookup into entries_' nodes (they never move), so a hot read costs
    // one hash and no allocation.
    std::unordered_map<std::string_view, PrefValue*> index_;

    std::unique_ptr<PrefsBackend> backend_;
    std::set<std::string, std::less<>> pending_;  // keys changed since the last good write
    bool clearPending_ = false;                   // a DeleteAll / ReplaceAll not written yet
    bool failing_ = false;
    std::string lastError_;
    std::vector<PrefChange> changes_;             // reused between writes
    MessageSink sink_;
};

}  // namespace engine
