/*
 * Keeps the saved prefs, the analytics lines and the service state as texts in a KeyValueStorage,
 * each under its own key. The three stores share that storage by reference, so it must outlive
 * them, and report each refusal or success to a shared StorageHealth. Prefs must be loaded before
 * changes are applied. Both prefs and service state set an unreadable text aside while loading,
 * and read their key again before a write to take in what another tab stored.
 */
#include "web/core/BrowserStorage.h"

#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>

#include "packages/gameservices/ServiceStateJson.h"

namespace web {

namespace {

constexpr int kRecordLayout = 1;

// The browser build's library has no std::bit_cast.
uint32_t FloatBits(float f) {
    // Copying the bytes is defined behaviour, where reading through a cast pointer is not. 1.0f
    // gives 1065353216.
    uint32_t u = 0;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

float FloatFromBits(uint32_t u) {
    float f = 0;
    std::memcpy(&f, &u, sizeof f);
    return f;
}

std::string StorageDump(const nlohmann::json& j) {
    // A text that is not valid UTF-8 is kept with replacement characters, never refused.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

// A missing key is no failure: the value is empty and the answer still true. False is left for a
// storage that refuses.
bool MemoryStorage::Get(const std::string& key, std::optional<std::string>& value, std::string&) {
    auto it = entries.find(key);
    value = it == entries.end() ? std::nullopt : std::optional<std::string>(it->second);
    return true;
}

bool MemoryStorage::Set(const std::string& key, const std::string& value, std::string&) {
    entries[key] = value;
    return true;
}

// Only a store that was refused before has an entry to reset. lastError_ keeps the latest refusal
// even after the store recovers.
void StorageHealth::Took(std::string_view store) {
    auto it = failing_.find(store);
    if (it != failing_.end()) it->second = false;
}

void StorageHealth::Refused(std::string_view store, const std::string& error) {
    failing_[std::string(store)] = true;
    lastError_ = std::string(store) + ": " + error;
}

// One failing store is enough: if prefs recover while analytics is still refused, the message
// stays.
std::string StorageHealth::Status() const {
    for (const auto& [store, failing] : failing_)
        if (failing) return kRefusedMessage;
    return "";
}

// Each entry becomes an object with one field named after its kind, such as {"int": 5}, so reading
// restores the same kind.
std::string RecordToJson(const engine::PrefEntries& entries) {
    nlohmann::json all = nlohmann::json::object();
    for (const auto& [key, v] : entries) {
        switch (v.kind) {
            case engine::PrefKind::Int: all[key] = {{"int", v.i}}; break;
            case engine::PrefKind::Float:
                // JSON has no infinity or NaN; dumped as numbers they would become null. Their
                // bits are stored instead: positive infinity as 2139095040.
                if (std::isfinite(v.f)) all[key] = {{"float", v.f}};
                else all[key] = {{"floatBits", FloatBits(v.f)}};
                break;
            case engine::PrefKind::String: all[key] = {{"string", v.s}}; break;
        }
    }
    return StorageDump({{"version", kRecordLayout}, {"entries", all}});
}

// On false, `out` may hold the entries read before the bad one, so callers must not use it. With
// `newer` set, entries this build cannot read are skipped and the rest still load.
bool RecordFromJson(std::string_view text, engine::PrefEntries& out, std::string& error, bool& newer) {
    out.clear();
    newer = false;
    // The last argument turns exceptions off, so broken text comes back as a discarded value.
    const nlohmann::json root = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = "it is not a JSON object";
        return false;
    }
    auto version = root.find("version");
    if (version == root.end() || !version->is_number_integer()) {
        error = "it has no \"version\" number";
        return false;
    }
    // With layout 1 known, a 2 is read as newer and a 0 is refused.
    if (version->get<int64_t>() > kRecordLayout) newer = true;
    else if (version->get<int64_t>() != kRecordLayout) {
        error = "its layout " + version->dump() + " is not one this build knows";
        return false;
    }
    auto entries = root.find("entries");
    if (entries == root.end() || !entries->is_object()) {
        error = "it has no \"entries\" object";
        return false;
    }
    for (const auto& [key, v] : entries->items()) {
        const std::string where = "entry " + nlohmann::json(key).dump();
        if (!v.is_object() || v.size() != 1) {
            if (newer) continue;  // a later layout may hold kinds of its own
            error = where + " is not one value";
            return false;
        }
        // The range is checked before narrowing: 2147483648 matches no branch, so it is an error,
        // or skipped in a newer record, and never wraps.
        if (auto i = v.find("int"); i != v.end() && i->is_number_integer() &&
                                    i->get<int64_t>() >= INT32_MIN && i->get<int64_t>() <= INT32_MAX) {
            out[key] = engine::PrefValue::Int(int32_t(i->get<int64_t>()));
        } else if (auto f = v.find("float"); f != v.end() && f->is_number()) {
            out[key] = engine::PrefValue::Float(f->get<float>());
        } else if (auto b = v.find("floatBits"); b != v.end() && b->is_number_unsigned() &&
                                                 b->get<uint64_t>() <= UINT32_MAX) {
            out[key] = engine::PrefValue::Float(FloatFromBits(uint32_t(b->get<uint64_t>())));
        } else if (auto s = v.find("string"); s != v.end() && s->is_string()) {
            out[key] = engine::PrefValue::String(s->get<std::string>());
        } else if (!newer) {
            error = where + " holds no whole number, number or text";
            return false;
        }
    }
    return true;
}

// Tries ".unreadable", then ".unreadable-2" up to ".unreadable-100", and writes to the first free
// name. With two different texts kept already, a third goes to ".unreadable-3". An occupied name
// is never overwritten.
bool SetAside(KeyValueStorage& storage, const std::string& key, const std::string& text, std::string& error) {
    for (int n = 1; n <= 100; ++n) {
        // Appended piece by piece: g++ 12 takes "-" + to_string(n) inlined here for an overlapping copy.
        std::string aside = key + ".unreadable";
        if (n > 1) aside.append("-").append(std::to_string(n));
        std::optional<std::string> there;
        if (!storage.Get(aside, there, error)) return false;
        if (there) {
            if (*there == text) return true;  // kept already, by an earlier start
            continue;
        }
        return storage.Set(aside, text, error);
    }
    error = "a hundred unreadable copies are kept already";
    return false;
}

StoragePrefsBackend::StoragePrefsBackend(KeyValueStorage& storage, std::shared_ptr<StorageHealth> health)
    : storage_(storage), health_(std::move(health)) {}

// A missing record is an empty game and succeeds. A false return does not set loaded_, and Apply
// refuses to write until a load has succeeded.
bool StoragePrefsBackend::Load(engine::PrefEntries& out, std::string& error) {
    std::optional<std::string> text;
    if (!storage_.Get(kRecordKey, text, error)) {
        health_->Refused(kRecordKey, error);
        return false;
    }
    out.clear();
    if (text) {
        std::string why;
        bool newer = false;
        if (RecordFromJson(*text, out, why, newer)) {
            readOnly_ = newer;
            if (newer)
                notes_.push_back("the saved game was made by a newer version of the game: it is read, and nothing "
                                 "is saved over it");
        } else {
            // Kept where nothing overwrites it, then the game starts afresh.
            std::string asideError;
            // The copy must exist before loading succeeds, since the next Apply overwrites the
            // record's key. If it cannot be made, the load fails and the only copy stays where it
            // is.
            if (!SetAside(storage_, kRecordKey, *text, asideError)) {
                error = "the saved game cannot be read (" + why + ") and cannot be kept aside (" + asideError + ")";
                health_->Refused(kRecordKey, error);
                return false;
            }
            notes_.push_back("the saved game could not be read (" + why + "); it is kept as " +
                             std::string(kRecordKey) + ".unreadable and the game starts afresh");
            // Drops the entries parsed before the bad one, so the fresh start is really empty.
            out.clear();
        }
    }
    stored_ = out;
    loaded_ = true;
    health_->Took(kRecordKey);
    return true;
}

bool StoragePrefsBackend::Apply(bool clearAll, const std::vector<engine::PrefChange>& changes, std::string& error) {
    if (readOnly_ || !loaded_) {
        error = "the saved game is not written by this build";
        return false;
    }
    // On what the storage holds now, not what this page last wrote: another
    // tab of the game may have written since, and its other entries stay.
    engine::PrefEntries next = clearAll ? engine::PrefEntries{} : stored_;
    if (!clearAll) {
        std::optional<std::string> text;
        std::string why;
        bool newer = false;
        engine::PrefEntries current;
        // If another tab added level 3 and this page changes coins to 7, the write holds both.
        // When the record is missing, unreadable or refused, stored_ remains the base.
        if (storage_.Get(kRecordKey, text, why) && text && RecordFromJson(*text, current, why, newer)) {
            if (newer) {
                // Later calls then stop at the first check, before touching the storage.
                readOnly_ = true;
                error = "the saved game was written by a newer version of the game meanwhile";
                health_->Refused(kRecordKey, error);
                return false;
            }
            next = std::move(current);
        }
    }
    // Changes apply in order, so the last one for a key wins; one without a value removes the key.
    for (const engine::PrefChange& c : changes) {
        if (c.value) next[std::string(c.key)] = *c.value;
        else next.erase(std::string(c.key));
    }
    if (!storage_.Set(kRecordKey, RecordToJson(next), error)) {
        health_->Refused(kRecordKey, error);
        return false;
    }
    // Updated only after the write succeeded, so stored_ never holds changes the storage refused.
    stored_ = std::move(next);
    health_->Took(kRecordKey);
    return true;
}

// Takes up the lines already stored, because Write replaces the whole text and would otherwise
// drop them. If the read is refused or finds nothing, the list starts empty.
StorageAnalyticsSink::StorageAnalyticsSink(KeyValueStorage& storage, std::shared_ptr<StorageHealth> health)
    : storage_(storage), health_(std::move(health)) {
    std::optional<std::string> text;
    std::string error;
    if (!storage_.Get(kAnalyticsKey, text, error) || !text) return;
    size_t start = 0;
    while (start < text->size()) {
        size_t end = text->find('\n', start);
        // The last line may lack its newline, and empty lines are skipped: "a\n\nb" gives "a" and
        // "b".
        if (end == std::string::npos) end = text->size();
        if (end > start) lines_.push_back(text->substr(start, end - start));
        start = end + 1;
    }
    while (lines_.size() > kKept) lines_.pop_front();
}

void StorageAnalyticsSink::Write(const analytics::AnalyticsEvent& event) {
    nlohmann::ordered_json j;
    j["event"] = event.event;
    j["status"] = std::string(analytics::ToString(event.status));
    j["text"] = event.text;
    // Rounded to three decimals: 1.23456 is kept as 1.235.
    j["time"] = std::round(event.time * 1000.0) / 1000.0;
    // The dump escapes newlines inside the event's text, so one event stays one line, which the
    // constructor's splitting relies on.
    lines_.push_back(StorageDump(j));
    while (lines_.size() > kKept) lines_.pop_front();
    std::string text;
    for (const std::string& line : lines_) text += line + "\n";
    std::string error;
    if (storage_.Set(kAnalyticsKey, text, error)) health_->Took(kAnalyticsKey);
    else health_->Refused(kAnalyticsKey, error);
}

StorageServiceStore::StorageServiceStore(KeyValueStorage& storage, std::shared_ptr<StorageHealth> health)
    : storage_(storage), health_(std::move(health)) {}

// Returns a default state when nothing is stored or the text cannot be read.
gameservices::ServiceState StorageServiceStore::Load() {
    std::optional<std::string> text;
    std::string error;
    gameservices::ServiceState state;
    if (!storage_.Get(kServiceKey, text, error)) {
        writable_ = false;  // what is there may be fine: nothing is written over it
        health_->Refused(kServiceKey, error);
        return state;
    }
    if (text && !gameservices::ServiceStateFromJson(*text, state, error)) {
        state = {};
        // If the unreadable text cannot be kept aside, saving is turned off so that Save does not
        // replace the only copy.
        if (!SetAside(storage_, kServiceKey, *text, error)) {
            writable_ = false;
            health_->Refused(kServiceKey, error);
        }
    }
    return state;
}

// Does nothing once Load has turned writing off. Otherwise what is stored now is merged in first,
// so another tab's save is taken into account; if it is missing or unreadable, `state` is written
// as given.
void StorageServiceStore::Save(const gameservices::ServiceState& state) {
    if (!writable_) return;
    gameservices::ServiceState merged = state;
    std::optional<std::string> text;
    std::string error;
    gameservices::ServiceState stored;
    if (storage_.Get(kServiceKey, text, error) && text && gameservices::ServiceStateFromJson(*text, stored, error))
        gameservices::MergeBest(merged, stored);
    if (storage_.Set(kServiceKey, gameservices::ServiceStateToJson(merged), error)) health_->Took(kServiceKey);
    else health_->Refused(kServiceKey, error);
}

}  // namespace web
